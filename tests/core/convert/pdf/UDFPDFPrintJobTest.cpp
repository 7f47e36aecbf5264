// SPDX-License-Identifier: LicenseRef-Proprietary
// The print job leaves the thread that starts it (the window's) to the engine pages: the pages'
// HTML, the pagination and the joining are worked out on the workers of the global thread pool.
#include "core/convert/pdf/UDFPDFPrintJob.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/pdf/UDFPDFPagePool.h"
#include "tests/core/convert/pdf/PdfTestSupport.h"
#include "tests/support/HeldWorkers.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace PdfTestSupport;

namespace {

// Two pages: a paragraph, a page break and another.
std::shared_ptr<const UDFDocument> twoPages() {
  auto document = std::make_shared<UDFDocument>(documentOf({QStringLiteral("Birinci sayfa"), QStringLiteral("İkinci sayfa")}));
  document->blocks.insert(document->blocks.begin() + 1, UDFBlock::pageBreak());
  return document;
}

// 250 paragraphs, ten to a page: long enough to be measured in chunks and printed by several pages,
// short enough that no printer starts before the pages are cut (one started ahead may still be
// loading when the job is done, and a page stopped at work is not handed out again).
std::shared_ptr<const UDFDocument> twentyFivePages() {
  auto document = std::make_shared<UDFDocument>();
  for (int i = 1; i <= 250; ++i) {
    if (i > 1 && i % 10 == 1) {
      document->blocks.push_back(UDFBlock::pageBreak());
    }
    document->blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("satır%1").arg(i))));
  }
  return document;
}

// Turns the event loop until `done` holds or `milliseconds` have passed.
template <typename Done> void spinUntil(Done done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < milliseconds) {
    spinEventLoop(20);
  }
}

}

TEST(UDFPDFPrintJob, printsOnlyOnceItsWorkersHaveWrittenThePages) {
  HeldWorkers held;
  UDFPDFPrintJob job(twoPages(), UDFDocumentConverter::kPDFRenderTimeout);
  std::optional<UDFPDFPrintJob::Result> printed;
  job.start([&](UDFPDFPrintJob::Result result) { printed.emplace(std::move(result)); });
  // Time enough for the engine to print a page this short; written on the caller's thread, the
  // pages would be printed by now.
  spinUntil([&] { return printed.has_value(); }, 3000);
  EXPECT_FALSE(printed.has_value()) << "the job printed while every worker was held";

  held.release();
  spinUntil([&] { return printed.has_value(); }, 120000);
  ASSERT_TRUE(printed.has_value());
  ASSERT_TRUE(printed->ok()) << printed->error().describe().toStdString();
  EXPECT_EQ(qtPdfPageSizes(printed->value()).size(), 2);
  const QString text = pdfText(printed->value());
  EXPECT_TRUE(text.contains(QStringLiteral("Birinci sayfa")) && text.contains(QStringLiteral("İkinci sayfa")));
}

TEST(UDFPDFPrintJob, aJobGoneWhileItsPagesAreWrittenCallsNothing) {
  HeldWorkers held;
  bool called = false;
  auto job = std::make_unique<UDFPDFPrintJob>(twoPages(), UDFDocumentConverter::kPDFRenderTimeout);
  job->start([&](const UDFPDFPrintJob::Result &) { called = true; });
  job.reset();
  held.release();
  spinEventLoop(500);
  EXPECT_FALSE(called);
}

// A second print makes no engine page: the first one's pages serve again, each at an address of its
// own, and print the same pages. For a short document (one page measures and prints) and a longer
// one (three measuring pages, five printers).
TEST(UDFPDFPrintJob, aSecondPrintTakesTheEnginePagesOfTheFirst) {
  const struct {
    const char *name;
    std::shared_ptr<const UDFDocument> document;
    int blocksPerChunk;
    qsizetype pages;
  } cases[] = {
      {"two pages", twoPages(), 0, 2},
      {"twenty-five pages in chunks", twentyFivePages(), 100, 25},
  };
  for (const auto &c : cases) {
    const auto print = [&] {
      UDFPDFPrintJob job(c.document, UDFDocumentConverter::kPDFRenderTimeout, c.blocksPerChunk);
      std::optional<UDFPDFPrintJob::Result> printed;
      job.start([&](UDFPDFPrintJob::Result result) { printed.emplace(std::move(result)); });
      spinUntil([&] { return printed.has_value(); }, 120000);
      // The job's pages go back once their renderers are deleted, from the event loop.
      spinEventLoop(300);
      return printed && printed->ok() ? printed->value() : QByteArray();
    };
    const QByteArray first = print();
    ASSERT_FALSE(first.isEmpty()) << c.name;
    const int made = UDFPDFPagePool::instance().pagesMade();
    const QByteArray second = print();
    ASSERT_FALSE(second.isEmpty()) << c.name;
    EXPECT_EQ(UDFPDFPagePool::instance().pagesMade(), made) << c.name;
    EXPECT_EQ(qtPdfPageSizes(first).size(), c.pages) << c.name;
    EXPECT_EQ(qtPdfPageSizes(second).size(), c.pages) << c.name;
    EXPECT_EQ(pdfText(second), pdfText(first)) << c.name;
  }
}

// A job dropped while its engine pages load, measure or print (the window that waited for it went,
// or the batch it printed for was stopped and let go) leaves those pages to finish before they go:
// a page stopped or deleted at work brought the whole process down in the engine a moment later.
// Dropped at moments spread over the time a whole print of the same document takes, then a print
// like any other.
TEST(UDFPDFPrintJob, aJobDroppedAtWorkLeavesTheEngineToFinishAndPrintAgain) {
  auto document = std::make_shared<UDFDocument>();
  for (int i = 1; i <= 600; ++i) {
    document->blocks.push_back(UDFBlock::paragraph(paragraphOf(
        QStringLiteral("%1. Davacı vekilinin dilekçesinde belirtilen hususlar dosya kapsamıyla birlikte değerlendirildi.")
            .arg(i))));
  }
  const auto print = [](std::shared_ptr<const UDFDocument> printed) {
    UDFPDFPrintJob job(std::move(printed), UDFDocumentConverter::kPDFRenderTimeout);
    std::optional<UDFPDFPrintJob::Result> result;
    job.start([&](UDFPDFPrintJob::Result done) { result.emplace(std::move(done)); });
    spinUntil([&] { return result.has_value(); }, 120000);
    return result;
  };
  QElapsedTimer clock;
  clock.start();
  const auto whole = print(document);
  const auto wholeMs = static_cast<int>(clock.elapsed());
  ASSERT_TRUE(whole && whole->ok());
  for (const double share : {0.1, 0.25, 0.4, 0.55, 0.7, 0.85, 0.95}) {
    SCOPED_TRACE(share);
    bool called = false;
    auto job = std::make_unique<UDFPDFPrintJob>(document, UDFDocumentConverter::kPDFRenderTimeout);
    job->start([&](const UDFPDFPrintJob::Result &) { called = true; });
    spinEventLoop(static_cast<int>(wholeMs * share));
    const bool finished = called;
    job.reset();
    spinEventLoop(100);
    EXPECT_EQ(called, finished) << "a dropped job answered";
  }
  const auto again = print(twoPages());
  ASSERT_TRUE(again && again->ok());
  EXPECT_EQ(qtPdfPageSizes(again->value()).size(), 2);
}
