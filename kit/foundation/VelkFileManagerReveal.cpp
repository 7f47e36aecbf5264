// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkFileManagerReveal.h"

#include "kit/foundation/VelkDesktopLaunch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QUrl>

#include <utility>

namespace VelkFileManagerReveal {

namespace {

// Reveals an item through an asynchronous call on the session bus and keeps opening the holding
// folder as the fallback. That folder is worked out before the call, because the handler of the
// reply runs after `reveal` has returned. Without a session bus the fallback runs at once; a call
// still unanswered after this timeout ends as an error and takes the same path.
constexpr int kReplyTimeoutMs = 5000;

QString holdingFolder(const QString &path) {
  const QFileInfo info(path);
  // A directory counts as its own holder: /a/b gives /a/b when it is a directory, but /a when it
  // is a file or does not exist.
  return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

}

void openFolder(const QString &folder, std::function<void()> onNoAnswer) {
  VelkDesktopLaunch::openUrl(QUrl::fromLocalFile(folder), std::move(onNoAnswer));
}

void reveal(const QString &path, std::function<void()> onNoAnswer) {
  const QString folder = holdingFolder(path);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    openFolder(folder, std::move(onNoAnswer));
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                     QStringLiteral("/org/freedesktop/FileManager1"),
                                                     QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString()} << QString();
  auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kReplyTimeoutMs));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [folder, onNoAnswer = std::move(onNoAnswer)](QDBusPendingCallWatcher *answered) {
                     if (answered->isError()) {
                       openFolder(folder, onNoAnswer);
                     }
                     answered->deleteLater();
                   });
}
}
