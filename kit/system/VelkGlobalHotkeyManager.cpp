// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkGlobalHotkeyManager.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <limits>

namespace {

// Turns keys grabbed on the X display into calls of registered actions. A registration keeps its
// grabs and its action in two maps under one identifier, and both entries are removed together.
// The native event filter matches a key press against the grabs and queues the identifier; the
// action is looked up only when that queued call runs. Without an X11 connection at construction
// there is no grabber, and the maps stay empty.
xcb_connection_t *applicationConnection() {
  auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
  if (!application) {
    return nullptr;
  }
  auto *x11 = application->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

}

// The connection is looked up once, here: a manager built before the QGuiApplication keeps
// refusing registrations even after the application exists.
VelkGlobalHotkeyManager::VelkGlobalHotkeyManager() : m_grabber(VelkX11KeyGrabber::create(applicationConnection())) {
  if (m_grabber) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
}

VelkGlobalHotkeyManager::~VelkGlobalHotkeyManager() {
  // Must run while the grabber still exists. Without a grabber the maps are empty, so the null
  // pointer is not touched.
  unregisterAll();
  // The application object may already be gone at shutdown, and then there is no filter list to
  // leave.
  if (m_grabber && QCoreApplication::instance()) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

std::optional<std::uint32_t> VelkGlobalHotkeyManager::registerHotkey(const VelkHotkeyDescriptor &descriptor, Action action) {
  // Once the counter is spent the manager refuses rather than hand out an identifier twice.
  if (m_nextID == std::numeric_limits<std::uint32_t>::max()) {
    return std::nullopt;
  }
  // Taken before the checks below, so a refusal spends it too: if the first registration is
  // refused, the next one gets 2.
  const std::uint32_t id = m_nextID++;
  if (!m_grabber || !action) {
    return std::nullopt;
  }
  std::optional<std::vector<VelkX11KeyGrabber::Grab>> grabs = m_grabber->grab(descriptor.keyCode, descriptor.carbonModifiers);
  if (!grabs) {
    return std::nullopt;
  }
  m_hotKeyRefs[id] = std::move(*grabs);
  m_handlers[id] = std::move(action);
  return id;
}

void VelkGlobalHotkeyManager::unregister(std::uint32_t id) {
  const auto grabs = m_hotKeyRefs.find(id);
  if (grabs != m_hotKeyRefs.end()) {
    // No null check is needed: an entry in this map exists only after a successful grab.
    m_grabber->ungrab(grabs->second);
    m_hotKeyRefs.erase(grabs);
  }
  m_handlers.erase(id);
}

void VelkGlobalHotkeyManager::unregisterAll() {
  for (const auto &[id, grabs] : m_hotKeyRefs) {
    m_grabber->ungrab(grabs);
  }
  m_hotKeyRefs.clear();
  m_handlers.clear();
}

bool VelkGlobalHotkeyManager::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
  // The message may be read as an xcb event only for this event type.
  if (eventType != QByteArrayLiteral("xcb_generic_event_t")) {
    return false;
  }
  const std::optional<VelkX11KeyGrabber::KeyPress> press = VelkX11KeyGrabber::keyPress(message);
  if (!press) {
    return false;
  }
  const std::optional<std::uint32_t> id = shortcutFor(*press);
  if (!id) {
    return false;
  }
  // The action runs in an event of its own: a slow action must not hold up the display's
  // events, and one unregistered in between is simply not found.
  QMetaObject::invokeMethod(
      this, [this, shortcut = *id] { run(shortcut); }, Qt::QueuedConnection);
  // Reports the key press as handled, so Qt does not process it further.
  return true;
}

std::optional<std::uint32_t> VelkGlobalHotkeyManager::shortcutFor(const VelkX11KeyGrabber::KeyPress &press) const {
  for (const auto &[id, grabs] : m_hotKeyRefs) {
    // One shortcut can hold several grabs, and a press matching one of them is enough. Key code
    // and modifiers must both be equal, so the press has to carry the modifiers in the form the
    // grabs store.
    const bool matches = std::any_of(grabs.begin(), grabs.end(), [&](const VelkX11KeyGrabber::Grab &grab) {
      return grab.keycode == press.keycode && grab.modifiers == press.modifiers;
    });
    if (matches) {
      return id;
    }
  }
  return std::nullopt;
}

// Reached through the event queue with the manager as context object, so Qt drops calls still
// pending when the manager is destroyed.
void VelkGlobalHotkeyManager::run(std::uint32_t id) {
  const auto handler = m_handlers.find(id);
  if (handler == m_handlers.end()) {
    return;
  }
  // A copy, so that an action that unregisters its own shortcut does not destroy itself.
  const Action action = handler->second;
  action();
}
