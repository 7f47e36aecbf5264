// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkPermissionCenter.h"

#include "kit/system/VelkSystemPaths.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <fcntl.h>
#include <unistd.h>

namespace VelkPermissionCenter {

namespace {

// Answers permission questions from what can be observed at the moment of the call, with nothing
// cached. The Qt platform name decides input control and screen capture, while full disk access is
// inferred from whether one of several probe paths opens. Folder questions go straight to
// VelkProtectedFolders, and a settings page opens only when VelkSystemPermission has a URL for the
// kind.
bool runsOnX11() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

// Opening the path for real lets the kernel decide, and the descriptor is closed at once.
// O_CLOEXEC keeps it out of a child process started in between.
bool opens(const QString &path, int flags) {
  const int fd = ::open(QFile::encodeName(path).constData(), flags | O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  ::close(fd);
  return true;
}

}

bool isAccessibilityGranted(bool) { return runsOnX11(); }

bool isScreenRecordingGranted() { return runsOnX11(); }

bool isFullDiskAccessGranted(const QString &homeDirectory, bool includeSystemTCCProbe) {
  const QString home = VelkSystemPaths::normalized(homeDirectory);
  if (includeSystemTCCProbe && opens(QStringLiteral("/Library/Application Support/com.apple.TCC/TCC.db"), 0)) {
    return true;
  }
  for (const char *file : {"/Library/Safari/Bookmarks.plist", "/Library/Messages/chat.db"}) {
    if (opens(home + QLatin1String(file), 0)) {
      return true;
    }
  }
  for (const char *folder : {"/Library/Mail", "/.Trash"}) {
    // O_DIRECTORY makes the open fail when a plain file has this name.
    if (opens(home + QLatin1String(folder), O_DIRECTORY)) {
      return true;
    }
  }
  // This also covers a home folder that has none of the probe items, so false means that access
  // was not shown.
  return false;
}

VelkCodeSignatureStatus codeSignatureStatus(const QUrl &programURL) {
  if (!programURL.isLocalFile() || !QFileInfo::exists(programURL.toLocalFile())) {
    return {};
  }
  return {VelkCodeSignatureStatus::Kind::unsignedCode, {}};
}

std::optional<VelkProtectedFolderCategory> classifyProtectedFolder(const QString &path, const QString &homeDirectory) {
  return VelkProtectedFolders::classify(path, homeDirectory);
}

bool shouldSkipSubdirectoryToAvoidTCCPrompts(const QString &path, const QString &explicitRootPath, bool hasFullDiskAccess,
                                             const QString &homeDirectory) {
  return VelkProtectedFolders::shouldSkipSubdirectory(path, explicitRootPath, hasFullDiskAccess, homeDirectory);
}

void openSystemSettings(VelkSystemPermissionKind kind) {
  if (const std::optional<QUrl> url = VelkSystemPermission::settingsURL(kind)) {
    QDesktopServices::openUrl(*url);
  }
}

}
