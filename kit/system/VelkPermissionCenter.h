// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/system/VelkCodeSignatureStatus.h"
#include "kit/system/VelkProtectedFolders.h"
#include "kit/system/VelkSystemPermissionKind.h"

#include <QString>
#include <QUrl>

#include <optional>

// What the system lets the application do without asking. Linux has no privacy gate for
// input control or screen capture on X11, where any client may do both; elsewhere (Wayland)
// the answer is no, because those go through portals that ask each time.
namespace VelkPermissionCenter {

// Never prompts on Linux; `prompt` is accepted for the callers' sake.
bool isAccessibilityGranted(bool prompt);
bool isScreenRecordingGranted();
// Whether one of the probe files or folders under `homeDirectory` (and the system's privacy
// database, when asked) can be opened. Nothing is read.
bool isFullDiskAccessGranted(const QString &homeDirectory, bool includeSystemTCCProbe);
// Linux programs carry no code signature: an existing program is unsigned, anything else
// unknown.
VelkCodeSignatureStatus codeSignatureStatus(const QUrl &programURL);
std::optional<VelkProtectedFolderCategory> classifyProtectedFolder(const QString &path, const QString &homeDirectory);
bool shouldSkipSubdirectoryToAvoidTCCPrompts(const QString &path, const QString &explicitRootPath, bool hasFullDiskAccess,
                                             const QString &homeDirectory);
// Opens the permission's settings page when there is one (never on Linux).
void openSystemSettings(VelkSystemPermissionKind kind);

}
