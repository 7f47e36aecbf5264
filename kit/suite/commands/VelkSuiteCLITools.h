// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkSuiteApp.h"

#include <QString>
#include <QStringList>

#include <optional>

// Where a sibling application's command-line tool is: its file names and the folders searched.
namespace VelkSuiteCLITools {

// The names the tool may be installed under, in order of preference: "<name>-cli", then
// "<name>" (the lower-cased display name), unless the application lists its own.
QStringList cliBinaryNames(VelkSuiteApp app);

// The first executable tool in the caller's folders, then the user's ~/.local/bin, then the
// locator's folders (the application's resources, the usual bin folders, PATH).
std::optional<QString> cliExecutableURL(VelkSuiteApp app, const QStringList &extraSearchDirectories = {},
                                        const VelkSuiteAppEnvironment &env = VelkSuiteAppEnvironment::session());

// A tool can be found; looked up afresh on every call.
bool isCLIAvailable(VelkSuiteApp app, const VelkSuiteAppEnvironment &env = VelkSuiteAppEnvironment::session());

} // namespace VelkSuiteCLITools
