// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkSuiteNotifications.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QPointer>
#include <QThread>

#include <unistd.h>

namespace VelkSuiteNotifications {

Channel::Channel() : acceptedUser(static_cast<uint>(::geteuid())) {}

bool post(const Channel &channel, const QString &name, const QString &object) {
  if (!channel.connection.isConnected())
    return false;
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
  m_connected = m_channel.connection.connect(QString(), VelkSuiteNotifications::path, VelkSuiteNotifications::interface,
                                             VelkSuiteNotifications::member, this, SLOT(deliver(QDBusMessage)));
}

VelkSuiteNotificationObserver::~VelkSuiteNotificationObserver() {
  if (m_connected)
    m_channel.connection.disconnect(QString(), VelkSuiteNotifications::path, VelkSuiteNotifications::interface,
                                    VelkSuiteNotifications::member, this, SLOT(deliver(QDBusMessage)));
}

bool VelkSuiteNotificationObserver::isFromAcceptedUser(const QString &sender) {
  if (sender.isEmpty())
    return false;
  auto known = m_senderUsers.constFind(sender);
  if (known == m_senderUsers.constEnd()) {
    std::optional<uint> user;
    if (m_channel.senderUser) {
      user = m_channel.senderUser(sender);
    } else if (m_channel.connection.interface() != nullptr) {
      const QDBusReply<uint> reply = m_channel.connection.interface()->serviceUid(sender);
      if (reply.isValid())
        user = reply.value();
    }
    known = m_senderUsers.insert(sender, user);
  }
  return known.value() == m_channel.acceptedUser;
}

void VelkSuiteNotificationObserver::deliver(const QDBusMessage &message) {
  const QList<QVariant> arguments = message.arguments();
  const auto isText = [](const QVariant &v) { return v.metaType().id() == QMetaType::QString; };
  if (arguments.size() != 2 || !isText(arguments.at(0)) || !isText(arguments.at(1)) || arguments.at(0).toString() != m_name)
    return;
  if (!isFromAcceptedUser(message.service()))
    return;
  const QString object = arguments.at(1).toString();
  QMetaObject::invokeMethod(
      this, [this, object] { m_handler(object); }, Qt::QueuedConnection);
}
