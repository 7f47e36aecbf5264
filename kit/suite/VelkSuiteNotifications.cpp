// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkSuiteNotifications.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QThread>

#include <unistd.h>

namespace VelkSuiteNotifications {

// Sends named notifications over the session bus and hands received ones to a handler once the
// sender's Unix user is known to match acceptedUser. A delivery is filtered by name and queued,
// the sender's user is taken from the cache or looked up, and the handler then runs from the event
// loop. Only one lookup runs at a time, and its reply restarts the queue.
Channel::Channel() : acceptedUser(static_cast<uint>(::geteuid())) {}

bool post(const Channel &channel, const QString &name, const QString &object) {
  if (!channel.connection.isConnected())
    return false;
  // The argument order, name and then object, is what deliver expects.
  QDBusMessage signal = QDBusMessage::createSignal(path, interface, member);
  signal << name << object;
  return channel.connection.send(signal);
}

} // namespace VelkSuiteNotifications

VelkSuiteNotificationObserver::VelkSuiteNotificationObserver(VelkSuiteNotifications::Channel channel, QString name,
                                                             Handler handler)
    : m_channel(std::move(channel)), m_name(std::move(name)), m_handler(std::move(handler)) {
  // Deliveries and handlers belong to the main thread whichever thread registers.
  if (QCoreApplication::instance() != nullptr)
    moveToThread(QCoreApplication::instance()->thread());
  // The empty service name subscribes to every sender, which is why each delivery's user is
  // checked later.
  m_connected = m_channel.connection.connect(QString(), VelkSuiteNotifications::path, VelkSuiteNotifications::interface,
                                             VelkSuiteNotifications::member, this, SLOT(deliver(QDBusMessage)));
}

VelkSuiteNotificationObserver::~VelkSuiteNotificationObserver() {
  if (m_connected)
    m_channel.connection.disconnect(QString(), VelkSuiteNotifications::path, VelkSuiteNotifications::interface,
                                    VelkSuiteNotifications::member, this, SLOT(deliver(QDBusMessage)));
}

void VelkSuiteNotificationObserver::deliver(const QDBusMessage &message) {
  const QList<QVariant> arguments = message.arguments();
  const auto isText = [](const QVariant &v) { return v.metaType().id() == QMetaType::QString; };
  // Other names are dropped here, before they can cost a lookup.
  if (arguments.size() != 2 || !isText(arguments.at(0)) || !isText(arguments.at(1)) || arguments.at(0).toString() != m_name)
    return;
  if (message.service().isEmpty())
    return;
  m_waiting.push_back({message.service(), arguments.at(1).toString()});
  handOnWaiting();
}

// With A from an unknown sender ahead of B from a known one, A stays at the front and B waits
// until A's lookup ends.
void VelkSuiteNotificationObserver::handOnWaiting() {
  while (!m_waiting.empty() && !m_lookingUp) {
    const Waiting next = m_waiting.front();
    const auto known = m_senderUsers.constFind(next.sender);
    if (known == m_senderUsers.constEnd()) {
      lookUpSenderUser(next.sender);
      // A lookup answered at once has filled the cache, so the next pass finds it; a pending one
      // has set m_lookingUp and ends the loop.
      continue;
    }
    m_waiting.pop_front();
    // An unknown user is an empty optional, which differs from every uint, so the notification is
    // dropped.
    if (known.value() != m_channel.acceptedUser)
      continue;
    QMetaObject::invokeMethod(
        this, [this, object = next.object] { m_handler(object); }, Qt::QueuedConnection);
  }
}

// Asks the bus daemon without waiting: a blocking call here would let later notifications be
// handled inside it, ahead of this one.
void VelkSuiteNotificationObserver::lookUpSenderUser(const QString &sender) {
  if (m_channel.senderUser) {
    m_senderUsers.insert(sender, m_channel.senderUser(sender));
    return;
  }
  if (!m_channel.connection.isConnected()) {
    // Caching the empty answer lets the loop move on; without an entry it would look up the same
    // sender forever.
    m_senderUsers.insert(sender, std::nullopt);
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
      QStringLiteral("GetConnectionUnixUser"));
  call << sender;
  m_lookingUp = true;
  // As a child of this observer, the watcher is destroyed with it, so the callback cannot outlive
  // `this`.
  auto *watcher = new QDBusPendingCallWatcher(m_channel.connection.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, sender](QDBusPendingCallWatcher *finished) {
    const QDBusPendingReply<uint> reply = *finished;
    // The answer must be stored before handOnWaiting runs, or the same sender would be asked about
    // again.
    m_senderUsers.insert(sender, reply.isValid() ? std::optional<uint>(reply.value()) : std::nullopt);
    finished->deleteLater();
    m_lookingUp = false;
    handOnWaiting();
  });
}
