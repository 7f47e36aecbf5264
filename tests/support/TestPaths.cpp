// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace TestPaths {

QString sourceDir() { return QStringLiteral(VELKUDF_SOURCE_DIR); }

QString sample(const QString &fileName) {
  return sourceDir() + QStringLiteral("/../shared/samples/") + fileName;
}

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

QString binaryDir() { return QStringLiteral(VELKUDF_BINARY_DIR); }

}
