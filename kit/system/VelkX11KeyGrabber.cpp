// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkX11KeyGrabber.h"

#include "kit/system/VelkHotkeyDescriptor.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <cstdlib>

namespace {

// Grabs keys on the root window and reads key presses in a form that compares with those grabs. X
// matches the modifiers of a grab exactly, so each key is grabbed four times, once for each state
// of Caps Lock and Mod2, and keyPress removes the same two bits. A keysym is first turned into
// keycodes, then each keycode is grabbed, and one refusal releases the whole set. The object keeps
// no list of its grabs: the caller must keep what grab returns and hand it to ungrab, since the
// destructor releases no keys.
constexpr std::array<std::uint16_t, 4> lockCombinations = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                           XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr std::uint16_t lockMask = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;
// The low eight bits of an event's state are the modifiers. The bits above include the pointer
// buttons, so a held mouse button must not change the comparison.
constexpr std::uint16_t keyModifierMask = 0xff;

struct SymbolsFree {
  void operator()(xcb_key_symbols_t *symbols) const { xcb_key_symbols_free(symbols); }
};

std::vector<std::uint8_t> keycodesOf(xcb_key_symbols_t *symbols, std::uint32_t keysym) {
  std::vector<std::uint8_t> keycodes;
  // The array is allocated for the caller and ends with XCB_NO_SYMBOL. It may be null, which the
  // loop condition and free both accept.
  xcb_keycode_t *found = xcb_key_symbols_get_keycode(symbols, keysym);
  for (xcb_keycode_t *code = found; code && *code != XCB_NO_SYMBOL; ++code) {
    keycodes.push_back(*code);
  }
  std::free(found);
  return keycodes;
}

}

// The connection is borrowed and is not closed here; only the symbol table is owned.
struct VelkX11KeyGrabber::Native {
  xcb_connection_t *connection = nullptr;
  xcb_window_t root = XCB_NONE;
  std::unique_ptr<xcb_key_symbols_t, SymbolsFree> symbols;

  void ungrabOne(const Grab &grab) const {
    // The same four masks as in grabOne; one left out would keep the key grabbed in that lock
    // state.
    for (std::uint16_t locks : lockCombinations) {
      xcb_ungrab_key(connection, grab.keycode, root, grab.modifiers | locks);
    }
  }

  // Every lock combination of `grab`; false when the server refused any of them.
  bool grabOne(const Grab &grab) const {
    // All four requests go out before the first check, so the calls do not wait for the server one
    // by one.
    std::vector<xcb_void_cookie_t> cookies;
    for (std::uint16_t locks : lockCombinations) {
      cookies.push_back(xcb_grab_key_checked(connection, 1, root, grab.modifiers | locks, grab.keycode, XCB_GRAB_MODE_ASYNC,
                                             XCB_GRAB_MODE_ASYNC));
    }
    bool granted = true;
    for (const xcb_void_cookie_t cookie : cookies) {
      // The loop goes on after a refusal, so the error of each request is collected and freed.
      if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
        granted = false;
        std::free(error);
      }
    }
    return granted;
  }
};

std::unique_ptr<VelkX11KeyGrabber> VelkX11KeyGrabber::create(xcb_connection_t *connection) {
  if (!connection || xcb_connection_has_error(connection)) {
    return nullptr;
  }
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  // The root of the first screen is used for all grabs.
  if (screens.rem < 1) {
    return nullptr;
  }
  auto native = std::make_unique<Native>();
  native->connection = connection;
  native->root = screens.data->root;
  native->symbols.reset(xcb_key_symbols_alloc(connection));
  if (!native->symbols) {
    return nullptr;
  }
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<VelkX11KeyGrabber>(new VelkX11KeyGrabber(std::move(native)));
}

VelkX11KeyGrabber::VelkX11KeyGrabber(std::unique_ptr<Native> native) : m_native(std::move(native)) {}

// Defined here because deleting Native needs its full definition, which the header does not have.
VelkX11KeyGrabber::~VelkX11KeyGrabber() = default;

std::optional<std::vector<VelkX11KeyGrabber::Grab>> VelkX11KeyGrabber::grab(std::uint32_t keysym, std::uint32_t carbonModifiers) {
  const std::uint16_t modifiers = x11Modifiers(carbonModifiers);
  std::vector<Grab> grabs;
  for (std::uint8_t keycode : keycodesOf(m_native->symbols.get(), keysym)) {
    // A keysym found on two keys gives two grabs with the same modifiers.
    grabs.push_back({keycode, modifiers});
  }
  if (grabs.empty()) {
    return std::nullopt;
  }
  for (const Grab &grab : grabs) {
    // The whole list is released after a refusal, also the entries not yet tried; ungrabbing a
    // combination that is not held does nothing.
    if (!m_native->grabOne(grab)) {
      // Only our own grabs are released here; another client's grab of the key stays.
      ungrab(grabs);
      return std::nullopt;
    }
  }
  return grabs;
}

void VelkX11KeyGrabber::ungrab(const std::vector<Grab> &grabs) {
  for (const Grab &grab : grabs) {
    m_native->ungrabOne(grab);
  }
  // A round trip: once it returns the server has released the keys, so another program that
  // asks for them right after gets them.
  std::free(xcb_get_input_focus_reply(m_native->connection, xcb_get_input_focus(m_native->connection), nullptr));
}

std::optional<VelkX11KeyGrabber::KeyPress> VelkX11KeyGrabber::keyPress(const void *xcbEvent) {
  const auto *event = static_cast<const xcb_generic_event_t *>(xcbEvent);
  // A press that another client sent (the high bit of the type set) is no key of the user's.
  if (!event || event->response_type != XCB_KEY_PRESS) {
    return std::nullopt;
  }
  const auto *press = static_cast<const xcb_key_press_event_t *>(xcbEvent);
  // Control with both locks on arrives as 0x16 and is returned as 0x04, equal to the modifiers of
  // the grab.
  return KeyPress{press->detail, static_cast<std::uint16_t>(press->state & keyModifierMask & ~lockMask)};
}

std::uint16_t VelkX11KeyGrabber::x11Modifiers(std::uint32_t carbonModifiers) {
  // Flags other than these four are dropped. Command with shift gives 0x40 | 0x01 = 0x41; no flags
  // give 0, a grab of the bare key.
  std::uint16_t mask = 0;
  if (carbonModifiers & VelkHotkeyDescriptor::commandFlag) {
    mask |= XCB_MOD_MASK_4;
  }
  if (carbonModifiers & VelkHotkeyDescriptor::shiftFlag) {
    mask |= XCB_MOD_MASK_SHIFT;
  }
  if (carbonModifiers & VelkHotkeyDescriptor::optionFlag) {
    mask |= XCB_MOD_MASK_1;
  }
  if (carbonModifiers & VelkHotkeyDescriptor::controlFlag) {
    mask |= XCB_MOD_MASK_CONTROL;
  }
  return mask;
}
