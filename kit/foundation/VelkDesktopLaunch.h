// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QUrl>

#include <functional>

// Hands an address (a web page, a folder) to the desktop's handler without waiting for it, and
// tells when nothing answered: no opener is installed, or it gave up at once because no
// application handles the address (xdg-open ends with a failure status within moments).
namespace VelkDesktopLaunch {

// How long an opener's failure still counts as "nothing answered": an application started in
// the opener's foreground may end with a failure status much later, which is no answer to this.
inline constexpr int kAnswerWindowMs = 15000;

// Runs the desktop's opener (xdg-open) on `url`, or Qt's own desktop services when there is
// none; `onNoAnswer` is called on this thread when nothing answered. Needs a running event loop.
void openUrl(const QUrl &url, std::function<void()> onNoAnswer = {});

}
