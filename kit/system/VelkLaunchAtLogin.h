// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// The application's login item: an XDG autostart entry in the user's configuration folder
// ($XDG_CONFIG_HOME/autostart), named after the application's desktop file name, or
// "com.quorvane." and the application name when it has none.
namespace VelkLaunchAtLogin {

bool isEnabled();
// True when the entry is there (or gone) as asked afterwards.
bool setEnabled(bool enabled);
// Where the entry lives.
QString entryPath();

}
