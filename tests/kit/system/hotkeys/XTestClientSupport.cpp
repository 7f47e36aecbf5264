// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/kit/system/hotkeys/XTestClientSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>

XTestClient::XTestClient() {
  m_connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(m_connection)) {
    return;
  }
  m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
  m_symbols = xcb_key_symbols_alloc(m_connection);
}

XTestClient::~XTestClient() {
  if (m_symbols) {
    xcb_key_symbols_free(m_symbols);
  }
  xcb_disconnect(m_connection);
}

bool XTestClient::connected() const { return m_symbols && !xcb_connection_has_error(m_connection); }

std::uint8_t XTestClient::keycode(std::uint32_t keysym) const {
  xcb_keycode_t *codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
  const std::uint8_t code = codes ? codes[0] : 0;
  std::free(codes);
  return code;
}

bool XTestClient::grab(std::uint32_t keysym, std::uint16_t modifiers, bool keep) {
  const std::uint8_t code = keycode(keysym);
  const xcb_void_cookie_t cookie = xcb_grab_key_checked(m_connection, 1, m_root, modifiers, code, XCB_GRAB_MODE_ASYNC,
                                                        XCB_GRAB_MODE_ASYNC);
  xcb_generic_error_t *error = xcb_request_check(m_connection, cookie);
  const bool granted = code != 0 && !error;
  std::free(error);
  if (granted && !keep) {
    xcb_ungrab_key(m_connection, code, m_root, modifiers);
    // Released on the server before the test goes on and another client asks for the key.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
  }
  return granted;
}

void XTestClient::fake(std::uint8_t type, std::uint8_t code) {
  xcb_test_fake_input(m_connection, type, code, XCB_CURRENT_TIME, m_root, 0, 0, 0);
}

void XTestClient::press(std::uint32_t keysym, std::initializer_list<std::uint32_t> modifierKeysyms) {
  for (std::uint32_t modifier : modifierKeysyms) {
    fake(XCB_KEY_PRESS, keycode(modifier));
  }
  fake(XCB_KEY_PRESS, keycode(keysym));
  fake(XCB_KEY_RELEASE, keycode(keysym));
  for (auto modifier = std::rbegin(modifierKeysyms); modifier != std::rend(modifierKeysyms); ++modifier) {
    fake(XCB_KEY_RELEASE, keycode(*modifier));
  }
  // A round trip, so that the server has taken every fake event before the test goes on.
  std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

bool processEventsUntil(const std::function<bool()> &done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}
