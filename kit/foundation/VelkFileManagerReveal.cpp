// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkFileManagerReveal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

namespace VelkFileManagerReveal {

namespace {

constexpr int kReplyTimeoutMs = 5000;

QString holdingFolder(const QString &path) {
  const QFileInfo info(path);
  return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

}

void openFolder(const QString &folder) {
  const QUrl url = QUrl::fromLocalFile(folder);
  // QDesktopServices needs a Gui application; a console program hands the folder to xdg-open.
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr) {
    QDesktopServices::openUrl(url);
  } else {
    QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString()});
  }
}

void reveal(const QString &path) {
  const QString folder = holdingFolder(path);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    openFolder(folder);
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString()} << QString();
  auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kReplyTimeoutMs));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [folder](QDBusPendingCallWatcher *answered) {
    if (answered->isError()) {
      openFolder(folder);
    }
    answered->deleteLater();
  });
}

}
