// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QUrl>

// Path spellings of the system services: one key per item however the caller wrote its path.
namespace VelkSystemPaths {

// A leading "~" (alone or before "/") becomes the home folder; the path is made absolute and
// "." and ".." components are removed. Links are not resolved.
QString standardized(const QString &path);
// The same for a file URL.
QString standardized(const QUrl &url);
// `standardized`, without a trailing "/" (except for "/" itself).
QString normalized(const QString &path);

}
