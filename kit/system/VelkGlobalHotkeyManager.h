// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/system/VelkHotkeyDescriptor.h"
#include "kit/system/VelkX11KeyGrabber.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// System-wide shortcuts: keys grabbed on the X display that the application runs on, working
// while another application has the focus. Each pressed shortcut runs its action on the main
// thread, later, in an event of its own. Used from the main thread only.
//
// Without an X11 display (another Qt platform, no QGuiApplication yet) every registration is
// refused.
class VelkGlobalHotkeyManager final : public QObject, private QAbstractNativeEventFilter {
public:
  using Action = std::function<void()>;

  VelkGlobalHotkeyManager();
  // Releases every key it grabbed and stops looking at the display's events, so nothing of a
  // manager that is gone stays held or is ever called.
  ~VelkGlobalHotkeyManager() override;

  // The new shortcut's identifier, or nothing when the display refused it (no key for the
  // keysym, or another client holds it). Identifiers count up from 1 and are never reused,
  // also not after a refusal.
  std::optional<std::uint32_t> registerHotkey(const VelkHotkeyDescriptor &descriptor, Action action);
  void unregister(std::uint32_t id);
  void unregisterAll();

private:
  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
  std::optional<std::uint32_t> shortcutFor(const VelkX11KeyGrabber::KeyPress &press) const;
  void run(std::uint32_t id);

  std::uint32_t m_nextID = 1;
  std::map<std::uint32_t, std::vector<VelkX11KeyGrabber::Grab>> m_hotKeyRefs;
  std::map<std::uint32_t, Action> m_handlers;
  std::unique_ptr<VelkX11KeyGrabber> m_grabber;
};
