// SPDX-License-Identifier: LicenseRef-Proprietary
// PDF export of 50, 500 and 2,000 pages beside LibreOffice converting our DOCX of the same
// document: every size must be faster than LibreOffice, and the cost per page must stay flat.
#include "bench/BenchCorpus.h"
#include "bench/BenchMeasure.h"
#include "core/convert/UDFDocumentConverter.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>

namespace {

constexpr int kLinesPerPage = 30;

// `pages` pages of numbered prose, each ended by a page break but the last.
UDFDocument pagesOfProse(int pages) {
  const QStringList lines = BenchCorpus::proseLines(7, pages * kLinesPerPage).split(u'\n', Qt::SkipEmptyParts);
  UDFDocument document;
  for (int page = 0; page < pages; ++page) {
    if (page > 0) {
      document.blocks.push_back(UDFBlock::pageBreak());
    }
    for (int line = 0; line < kLinesPerPage; ++line) {
      UDFParagraph paragraph;
      UDFTextRun run;
      run.text = lines[(page * kLinesPerPage + line) % lines.size()];
      paragraph.inlines.push_back(UDFInlineNode::text(run));
      document.blocks.push_back(UDFBlock::paragraph(paragraph));
    }
  }
  return document;
}

bool writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The page count as pdfinfo reads it, -1 when it cannot.
int pageCount(const QString &folder, const QByteArray &pdf) {
  const QString path = folder + QStringLiteral("/count.pdf");
  if (!writeFile(path, pdf)) {
    return -1;
  }
  QProcess pdfinfo;
  pdfinfo.start(QStringLiteral("pdfinfo"), {path});
  pdfinfo.waitForFinished(-1);
  static const QRegularExpression pages(QStringLiteral("^Pages: +(\\d+)"), QRegularExpression::MultilineOption);
  const auto match = pages.match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// LibreOffice's conversion of `docx` to PDF as a process, on a profile of its own in `folder`.
// It runs with the allocator settings it has by default, not with those this process gives the web
// engine's processes.
double sofficeSeconds(const QString &soffice, const QString &folder, const QString &docx, benchmark::State &state) {
  return BenchMeasure::secondsOfProcess(
      QStringLiteral("env"),
      {QStringLiteral("-u"), QStringLiteral("MALLOC_TRIM_THRESHOLD_"), QStringLiteral("-u"),
       QStringLiteral("MALLOC_TOP_PAD_"), soffice,
       QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/profile"),
       QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
       folder + QStringLiteral("/soffice"), docx},
      {0}, state);
}

void BM_PDFExportPages(benchmark::State &state) {
  const int pages = static_cast<int>(state.range(0));
  const UDFDocument document = pagesOfProse(pages);
  QTemporaryDir folder;
  bool failed = false;
  QByteArray lastPDF;
  const auto exportSeconds = [&](const UDFDocument &input) {
    return BenchMeasure::secondsOf([&] {
      auto pdf = UDFDocumentConverter::exportVectorPDF(input, QStringLiteral("Bench"));
      failed = failed || !pdf;
      lastPDF = pdf ? *pdf : QByteArray();
    });
  };

  // The web engine starts with the first export of the process; that is not a page's cost.
  const double engineStart = exportSeconds(pagesOfProse(1));
  double ours = std::numeric_limits<double>::max();
  for (auto _ : state) {
    const double seconds = exportSeconds(document);
    ours = std::min(ours, seconds);
    state.SetIterationTime(seconds);
  }
  if (failed || pageCount(folder.path(), lastPDF) != pages) {
    state.SkipWithError("the PDF export failed or gave another page count");
    return;
  }
  state.counters["engine_first_ms"] = engineStart * 1e3;
  state.counters["per_page_ms"] = ours / pages * 1e3;

  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) {
    state.counters["lo_skipped"] = 1;
    return;
  }
  const QString warmDocx = folder.filePath(QStringLiteral("warm.docx"));
  const QString docx = folder.filePath(QStringLiteral("document.docx"));
  const auto warmBytes = UDFDocumentConverter::exportDOCX(pagesOfProse(1));
  const auto bytes = UDFDocumentConverter::exportDOCX(document);
  if (!warmBytes || !bytes || !writeFile(warmDocx, *warmBytes) || !writeFile(docx, *bytes)) {
    state.SkipWithError("cannot write the DOCX inputs");
    return;
  }
  sofficeSeconds(soffice, folder.path(), warmDocx, state); // creates LibreOffice's profile
  const double libreOffice = sofficeSeconds(soffice, folder.path(), docx, state);
  state.counters["lo_per_page_ms"] = libreOffice / pages * 1e3;
  BenchMeasure::reportRatio(state, ours, libreOffice, 1.0);
}

}

BENCHMARK(BM_PDFExportPages)->Arg(50)->Arg(500)->Arg(2000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
