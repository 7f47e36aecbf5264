// SPDX-License-Identifier: LicenseRef-Proprietary
// Opening: openData of a large container against inflating its content.xml with zlib and
// reading every token with QXmlStreamReader; peak memory against the content's size.
#include "bench/BenchCorpus.h"
#include "bench/BenchMeasure.h"
#include "bench/BenchZlib.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

namespace {

// The floor: inflate the entry, then tokenize it.
void inflateAndTokenize(const QByteArray &archive) {
  const QByteArray xml = BenchZlib::inflateFirstEntry(archive);
  QXmlStreamReader reader(xml);
  qint64 tokens = 0;
  while (!reader.atEnd()) {
    reader.readNext();
    ++tokens;
  }
  benchmark::DoNotOptimize(tokens);
}

void openOrFail(benchmark::State &state, const QByteArray &archive) {
  auto document = UDFDocumentService::openData(archive);
  if (!document) {
    state.SkipWithError(describeError(document.error()).toStdString().c_str());
  }
  benchmark::DoNotOptimize(document);
}

void BM_OpenLargeDocument(benchmark::State &state) {
  const UDFDocument document = BenchCorpus::largeDocument();
  const QByteArray xml = UDFXMLSerializer::serializeToData(document);
  const QByteArray archive = *UDFXMLSerializer::serializeToUDFArchive(document);

  // Ours is timed until openData returns; the document is released outside the clock, as
  // the floor has nothing of that size to release.
  double bestOurs = 1e9;
  double bestFloor = 1e9;
  for (auto _ : state) {
    bestFloor = std::min(bestFloor, BenchMeasure::secondsOf([&] { inflateAndTokenize(archive); }));
    std::optional<UDFResult<UDFDocument, UDFDocumentOpenError>> opened;
    const double seconds = BenchMeasure::secondsOf([&] { opened.emplace(UDFDocumentService::openData(archive)); });
    if (!*opened) {
      state.SkipWithError(describeError(opened->error()).toStdString().c_str());
    }
    bestOurs = std::min(bestOurs, seconds);
    state.SetIterationTime(seconds);
  }
  BenchMeasure::reportRatio(state, bestOurs, bestFloor, 1.5);

  const qint64 oursPeak = BenchMeasure::peakGrowthOf([&] { openOrFail(state, archive); });
  const qint64 floorPeak = BenchMeasure::peakGrowthOf([&] { inflateAndTokenize(archive); });
  state.counters["xml_MB"] = double(xml.size()) / BenchMeasure::kMiB;
  state.counters["zip_MB"] = double(archive.size()) / BenchMeasure::kMiB;
  state.counters["peak_MB"] = double(oursPeak) / BenchMeasure::kMiB;
  state.counters["floor_peak_MB"] = double(floorPeak) / BenchMeasure::kMiB;
  state.counters["peak_x_xml"] = double(oursPeak) / double(xml.size());
  state.counters["peak_target_x"] = 4.0;
  state.counters["met"] = state.counters["met"] * (oursPeak <= 4 * xml.size() ? 1 : 0);
}
BENCHMARK(BM_OpenLargeDocument)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The real documents, read from beside the repository (never copied): small files, where fixed
// costs show. No target: reported for reference.
void BM_OpenRealSamples(benchmark::State &state) {
  const QDir samples(QStringLiteral("../shared/samples"));
  QList<QByteArray> archives;
  for (const QString &name : samples.entryList({QStringLiteral("*.udf")}, QDir::Files, QDir::Name)) {
    QFile file(samples.filePath(name));
    if (file.open(QIODevice::ReadOnly)) {
      archives.append(file.readAll());
    }
  }
  if (archives.isEmpty()) {
    state.SkipWithError("no samples in ../shared/samples (run from the repository root)");
    return;
  }
  BenchMeasure::compareEachIteration(
      state,
      [&] {
        for (const QByteArray &archive : archives) {
          benchmark::DoNotOptimize(UDFDocumentService::openData(archive));
        }
      },
      [&] {
        for (const QByteArray &archive : archives) {
          inflateAndTokenize(archive);
        }
      },
      0);
  state.counters["files"] = double(archives.size());
}
BENCHMARK(BM_OpenRealSamples)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

}
