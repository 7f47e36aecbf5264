// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/kit/system/keychain/KeyringDaemonSupport.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

namespace {

const QString secretsName = QStringLiteral("org.freedesktop.secrets");
const QString secretsPath = QStringLiteral("/org/freedesktop/secrets");
const QString serviceInterface = QStringLiteral("org.freedesktop.Secret.Service");

}

KeyringDaemon::KeyringDaemon() {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
  if (program.isEmpty() || !m_home.isValid()) {
    m_problem = QStringLiteral("gnome-keyring-daemon is not installed");
    return;
  }
  for (const char *sub : {"data", "config", "runtime"}) {
    QDir().mkpath(m_home.filePath(QString::fromLatin1(sub)));
  }
  QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), m_home.path());
  environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
  m_daemon.setProcessEnvironment(environment);
  m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_daemon.start(program, {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
  if (!m_daemon.waitForStarted(10000)) {
    m_problem = QStringLiteral("gnome-keyring-daemon did not start");
    return;
  }
  // The login keyring is created with the empty password: one empty line on standard input
  // (without the line the daemon waits for a prompt instead).
  m_daemon.write("\n");
  m_daemon.waitForBytesWritten(5000);
  m_daemon.closeWriteChannel();
  const QDeadlineTimer deadline(15000);
  QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
  while (!bus->isServiceRegistered(secretsName)) {
    if (deadline.hasExpired() || m_daemon.state() != QProcess::Running) {
      m_problem = QStringLiteral("gnome-keyring-daemon never took the Secret Service name (state %1, exit %2): %3")
                      .arg(m_daemon.state())
                      .arg(m_daemon.exitCode())
                      .arg(QString::fromLocal8Bit(m_daemon.readAllStandardOutput()));
      return;
    }
    QThread::msleep(50);
  }
  // The name is taken before the login keyring exists; a store in between would want a prompt.
  while (defaultCollection().isEmpty()) {
    if (deadline.hasExpired()) {
      m_problem = QStringLiteral("gnome-keyring-daemon never made its login keyring");
      return;
    }
    QThread::msleep(50);
  }
}

QString KeyringDaemon::defaultCollection() const {
  QDBusInterface secrets(secretsName, secretsPath, serviceInterface, QDBusConnection::sessionBus());
  const QDBusReply<QDBusObjectPath> alias = secrets.call(QStringLiteral("ReadAlias"), QStringLiteral("default"));
  if (!alias.isValid() || alias.value().path() == QStringLiteral("/")) {
    return {};
  }
  return alias.value().path();
}

KeyringDaemon::~KeyringDaemon() {
  if (m_daemon.state() != QProcess::NotRunning) {
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000)) {
      m_daemon.kill();
      m_daemon.waitForFinished(5000);
    }
  }
}

int KeyringDaemon::itemCount(const QString &service, const QString &account) const {
  QDBusInterface secrets(secretsName, secretsPath, serviceInterface, QDBusConnection::sessionBus());
  QMap<QString, QString> attributes;
  attributes.insert(QStringLiteral("service"), service);
  attributes.insert(QStringLiteral("account"), account);
  attributes.insert(QStringLiteral("xdg:schema"), QStringLiteral("com.quorvane.keychain.GenericPassword"));
  qDBusRegisterMetaType<QMap<QString, QString>>();
  const QDBusMessage reply = secrets.call(QStringLiteral("SearchItems"), QVariant::fromValue(attributes));
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) {
    return -1;
  }
  int count = 0;
  for (const QVariant &list : reply.arguments()) {
    count += static_cast<int>(qdbus_cast<QList<QDBusObjectPath>>(list).size());
  }
  return count;
}

bool KeyringDaemon::lockDefaultCollection() const {
  const QString collection = defaultCollection();
  if (collection.isEmpty()) {
    return false;
  }
  QDBusInterface secrets(secretsName, secretsPath, serviceInterface, QDBusConnection::sessionBus());
  const QDBusMessage reply = secrets.call(QStringLiteral("Lock"),
                                          QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(collection)}));
  return reply.type() == QDBusMessage::ReplyMessage;
}
