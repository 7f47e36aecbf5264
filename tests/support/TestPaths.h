// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

namespace TestPaths {

// The repository's root folder.
QString sourceDir();

// A file of the read-only real-world sample set that lies beside the repository.
QString sample(const QString &fileName);

// The bytes of a sample; fails the calling test when the file cannot be read.
QByteArray readSample(const QString &fileName);

// The bytes of any file, or an empty array when it cannot be read.
QByteArray readFile(const QString &path);

// A file of the shared test vectors (`../shared/fixtures/` beside the repository, e.g.
// "lzfse/small.json.lzfse"), and its bytes; reading fails the calling test when the file
// cannot be read.
QString fixture(const QString &relativePath);
QByteArray readFixture(const QString &relativePath);

// The folder of the built programs (velkudf and friends).
QString binaryDir();

}
