// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace TestPaths {

QString sourceDir() { return QStringLiteral(VELKUDF_SOURCE_DIR); }

namespace {

// A file of the shared folder beside the repository. A worktree of the repository sits one
// folder deeper than the main checkout.
QString shared(const QString &relativePath) {
  const QString beside = sourceDir() + QStringLiteral("/../shared/") + relativePath;
  const QString fromWorktree = sourceDir() + QStringLiteral("/../../shared/") + relativePath;
  return QFileInfo::exists(beside) || !QFileInfo::exists(fromWorktree) ? beside : fromWorktree;
}

}

QString sample(const QString &fileName) { return shared(QStringLiteral("samples/") + fileName); }

QByteArray readFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return file.readAll();
}

QByteArray readSample(const QString &fileName) {
  const QByteArray bytes = readFile(sample(fileName));
  EXPECT_FALSE(bytes.isEmpty()) << "sample not readable: " << sample(fileName).toStdString();
  return bytes;
}

QString fixture(const QString &relativePath) { return shared(QStringLiteral("fixtures/") + relativePath); }

QByteArray readFixture(const QString &relativePath) {
  const QByteArray bytes = readFile(fixture(relativePath));
  EXPECT_FALSE(bytes.isEmpty()) << "fixture not readable: " << fixture(relativePath).toStdString();
  return bytes;
}

QString binaryDir() { return QStringLiteral(VELKUDF_BINARY_DIR); }

}
