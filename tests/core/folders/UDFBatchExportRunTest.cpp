// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/folders/UDFBatchExportRun.h"
#include "tests/core/folders/FolderTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Drives the batch export through a real event loop and checks what it reports and writes: a stop
// midway, a PDF run with a broken file, a folder that cannot be listed, and a run deleted while
// working. Each test connects an Outcome to the run before starting it, then turns the loop until
// a result arrives or a deadline passes. The signal handlers write into that Outcome by reference,
// so it has to be alive whenever the run can still emit.
struct Outcome {
  // Empty until finished arrives; after a timeout it is still empty, so tests assert it before
  // reading the value.
  std::optional<UDFBatchExportRun::Result> result;
  std::vector<int> positions;
};

// Turns the event loop until the run has finished (or a minute has passed).
void waitFor(const Outcome &outcome) {
  const QDeadlineTimer deadline(60'000);
  while (!outcome.result && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
}

void observe(UDFBatchExportRun &run, Outcome &outcome) {
  // The run is also the context object, so both connections end with it. Handlers run in the order
  // they were connected, which is why a position is recorded before a test's own progress handler
  // reacts to it.
  QObject::connect(&run, &UDFBatchExportRun::progress, &run,
                   [&outcome](int position, int, const QString &) { outcome.positions.push_back(position); });
  QObject::connect(&run, &UDFBatchExportRun::finished, &run,
                   [&outcome](const UDFBatchExportRun::Result &result) { outcome.result = result; });
}

QString pdfText(const QString &path) {
  QProcess pdftotext;
  pdftotext.start("pdftotext", {"-enc", "UTF-8", path, "-"});
  pdftotext.waitForFinished(-1);
  // pdftotext ends each page with a form feed, which trimming removes along with the line ends.
  return QString::fromUtf8(pdftotext.readAllStandardOutput()).trimmed();
}

TEST(BatchExportRun, stopEndsTheRunBetweenFilesAndKeepsTheFileUnderWay) {
  const CaseFolder folder;
  for (const char *name : {"1.udf", "2.udf", "3.udf", "4.udf"}) {
    folder.writeDocument(QStringLiteral("dava/") + name, {name});
  }
  UDFBatchExportRun run(folder.path("dava"), UDFExportFormat::txt, folder.path("cikti"), false);
  Outcome outcome;
  observe(run, outcome);
  QObject::connect(&run, &UDFBatchExportRun::progress, &run, [&run](int position, int, const QString &) {
    // Progress for file 2 comes before that file is written. The stop therefore lets 2.txt be
    // completed and keeps files 3 and 4 from starting, while totalFiles still counts all four.
    if (position == 2) {
      run.stop();
    }
  });
  run.start();
  EXPECT_TRUE(run.isRunning());
  waitFor(outcome);
  ASSERT_TRUE(outcome.result && outcome.result->ok());
  const UDFBatchExportResult &result = outcome.result->value();
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.totalFiles, 4);
  EXPECT_EQ(outcome.positions, (std::vector<int>{1, 2}));
  EXPECT_EQ(result.succeededURLs, (QStringList{folder.path("cikti/1.txt"), folder.path("cikti/2.txt")}));
  EXPECT_EQ(folder.fileNames("cikti"), (QStringList{"1.txt", "2.txt"}));
  EXPECT_FALSE(run.isRunning());
}

// The PDF road prints each file through the web engine while the event loop turns; a file
// that cannot be opened is listed and the run goes on.
TEST(BatchExportRun, printsPdfFileByFileAndListsWhatFailed) {
  const CaseFolder folder;
  folder.writeDocument("dava/a-dilekce.udf", {"Sayın Mahkeme"});
  // Its name sorts between the two good documents, so the run has to get past the failure to reach
  // the third file.
  folder.write("dava/b-bozuk.udf", "PK\x05\x06 kırık");
  folder.writeDocument("dava/c-tutanak.udf", {"Çekişmeli boşanma"});
  UDFBatchExportRun run(folder.path("dava"), UDFExportFormat::pdf, folder.path("cikti"), false);
  Outcome outcome;
  observe(run, outcome);
  run.start();
  waitFor(outcome);
  ASSERT_TRUE(outcome.result && outcome.result->ok());
  const UDFBatchExportResult &result = outcome.result->value();
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(outcome.positions, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(result.succeededURLs, (QStringList{folder.path("cikti/a-dilekce.pdf"), folder.path("cikti/c-tutanak.pdf")}));
  EXPECT_EQ(pdfText(result.succeededURLs[0]), QStringLiteral("Sayın Mahkeme"));
  EXPECT_EQ(pdfText(result.succeededURLs[1]), QStringLiteral("Çekişmeli boşanma"));
  ASSERT_EQ(result.failures.size(), 1);
  EXPECT_TRUE(result.failures[0].startsWith(QStringLiteral("b-bozuk.udf: "))) << result.failures[0].toStdString();
}

TEST(BatchExportRun, aFolderThatCannotBeListedEndsWithItsError) {
  const CaseFolder folder;
  UDFBatchExportRun run(folder.path("yok"), UDFExportFormat::docx, folder.path("cikti"), true);
  Outcome outcome;
  observe(run, outcome);
  run.start();
  waitFor(outcome);
  ASSERT_TRUE(outcome.result);
  EXPECT_FALSE(outcome.result->ok());
  EXPECT_TRUE(outcome.positions.empty());
  // The output folder must not be created when there is nothing to export into it.
  EXPECT_FALSE(QFileInfo::exists(folder.path("cikti")));
}

// Dropping the run while a file is under way drops its remaining steps with it.
TEST(BatchExportRun, aRunDestroyedMidwayReportsNothingMore) {
  const CaseFolder folder;
  folder.writeDocument("dava/1.udf", {"bir"});
  folder.writeDocument("dava/2.udf", {"iki"});
  Outcome outcome;
  {
    auto *run = new UDFBatchExportRun(folder.path("dava"), UDFExportFormat::txt, folder.path("cikti"), false);
    observe(*run, outcome);
    // deleteLater puts the deletion off until the event loop turns, so the run is not destroyed
    // inside its own signal. It also has to be on the heap for this.
    QObject::connect(run, &UDFBatchExportRun::progress, run, [run](int, int, const QString &) { run->deleteLater(); });
    run->start();
    QObject destroyed;
    bool gone = false;
    // Connecting after start is early enough, because the deferred deletion waits for the loop
    // below.
    QObject::connect(run, &QObject::destroyed, &destroyed, [&gone] { gone = true; });
    const QDeadlineTimer deadline(10'000);
    while (!gone && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    ASSERT_TRUE(gone);
  }
  // Gives any step still queued after the deletion a chance to run and be noticed in the outcome.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
  EXPECT_FALSE(outcome.result);
  EXPECT_EQ(outcome.positions, (std::vector<int>{1}));
}

}
