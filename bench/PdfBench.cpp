// SPDX-License-Identifier: LicenseRef-Proprietary
// PDF export of a 50-page document: what starting the web engine costs against what each page
// costs, beside LibreOffice converting our DOCX of the same document.
#include "bench/BenchCorpus.h"
#include "bench/BenchMeasure.h"
#include "core/convert/UDFDocumentConverter.h"

#include <QFile>
#include <QPdfDocument>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>

namespace {

constexpr int kPages = 50;
constexpr int kLinesPerPage = 30;

// `pages` pages of numbered prose, each ended by a page break but the last.
UDFDocument pagesOfProse(int pages) {
  const QStringList lines = BenchCorpus::proseLines(7, kPages * kLinesPerPage).split(u'\n', Qt::SkipEmptyParts);
  UDFDocument document;
  for (int page = 0; page < pages; ++page) {
    if (page > 0) {
      document.blocks.push_back(UDFBlock::pageBreak());
    }
    for (int line = 0; line < kLinesPerPage; ++line) {
      UDFParagraph paragraph;
      UDFTextRun run;
      run.text = lines[page * kLinesPerPage + line];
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

int pageCount(const QString &folder, const QByteArray &pdf) {
  const QString path = folder + QStringLiteral("/count.pdf");
  QPdfDocument document;
  return writeFile(path, pdf) && document.load(path) == QPdfDocument::Error::None ? document.pageCount() : -1;
}

// LibreOffice's conversion of `docx` to PDF as a process, on a profile of its own in `folder`.
double sofficeSeconds(const QString &soffice, const QString &folder, const QString &docx, benchmark::State &state) {
  return BenchMeasure::secondsOfProcess(
      soffice,
      {QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/profile"),
       QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
       folder + QStringLiteral("/soffice"), docx},
      {0}, state);
}

void BM_PDFExportFiftyPages(benchmark::State &state) {
  const UDFDocument one = pagesOfProse(1);
  const UDFDocument fifty = pagesOfProse(kPages);
  QTemporaryDir folder;
  bool failed = false;
  QByteArray lastPDF;
  const auto exportSeconds = [&](const UDFDocument &document) {
    return BenchMeasure::secondsOf([&] {
      auto pdf = UDFDocumentConverter::exportVectorPDF(document, QStringLiteral("Bench"));
      failed = failed || !pdf;
      lastPDF = pdf ? *pdf : QByteArray();
    });
  };

  // The first export of the process also starts the web engine (when no benchmark before this
  // one rendered PDF).
  const double firstOnePage = exportSeconds(one);
  double onePage = std::numeric_limits<double>::max();
  double fiftyPages = std::numeric_limits<double>::max();
  for (auto _ : state) {
    onePage = std::min(onePage, exportSeconds(one));
    const double seconds = exportSeconds(fifty);
    fiftyPages = std::min(fiftyPages, seconds);
    state.SetIterationTime(seconds);
  }
  if (failed || pageCount(folder.path(), lastPDF) != kPages) {
    state.SkipWithError("the PDF export failed or did not give 50 pages");
    return;
  }
  const double perPage = (fiftyPages - onePage) / (kPages - 1);
  const double engineStart = std::max(firstOnePage - onePage, 0.0);
  state.counters["engine_start_ms"] = engineStart * 1e3;
  state.counters["export_setup_ms"] = (onePage - perPage) * 1e3;
  state.counters["per_page_ms"] = perPage * 1e3;
  state.counters["pages_50_ms"] = fiftyPages * 1e3;

  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) {
    state.counters["lo_skipped"] = 1;
    return;
  }
  const QString oneDocx = folder.filePath(QStringLiteral("one.docx"));
  const QString fiftyDocx = folder.filePath(QStringLiteral("fifty.docx"));
  const auto oneBytes = UDFDocumentConverter::exportDOCX(one);
  const auto fiftyBytes = UDFDocumentConverter::exportDOCX(fifty);
  if (!oneBytes || !fiftyBytes || !writeFile(oneDocx, *oneBytes) || !writeFile(fiftyDocx, *fiftyBytes)) {
    state.SkipWithError("cannot write the DOCX inputs");
    return;
  }
  sofficeSeconds(soffice, folder.path(), oneDocx, state); // creates LibreOffice's profile
  double loOne = std::numeric_limits<double>::max();
  double loFifty = std::numeric_limits<double>::max();
  for (int i = 0; i < 3; ++i) {
    loOne = std::min(loOne, sofficeSeconds(soffice, folder.path(), oneDocx, state));
    loFifty = std::min(loFifty, sofficeSeconds(soffice, folder.path(), fiftyDocx, state));
  }
  const double loPerPage = (loFifty - loOne) / (kPages - 1);
  state.counters["lo_start_ms"] = (loOne - loPerPage) * 1e3;
  state.counters["lo_per_page_ms"] = loPerPage * 1e3;
  // Each side as a one-off conversion would pay it: ours with the engine's start, LibreOffice's
  // process with its own.
  BenchMeasure::reportRatio(state, engineStart + fiftyPages, loFifty, 1.0);
}

}

BENCHMARK(BM_PDFExportFiftyPages)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
