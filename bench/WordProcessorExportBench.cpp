// SPDX-License-Identifier: LicenseRef-Proprietary
// The RTF export against the DOCX export of the same document: both grow with the document alone,
// a long table as much as a long body, the RTF export's memory with the file it writes.
#include "bench/BenchCorpus.h"
#include "bench/BenchMeasure.h"
#include "core/convert/UDFDocumentConverter.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

enum class Corpus { twentyThousandParagraphs, tenThousandRows };

UDFDocument documentOf(Corpus corpus) {
  return corpus == Corpus::twentyThousandParagraphs ? BenchCorpus::largeDocument() : BenchCorpus::longTable(10'000);
}

qsizetype exportedSize(const UDFResult<QByteArray, UDFConversionError> &bytes, benchmark::State &state) {
  if (!bytes) {
    state.SkipWithError(bytes.error().describe().toStdString().c_str());
    return 0;
  }
  return bytes->size();
}

void BM_RtfExport(benchmark::State &state, Corpus corpus) {
  const UDFDocument document = documentOf(corpus);
  qsizetype rtfSize = 0;
  qsizetype docxSize = 0;
  BenchMeasure::compareEachIteration(
      state, [&] { rtfSize = exportedSize(UDFDocumentConverter::exportRTF(document), state); },
      [&] { docxSize = exportedSize(UDFDocumentConverter::exportDOCX(document), state); }, 1.5);
  const qint64 oursPeak = BenchMeasure::peakGrowthOf(
      [&] { benchmark::DoNotOptimize(UDFDocumentConverter::exportRTF(document)); });
  const qint64 floorPeak = BenchMeasure::peakGrowthOf(
      [&] { benchmark::DoNotOptimize(UDFDocumentConverter::exportDOCX(document)); });
  state.counters["rtf_MB"] = double(rtfSize) / BenchMeasure::kMiB;
  state.counters["docx_MB"] = double(docxSize) / BenchMeasure::kMiB;
  state.counters["peak_MB"] = double(oursPeak) / BenchMeasure::kMiB;
  state.counters["floor_peak_MB"] = double(floorPeak) / BenchMeasure::kMiB;
  // The file is held whole, as RTF names its fonts, colours and lists before the text that gave
  // them; the DOCX export deflates its parts as it writes them, and holds much less.
  state.counters["peak_x_rtf"] = double(oursPeak) / double(std::max<qsizetype>(rtfSize, 1));
  state.counters["peak_target_x"] = 3.0;
  state.counters["met"] = state.counters["met"] * (double(oursPeak) <= 3.0 * double(rtfSize) ? 1 : 0);
}
BENCHMARK_CAPTURE(BM_RtfExport, twenty_thousand_paragraphs, Corpus::twentyThousandParagraphs)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RtfExport, ten_thousand_rows, Corpus::tenThousandRows)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}
