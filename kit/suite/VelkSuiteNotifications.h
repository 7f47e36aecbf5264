// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QDBusMessage;

// The suite's notifications between applications of one user. Every notification travels as
// the one session-bus signal below, carrying the notification's exact name and its object
// (empty for none).
namespace VelkSuiteNotifications {

inline const QString path = QStringLiteral("/com/quorvane/suite");
inline const QString interface = QStringLiteral("com.quorvane.suite.Notifications");
inline const QString member = QStringLiteral("Posted");

// The Unix user that owns a bus name; nothing when the bus cannot tell.
using SenderUserLookup = std::function<std::optional<uint>(const QString &busName)>;

struct Channel {
  QDBusConnection connection = QDBusConnection::sessionBus();
  // Empty: ask the bus daemon.
  SenderUserLookup senderUser;
  // The user whose notifications are accepted; by default the effective user.
  uint acceptedUser;

  Channel();
};

// Sends the signal; false when there is no bus or it refused the message.
bool post(const Channel &channel, const QString &name, const QString &object = QString());

}

// An observer of one notification name, the token its registration returns: destroying it
// ends the observation. A delivery from another user's process is dropped; an accepted one
// calls the handler on the main thread, in an event of its own after the delivery returns.
class VelkSuiteNotificationObserver final : public QObject {
  Q_OBJECT
public:
  using Handler = std::function<void(const QString &object)>;

  VelkSuiteNotificationObserver(VelkSuiteNotifications::Channel channel, QString name, Handler handler);
  ~VelkSuiteNotificationObserver() override;

  bool isConnected() const { return m_connected; }

private Q_SLOTS:
  void deliver(const QDBusMessage &message);

private:
  struct Waiting {
    QString sender;
    QString object;
  };

  void handOnWaiting();
  void lookUpSenderUser(const QString &sender);

  VelkSuiteNotifications::Channel m_channel;
  QString m_name;
  Handler m_handler;
  // Unique bus names are never reused while the bus runs, so their owners can be kept.
  QHash<QString, std::optional<uint>> m_senderUsers;
  // Deliveries in arrival order; the first waits while its sender's user is looked up, and the
  // rest wait behind it so that handlers see notifications in the order they were posted.
  std::deque<Waiting> m_waiting;
  bool m_lookingUp = false;
  bool m_connected = false;
};
