// SPDX-License-Identifier: LicenseRef-Proprietary
// A test that needs the shared folder beside the repository, which a clone alone lacks, skips
// and names the folder it looked for (CI, which has the folder, fails a run that skipped so). A
// test that reads the folder without asking fails even where the folder is there.
#include "tests/support/TestPaths.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Sets an environment variable for the scope (or unsets it: an empty value), as it was after.
class ScopedVariable {
public:
  ScopedVariable(const char *name, const QByteArray &value)
      : m_name(name), m_before(qgetenv(name)), m_was(qEnvironmentVariableIsSet(name)) {
    value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
  }
  ~ScopedVariable() { m_was ? qputenv(m_name, m_before) : qunsetenv(m_name); }
  ScopedVariable(const ScopedVariable &) = delete;
  ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
  const char *m_name;
  QByteArray m_before;
  bool m_was;
};

// What `body` reports to GoogleTest (a skip, a failure), caught into `reports` instead of counted
// for this test.
void catchReports(testing::TestPartResultArray &reports, const std::function<void()> &body) {
  const testing::ScopedFakeTestPartResultReporter catching(
      testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &reports);
  body();
}

}

// The same test where the folder is there and where it is not.
TEST(TestPaths, aTestThatNeedsTheSharedFolderSkipsNamingIt) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString missing = root.filePath(QStringLiteral("shared/samples"));
  const struct {
    const char *what;
    QString folder;
    bool skips;
  } cases[] = {
      {"there", root.path(), false},
      {"missing", missing, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    bool ranOn = false;
    testing::TestPartResultArray reports;
    catchReports(reports, [&] {
      VELK_NEEDS_SHARED_FOLDER(c.folder);
      ranOn = true;
    });
    EXPECT_EQ(ranOn, !c.skips);
    if (!c.skips) {
      EXPECT_EQ(reports.size(), 0);
      continue;
    }
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.GetTestPartResult(0).type(), testing::TestPartResult::kSkip);
    EXPECT_THAT(reports.GetTestPartResult(0).message(), testing::HasSubstr(missing.toStdString()));
    EXPECT_THAT(reports.GetTestPartResult(0).message(), testing::HasSubstr("needs the shared folder"));
  }
}

// Reading the samples or the fixtures without asking fails, where the folder is there too; once
// the test has asked, it reads in peace.
TEST(TestPaths, readingTheSharedFolderWithoutAskingFails) {
  QTemporaryDir shared;
  ASSERT_TRUE(shared.isValid());
  ASSERT_TRUE(QDir(shared.path()).mkpath(QStringLiteral("samples")));
  ASSERT_TRUE(QDir(shared.path()).mkpath(QStringLiteral("fixtures")));
  const ScopedVariable named("VELKUDF_SHARED_DIR", shared.path().toLocal8Bit());
  EXPECT_EQ(TestPaths::samplesDir(), shared.filePath(QStringLiteral("samples")));
  EXPECT_EQ(TestPaths::fixturesDir(), shared.filePath(QStringLiteral("fixtures")));

  const struct {
    const char *what;
    std::function<QString()> read;
    const char *ask;
  } cases[] = {
      {"a sample", [] { return TestPaths::sample(QStringLiteral("a.udf")); }, "VELK_NEEDS_SAMPLES()"},
      {"a fixture", [] { return TestPaths::fixture(QStringLiteral("lzfse/a.lzfse")); }, "VELK_NEEDS_FIXTURES()"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    testing::TestPartResultArray unasked;
    catchReports(unasked, [&] { c.read(); });
    ASSERT_EQ(unasked.size(), 1);
    EXPECT_EQ(unasked.GetTestPartResult(0).type(), testing::TestPartResult::kNonFatalFailure);
    EXPECT_THAT(unasked.GetTestPartResult(0).message(), testing::HasSubstr(c.ask));
  }
  testing::TestPartResultArray asked;
  catchReports(asked, [] {
    VELK_NEEDS_SAMPLES();
    VELK_NEEDS_FIXTURES();
    EXPECT_EQ(TestPaths::sample(QStringLiteral("a.udf")), TestPaths::samplesDir() + QStringLiteral("/a.udf"));
    EXPECT_EQ(TestPaths::fixture(QStringLiteral("lzfse/a.lzfse")), TestPaths::fixturesDir() + QStringLiteral("/lzfse/a.lzfse"));
  });
  EXPECT_EQ(asked.size(), 0);
}
