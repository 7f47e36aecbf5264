// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkSystemPermissionKind.h"

namespace VelkSystemPermission {

// Gives permission kinds a text identifier and turns such text back into a kind. The list is the
// basis of the reverse lookup: fromId walks it and compares against what id returns, so both
// directions share one spelling. A new enumerator needs an entry in the list, whose size of nine
// is also part of the header's signature, and a case in id; without the list entry fromId would
// not find it.
const std::array<VelkSystemPermissionKind, 9> &allCases() {
  static constexpr std::array<VelkSystemPermissionKind, 9> cases = {
      VelkSystemPermissionKind::accessibility,   VelkSystemPermissionKind::screenRecording,
      VelkSystemPermissionKind::systemAudio,     VelkSystemPermissionKind::fullDiskAccess,
      VelkSystemPermissionKind::filesAndFolders, VelkSystemPermissionKind::automation,
      VelkSystemPermissionKind::camera,          VelkSystemPermissionKind::microphone,
      VelkSystemPermissionKind::localNetwork};
  return cases;
}

QString id(VelkSystemPermissionKind kind) {
  switch (kind) {
  case VelkSystemPermissionKind::accessibility:
    return QStringLiteral("accessibility");
  case VelkSystemPermissionKind::screenRecording:
    return QStringLiteral("screenRecording");
  case VelkSystemPermissionKind::systemAudio:
    return QStringLiteral("systemAudio");
  case VelkSystemPermissionKind::fullDiskAccess:
    return QStringLiteral("fullDiskAccess");
  case VelkSystemPermissionKind::filesAndFolders:
    return QStringLiteral("filesAndFolders");
  case VelkSystemPermissionKind::automation:
    return QStringLiteral("automation");
  case VelkSystemPermissionKind::camera:
    return QStringLiteral("camera");
  case VelkSystemPermissionKind::microphone:
    return QStringLiteral("microphone");
  case VelkSystemPermissionKind::localNetwork:
    return QStringLiteral("localNetwork");
  }
  // Reached only by a value outside the enumerators, such as a cast integer, which gets an empty
  // string.
  return {};
}

std::optional<VelkSystemPermissionKind> fromId(const QString &text) {
  for (VelkSystemPermissionKind kind : allCases()) {
    // The comparison is exact, case included: "camera" is found, "Camera" gives nullopt.
    if (id(kind) == text) {
      return kind;
    }
  }
  return std::nullopt;
}

std::optional<QUrl> settingsURL(VelkSystemPermissionKind) { return std::nullopt; }

}
