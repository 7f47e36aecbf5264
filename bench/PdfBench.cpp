// SPDX-License-Identifier: LicenseRef-Proprietary
// PDF export of 50, 500 and 2,000 pages beside LibreOffice converting our DOCX of the same
// document: every size must be faster than LibreOffice, and the cost per page must stay flat.
// The memory of velkudf's export of 2,000 pages, its whole process tree, beside LibreOffice's.
#include "bench/BenchCorpus.h"
#include "bench/BenchMeasure.h"
#include "bench/BenchProcessTree.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFXMLSerializer.h"

#include <QCoreApplication>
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

// The command line of LibreOffice's conversion of `docx` to PDF, on a profile of its own in
// `folder`. It runs with the allocator settings it has by default, not with those this process
// gives the web engine's processes.
QStringList sofficeArguments(const QString &soffice, const QString &folder, const QString &docx) {
  return {QStringLiteral("-u"),
          QStringLiteral("MALLOC_TRIM_THRESHOLD_"),
          QStringLiteral("-u"),
          QStringLiteral("MALLOC_TOP_PAD_"),
          soffice,
          QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/profile"),
          QStringLiteral("--headless"),
          QStringLiteral("--convert-to"),
          QStringLiteral("pdf"),
          QStringLiteral("--outdir"),
          folder + QStringLiteral("/soffice"),
          docx};
}

double sofficeSeconds(const QString &soffice, const QString &folder, const QString &docx, benchmark::State &state) {
  return BenchMeasure::secondsOfProcess(QStringLiteral("env"), sofficeArguments(soffice, folder, docx), {0}, state);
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

// The whole tree of `velkudf export --to pdf` (the tool, the web engine's zygotes and render
// processes) against LibreOffice's (soffice and soffice.bin) converting our DOCX of the same
// document: the peak of the resident sets summed over the processes, sampled every 50 ms, and the
// wall time of each from start to exit. Two runs each, alternating; the larger peak and the
// shorter time of each count.
void BM_PDFExportTreePeak(benchmark::State &state) {
  constexpr double targetMiB = 1024.0;
  const int pages = static_cast<int>(state.range(0));
  const UDFDocument document = pagesOfProse(pages);
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  QTemporaryDir folder;
  const QString udf = folder.filePath(QStringLiteral("document.udf"));
  const QString warmUdf = folder.filePath(QStringLiteral("warm.udf"));
  const QString docx = folder.filePath(QStringLiteral("document.docx"));
  const QString warmDocx = folder.filePath(QStringLiteral("warm.docx"));
  const auto archive = UDFXMLSerializer::serializeToUDFArchive(document);
  const auto warmArchive = UDFXMLSerializer::serializeToUDFArchive(pagesOfProse(1));
  const auto docxBytes = UDFDocumentConverter::exportDOCX(document);
  const auto warmDocxBytes = UDFDocumentConverter::exportDOCX(pagesOfProse(1));
  if (!archive || !warmArchive || !docxBytes || !warmDocxBytes || !writeFile(udf, *archive) ||
      !writeFile(warmUdf, *warmArchive) || !writeFile(docx, *docxBytes) || !writeFile(warmDocx, *warmDocxBytes)) {
    state.SkipWithError("cannot write the inputs");
    return;
  }
  const QString velkudf = QCoreApplication::applicationDirPath() + QStringLiteral("/velkudf");
  const auto exportOf = [&](const QString &input) {
    return BenchProcessTree::run(velkudf,
                                 {QStringLiteral("export"), input, QStringLiteral("--to"), QStringLiteral("pdf"),
                                  QStringLiteral("-o"), folder.filePath(QStringLiteral("ours.pdf"))},
                                 std::chrono::milliseconds(50));
  };
  const auto libreOfficeOf = [&](const QString &input) {
    return BenchProcessTree::run(QStringLiteral("env"), sofficeArguments(soffice, folder.path(), input),
                                 std::chrono::milliseconds(50));
  };
  // The fonts and libraries read once, and LibreOffice's profile made, before anything counts.
  exportOf(warmUdf);
  if (!soffice.isEmpty()) {
    libreOfficeOf(warmDocx);
  }
  BenchProcessTree::Run ours;
  BenchProcessTree::Run libreOffice;
  ours.seconds = libreOffice.seconds = std::numeric_limits<double>::max();
  const auto keep = [](BenchProcessTree::Run &kept, const BenchProcessTree::Run &run) {
    kept.ok = run.ok;
    kept.seconds = std::min(kept.seconds, run.seconds);
    kept.peakMiB = std::max(kept.peakMiB, run.peakMiB);
    kept.rootPeakMiB = std::max(kept.rootPeakMiB, run.rootPeakMiB);
    kept.processesAtPeak = std::max(kept.processesAtPeak, run.processesAtPeak);
    kept.mostRenderProcesses = std::max(kept.mostRenderProcesses, run.mostRenderProcesses);
  };
  for (auto _ : state) {
    const BenchProcessTree::Run run = exportOf(udf);
    keep(ours, run);
    state.SetIterationTime(run.seconds);
    if (!run.ok) {
      break;
    }
    if (!soffice.isEmpty()) {
      keep(libreOffice, libreOfficeOf(docx));
    }
  }
  QFile pdf(folder.filePath(QStringLiteral("ours.pdf")));
  if (!ours.ok || !pdf.open(QIODevice::ReadOnly) || pageCount(folder.path(), pdf.readAll()) != pages) {
    state.SkipWithError("velkudf's export failed or gave another page count");
    return;
  }
  state.counters["tree_peak_MB"] = ours.peakMiB;
  state.counters["velkudf_peak_MB"] = ours.rootPeakMiB;
  state.counters["processes_at_peak"] = ours.processesAtPeak;
  state.counters["render_processes"] = ours.mostRenderProcesses;
  state.counters["target_MB"] = targetMiB;
  if (soffice.isEmpty() || !libreOffice.ok) {
    state.counters["lo_skipped"] = 1;
    state.counters["met"] = ours.peakMiB <= targetMiB ? 1 : 0;
    return;
  }
  state.counters["lo_tree_peak_MB"] = libreOffice.peakMiB;
  BenchMeasure::reportRatio(state, ours.seconds, libreOffice.seconds, 1.0);
  state.counters["met"] = ours.seconds <= libreOffice.seconds && ours.peakMiB <= targetMiB ? 1 : 0;
}
}

BENCHMARK(BM_PDFExportPages)->Arg(50)->Arg(500)->Arg(2000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PDFExportTreePeak)->Arg(2000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
