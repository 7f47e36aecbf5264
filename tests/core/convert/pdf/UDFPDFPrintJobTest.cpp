// SPDX-License-Identifier: LicenseRef-Proprietary
// The print job leaves the thread that starts it (the window's) to the engine pages: the pages'
// HTML, the pagination and the joining are worked out on the workers of the global thread pool.
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/pdf/UDFPDFPrintJob.h"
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
