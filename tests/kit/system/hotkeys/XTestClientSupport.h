// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

struct xcb_connection_t;
struct _XCBKeySymbols; // xcb_key_symbols_t

// A second X client on the test display: it checks whether a key is free by grabbing it
// itself, holds keys to make another client's grab fail, and presses keys through XTEST as
// a user would.
class XTestClient {
public:
  XTestClient();
  ~XTestClient();
  XTestClient(const XTestClient &) = delete;
  XTestClient &operator=(const XTestClient &) = delete;

  bool connected() const;
  // Grabs every key of `keysym` with the X modifiers `modifiers` (lock keys left alone); false
  // when another client holds it. With `keep` false the grab is released at once.
  bool grab(std::uint32_t keysym, std::uint16_t modifiers, bool keep);
  // Presses the modifier keys, then the key, and releases them in reverse order.
  void press(std::uint32_t keysym, std::initializer_list<std::uint32_t> modifierKeysyms);

private:
  std::uint8_t keycode(std::uint32_t keysym) const;
  void fake(std::uint8_t type, std::uint8_t keycode);

  xcb_connection_t *m_connection = nullptr;
  _XCBKeySymbols *m_symbols = nullptr;
  std::uint32_t m_root = 0;
};

// Processes the application's events until `done` holds or `timeoutMs` pass.
bool processEventsUntil(const std::function<bool()> &done, int timeoutMs);
