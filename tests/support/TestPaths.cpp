// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <gtest/gtest.h>

#include <mutex>

namespace TestPaths {

QString sourceDir() { return QStringLiteral(VELKUDF_SOURCE_DIR); }

namespace {

// `name` in the shared folder: the one VELKUDF_SHARED_DIR names, else the one beside the checkout;
// a worktree of the repository may sit one folder deeper than the main checkout, and its shared
// folder one level further up.
QString sharedFolder(const QString &name) {
  if (const QString named = qEnvironmentVariable("VELKUDF_SHARED_DIR"); !named.isEmpty()) {
    return QDir::cleanPath(named + QLatin1Char('/') + name);
  }
  const QString beside = QDir::cleanPath(sourceDir() + QStringLiteral("/../shared/") + name);
  const QString fromWorktree = QDir::cleanPath(sourceDir() + QStringLiteral("/../../shared/") + name);
  return QFileInfo::exists(beside) || !QFileInfo::exists(fromWorktree) ? beside : fromWorktree;
}

// Which test last asked for each shared folder (absenceOf), so that a test that reads one without
// asking fails where the folder is there, instead of only on a clone alone. Tests may read on
// workers.
std::mutex askedLock;
QHash<QString, const testing::TestInfo *> asked;

const testing::TestInfo *currentTest() { return testing::UnitTest::GetInstance()->current_test_info(); }

void noteAsked(const QString &folder) {
  const std::scoped_lock lock(askedLock);
  asked.insert(folder, currentTest());
}

// `path` in `folder`, checking that the test reading it has asked for the folder. Outside a test
// (a list of cases made at registration) nothing is checked: the test that takes the case asks.
QString inAskedFolder(const QString &folder, const QString &path, const char *macro) {
  const testing::TestInfo *test = currentTest();
  if (test != nullptr) {
    const std::scoped_lock lock(askedLock);
    if (asked.value(folder) != test) {
      ADD_FAILURE() << "the test reads " << folder.toStdString() << " without " << macro
                    << " at its start, so it would fail instead of skipping where the folder is not there";
    }
  }
  return folder + QLatin1Char('/') + path;
}

QByteArray readOrFail(const QString &path, const char *what) {
  const QByteArray bytes = readFile(path);
  EXPECT_FALSE(bytes.isEmpty()) << what << " not readable: " << path.toStdString();
  return bytes;
}

}

QString samplesDir() { return sharedFolder(QStringLiteral("samples")); }

QString fixturesDir() { return sharedFolder(QStringLiteral("fixtures")); }

std::optional<std::string> absenceOf(const QString &folder) {
  noteAsked(folder);
  if (QFileInfo(folder).isDir()) {
    return std::nullopt;
  }
  return "needs the shared folder beside the repository: " + folder.toStdString() + " is not there";
}

QString sample(const QString &fileName) { return inAskedFolder(samplesDir(), fileName, "VELK_NEEDS_SAMPLES()"); }

QByteArray readSample(const QString &fileName) { return readOrFail(sample(fileName), "sample"); }

QByteArray readFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return file.readAll();
}

QString fixture(const QString &relativePath) { return inAskedFolder(fixturesDir(), relativePath, "VELK_NEEDS_FIXTURES()"); }

QByteArray readFixture(const QString &relativePath) { return readOrFail(fixture(relativePath), "fixture"); }

QString binaryDir() { return QStringLiteral(VELKUDF_BINARY_DIR); }

}
