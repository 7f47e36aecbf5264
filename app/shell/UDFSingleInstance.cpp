// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFSingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <unistd.h>

namespace {
// Lets one process own a name on the session bus and others send it their paths. claim exports
// this object and takes the name; forward calls Open on the owner and blocks until a reply, an
// error or the timeout.
constexpr int kForwardTimeoutMs = 10000;
}

UDFSingleInstance::UDFSingleInstance(std::function<void(const QStringList &)> receiver, QObject *parent)
    : QObject(parent), m_receiver(std::move(receiver)) {}

bool UDFSingleInstance::claim(bool *hasBus) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (hasBus != nullptr) {
    *hasBus = bus.isConnected();
  }
  if (!bus.isConnected()) {
    return false;
  }
  // Exported before the name is taken, so that whoever sees the name can already reach Open.
  if (!bus.registerObject(objectPath(), this, QDBusConnection::ExportScriptableSlots)) {
    return false;
  }
  if (!bus.registerService(serviceName())) {
    bus.unregisterObject(objectPath());
    return false;
  }
  return true;
}

bool UDFSingleInstance::forward(const QStringList &paths) {
  QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(), serviceName(), QStringLiteral("Open"));
  call << paths;
  const QDBusMessage answer = QDBusConnection::sessionBus().call(call, QDBus::Block, kForwardTimeoutMs);
  // An error reply, such as the refusal in Open, counts as a failure just like a timeout.
  return answer.type() == QDBusMessage::ReplyMessage;
}

void UDFSingleInstance::Open(const QStringList &paths) {
  // The session bus may carry other users' processes; only our own user opens documents here.
  const QDBusReply<uint> senderUid = connection().interface()->serviceUid(message().service());
  // A sender whose user cannot be found out is refused too.
  if (!senderUid.isValid() || senderUid.value() != static_cast<uint>(::getuid())) {
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("not the same user"));
    return;
  }
  if (m_receiver) {
    // The reply leaves only after the receiver returns, so one that takes over ten seconds makes
    // forward report false although the paths arrived.
    m_receiver(paths);
  }
}
