// SPDX-License-Identifier: LicenseRef-Proprietary
// Saving: serialising a large document and packing it, against deflating the same bytes alone
// at the same level.
#include "bench/BenchCorpus.h"
#include "bench/BenchMeasure.h"
#include "bench/BenchZlib.h"
#include "core/format/UDFXMLSerializer.h"

#include <benchmark/benchmark.h>

namespace {

// Measures packing a large document from its model to a finished archive. The XML is serialised
// once beforehand for the floor, which therefore pays for deflating alone, while the measured side
// serialises again on each run.
void BM_SaveLargeDocument(benchmark::State &state) {
  const UDFDocument document = BenchCorpus::largeDocument();
  const QByteArray xml = UDFXMLSerializer::serializeToData(document);
  qsizetype archiveSize = 0;
  qsizetype deflatedSize = 0;
  BenchMeasure::compareEachIteration(
      state,
      [&] {
        auto archive = UDFXMLSerializer::serializeToUDFArchive(document);
        // Zero marks a failed archive in the zip_MB counter.
        archiveSize = archive ? archive->size() : 0;
      },
      [&] { deflatedSize = BenchZlib::deflateRaw(xml).size(); }, 1.3);
  // Timed once more on its own, after the comparison, to show how much of a save goes to producing
  // the XML rather than packing it.
  const double serialize = BenchMeasure::secondsOf(
      [&] { benchmark::DoNotOptimize(UDFXMLSerializer::serializeToData(document)); });
  state.counters["serialize_ms"] = serialize * 1e3;
  state.counters["xml_MB"] = double(xml.size()) / BenchMeasure::kMiB;
  state.counters["zip_MB"] = double(archiveSize) / BenchMeasure::kMiB;
  state.counters["deflated_MB"] = double(deflatedSize) / BenchMeasure::kMiB;
}
BENCHMARK(BM_SaveLargeDocument)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}
