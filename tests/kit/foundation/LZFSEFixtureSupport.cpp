// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/kit/foundation/LZFSEFixtureSupport.h"

#include "tests/support/TestPaths.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace LZFSEFixtures {

QByteArray read(const QString &fileName) {
  // The shared folder lies beside the repository; a worktree sits one level deeper.
  for (const char *up : {"/../shared/fixtures/lzfse/", "/../../shared/fixtures/lzfse/"}) {
    const QString path = TestPaths::sourceDir() + QLatin1String(up) + fileName;
    if (QFileInfo::exists(path)) {
      const QByteArray bytes = TestPaths::readFile(path);
      EXPECT_FALSE(bytes.isEmpty()) << "fixture not readable: " << path.toStdString();
      return bytes;
    }
  }
  ADD_FAILURE() << "fixture not found: " << fileName.toStdString();
  return {};
}

}
