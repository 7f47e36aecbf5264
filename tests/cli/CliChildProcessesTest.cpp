// SPDX-License-Identifier: LicenseRef-Proprietary
// What a PDF export leaves behind: the web engine's helper processes are reaped by velkudf before
// it ends, not handed over as zombies to whoever inherits its orphans.
#include "tests/cli/CliRunSupport.h"

#include "core/model/UDFDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Orphan {
  pid_t pid = 0;
  QString name;
  char state = '?';
};

// The processes whose parent is this one, read from /proc: "pid (name) state ppid ...", the
// name possibly holding spaces and parentheses.
std::vector<Orphan> childrenOfThisProcess() {
  std::vector<Orphan> children;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString &entry : entries) {
    bool numeric = false;
    const pid_t pid = entry.toInt(&numeric);
    if (!numeric) {
      continue;
    }
    QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
      continue;
    }
    const QByteArray line = stat.readAll();
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open) {
      continue;
    }
    const QList<QByteArray> rest = line.mid(close + 2).split(' ');
    if (rest.size() >= 2 && rest.at(1).toInt() == getpid()) {
      children.push_back({pid, QString::fromUtf8(line.mid(open + 1, close - open - 1)), rest.at(0).at(0)});
    }
  }
  return children;
}

// The children of this process as "pid name state", each then ended and reaped, so that none
// outlives the check that found it.
QStringList takeChildren() {
  QStringList found;
  for (const Orphan &orphan : childrenOfThisProcess()) {
    found.append(QString::number(orphan.pid) + QLatin1Char(' ') + orphan.name + QLatin1Char(' ') + QLatin1Char(orphan.state));
    kill(orphan.pid, SIGKILL);
    waitpid(orphan.pid, nullptr, 0);
  }
  return found;
}

class CLI_childProcesses : public ::testing::Test {
protected:
  // Orphans of velkudf come to this test instead of to init, where the test can see them.
  void SetUp() override { ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0), 0); }

  void TearDown() override {
    takeChildren();
    prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0);
  }
};

TEST_F(CLI_childProcesses, pdfExportsReapTheEngineHelpersBeforeExit) {
  const std::vector<QStringList> cases{
      {QStringLiteral("export"), QStringLiteral("belge.udf"), QStringLiteral("--to"), QStringLiteral("pdf")},
      {QStringLiteral("batch-export"), QStringLiteral("."), QStringLiteral("--to"), QStringLiteral("pdf"), QStringLiteral("-o"),
       QStringLiteral("pdfler")},
  };
  for (const QStringList &arguments : cases) {
    SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeContainer(documentOfLines({QStringLiteral("Sayın Mahkeme,"), QStringLiteral("Gereğinin yapılmasını arz ederim.")}),
                   dir.filePath(QStringLiteral("belge.udf")));

    const CliRun run = runVelkudf(arguments, dir.path());
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);

    const QStringList left = takeChildren();
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(", ")).toStdString();
  }
}

}
