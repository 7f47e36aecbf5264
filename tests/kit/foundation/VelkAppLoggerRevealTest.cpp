// SPDX-License-Identifier: LicenseRef-Proprietary
// Revealing the log goes through the file manager's D-Bus service. The test runs its own
// message bus and a stand-in for the service on a thread of its own.
#include "kit/foundation/VelkAppLogger.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

namespace {

class FakeFileManager : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
  QStringList shown() const {
    const QMutexLocker locker(&m_mutex);
    return m_shown;
  }

public Q_SLOTS:
  void ShowItems(const QStringList &uris, const QString &startupId) {
    const QMutexLocker locker(&m_mutex);
    m_shown += uris;
    m_startupIds += startupId;
  }

private:
  mutable QMutex m_mutex;
  QStringList m_shown;
  QStringList m_startupIds;
};

// A private session bus for the duration of a test.
class PrivateBus {
public:
  PrivateBus() {
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
      return;
    }
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (m_daemon.waitForStarted(10000)) {
      while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(30000)) {
      }
      m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
  }
  ~PrivateBus() {
    m_daemon.terminate();
    m_daemon.waitForFinished(5000);
  }
  const QString &address() const { return m_address; }

private:
  QProcess m_daemon;
  QString m_address;
};

}

TEST(Logger_reveal, showsTheCurrentFileThroughTheFileManagerService) {
  PrivateBus bus;
  if (bus.address().isEmpty()) {
    GTEST_SKIP() << "no dbus-daemon to run a private bus";
  }
  // The logger talks to the session bus; this process has not touched it before.
  qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());

  QThread serviceThread;
  FakeFileManager fileManager;
  fileManager.moveToThread(&serviceThread);
  serviceThread.start();
  QDBusConnection service = QDBusConnection::connectToBus(bus.address(), QStringLiteral("fake-file-manager"));
  ASSERT_TRUE(service.isConnected());
  ASSERT_TRUE(
      service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager, QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));

  QTemporaryDir root;
  VelkAppLogger logger(QStringLiteral("Reveal Probe"), root.path() + QStringLiteral("/logs"), 0, 0, [] {
    return VelkAppVersion{QStringLiteral("1.0.0"), QStringLiteral("100")};
  });
  logger.info(QStringLiteral("something to show"), QStringLiteral("reveal"));
  logger.revealInFileManager();
  // The call does not wait for the file manager: the answer comes while events run.
  const QStringList expected{QUrl::fromLocalFile(logger.currentLogFilePath()).toString()};
  EXPECT_TRUE(QTest::qWaitFor([&] { return fileManager.shown() == expected; }, 5000));

  service.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
  service.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
  QDBusConnection::disconnectFromBus(QStringLiteral("fake-file-manager"));
  QThread *testThread = QThread::currentThread();
  QMetaObject::invokeMethod(
      &fileManager, [&fileManager, testThread] { fileManager.moveToThread(testThread); }, Qt::BlockingQueuedConnection);
  serviceThread.quit();
  serviceThread.wait();
}

#include "VelkAppLoggerRevealTest.moc"
