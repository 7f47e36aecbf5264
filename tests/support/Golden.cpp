// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/Golden.h"

#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace Golden {

// Compares bytes with a stored file, or rewrites that file when the environment asks for it. Equal
// bytes end the check at once; otherwise both sides are split at line feeds and only the first
// difference is reported. A failed open ends this function but not the test that called it.
void check(const QString &relativePath, const QByteArray &actual) {
  const QString path = TestPaths::sourceDir() + QStringLiteral("/tests/golden/") + relativePath;
  // Only the number 1 counts; an unset or non-numeric value reads as 0 and compares.
  if (qEnvironmentVariableIntValue("UPDATE_GOLDEN") == 1) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(actual);
    return;
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly))
      << "missing golden file " << path.toStdString() << " (run with UPDATE_GOLDEN=1 to create it)";
  const QByteArray expected = file.readAll();
  if (expected == actual) {
    return;
  }
  const QList<QByteArray> want = expected.split('\n');
  const QList<QByteArray> got = actual.split('\n');
  for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
    const QByteArray w = i < want.size() ? want.at(i) : QByteArray("<end of file>");
    const QByteArray g = i < got.size() ? got.at(i) : QByteArray("<end of file>");
    if (w != g) {
      ADD_FAILURE() << relativePath.toStdString() << " differs at line " << (i + 1) << "\n  expected: " << w.toStdString()
                    << "\n  actual:   " << g.toStdString();
      return;
    }
  }
}

}
