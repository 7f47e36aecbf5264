// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

// The text lower-cased by Unicode's default mapping (whatever the locale), keeping only
// letters, marks and numbers: "My App 2" gives "myapp2". Names of applications are compared
// and sent in this form.
QString velkLowerAlphanumerics(QStringView text);
