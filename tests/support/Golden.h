// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

// Golden files live under tests/golden/. With UPDATE_GOLDEN=1 in the environment the
// check writes the actual bytes instead of comparing, so that the change can be reviewed
// as a diff.
namespace Golden {

// Compares `actual` with tests/golden/<relativePath>; on a mismatch the failure names the
// first differing line.
void check(const QString &relativePath, const QByteArray &actual);

}
