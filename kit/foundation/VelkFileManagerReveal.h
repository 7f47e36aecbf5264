// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <functional>

// Shows a file or folder in the desktop's file manager without waiting for it: the file
// manager's D-Bus service selects the item when it answers; when there is no such service,
// or it answers with an error, the folder that holds the item opens instead. `onNoAnswer` is
// called (on this thread) when nothing answered at all (see VelkDesktopLaunch).
namespace VelkFileManagerReveal {

void reveal(const QString &path, std::function<void()> onNoAnswer = {});
// Opens `folder` itself in the file manager (the desktop's handler of folders).
void openFolder(const QString &folder, std::function<void()> onNoAnswer = {});
}
