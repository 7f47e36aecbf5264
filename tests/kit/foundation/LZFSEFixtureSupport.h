// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

namespace LZFSEFixtures {

// A file of the shared LZFSE test vectors (originals and their compressed forms made by
// the reference encoder); fails the calling test when it cannot be read.
QByteArray read(const QString &fileName);

}
