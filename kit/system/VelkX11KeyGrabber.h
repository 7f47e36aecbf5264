// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct xcb_connection_t;

// Key grabs on the root window of an X display, through an xcb connection that someone else
// owns (Qt's, in the application). A grab holds one key with exact modifiers; the lock keys
// (Caps Lock, Num Lock) are grabbed alongside, so a shortcut works whatever their state.
class VelkX11KeyGrabber {
public:
  struct Grab {
    std::uint8_t keycode = 0;
    std::uint16_t modifiers = 0;
    bool operator==(const Grab &) const = default;
  };

  struct KeyPress {
    std::uint8_t keycode = 0;
    std::uint16_t modifiers = 0;
  };

  // Nothing when `connection` is missing or broken.
  static std::unique_ptr<VelkX11KeyGrabber> create(xcb_connection_t *connection);
  ~VelkX11KeyGrabber();
  VelkX11KeyGrabber(const VelkX11KeyGrabber &) = delete;
  VelkX11KeyGrabber &operator=(const VelkX11KeyGrabber &) = delete;

  // Grabs every key that produces `keysym`, with the X modifiers of `carbonModifiers`. All or
  // nothing: when no key produces the keysym or another client holds one of the grabs,
  // nothing stays grabbed.
  std::optional<std::vector<Grab>> grab(std::uint32_t keysym, std::uint32_t carbonModifiers);
  void ungrab(const std::vector<Grab> &grabs);

  // The key and modifiers (lock keys left out) of an xcb event that is a key press.
  static std::optional<KeyPress> keyPress(const void *xcbEvent);

  // The X modifier mask of the suite's modifier mask: command is Super (Mod4), option is Alt
  // (Mod1), control and shift are themselves.
  static std::uint16_t x11Modifiers(std::uint32_t carbonModifiers);

private:
  struct Native;
  explicit VelkX11KeyGrabber(std::unique_ptr<Native> native);
  std::unique_ptr<Native> m_native;
};
