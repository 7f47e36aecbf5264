// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QUrl>

#include <array>
#include <optional>

// The privacy permissions that the suite's applications ask about.
enum class VelkSystemPermissionKind {
  accessibility,
  screenRecording,
  systemAudio,
  fullDiskAccess,
  filesAndFolders,
  automation,
  camera,
  microphone,
  localNetwork,
};

namespace VelkSystemPermission {

const std::array<VelkSystemPermissionKind, 9> &allCases();
// The case name, which is also its identifier ("screenRecording").
QString id(VelkSystemPermissionKind kind);
std::optional<VelkSystemPermissionKind> fromId(const QString &id);
// The settings page of the permission. Linux desktops keep no such per-permission pages
// that a program can open by address, so there is none.
std::optional<QUrl> settingsURL(VelkSystemPermissionKind kind);

}
