// SPDX-License-Identifier: LicenseRef-Proprietary
// Text analysis: the line diff against GNU diff, the KVKK scan against grep -cP with the same
// four patterns, each tool run on the same text written to temporary files, and KVKK masking
// against the scan of the same document.
#include "bench/BenchCorpus.h"
#include "bench/BenchMeasure.h"
#include "core/analysis/UDFDiffEngine.h"
#include "core/analysis/UDFKVKKAnonymizer.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

bool writeText(const QString &path, const QString &text) {
  QFile file(path);
  const QByteArray bytes = text.toUtf8();
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void BM_DiffTwentyThousandLines(benchmark::State &state) {
  const QString left = BenchCorpus::proseLines(14, 20'000);
  const QString right = BenchCorpus::scatteredEdit(left, 15, 100);
  QTemporaryDir folder;
  const QString leftPath = folder.filePath(QStringLiteral("eski.txt"));
  const QString rightPath = folder.filePath(QStringLiteral("yeni.txt"));
  if (!writeText(leftPath, left) || !writeText(rightPath, right)) {
    state.SkipWithError("cannot write the texts");
    return;
  }
  double bestOurs = 1e9;
  double bestFloor = 1e9;
  qsizetype changes = 0;
  for (auto _ : state) {
    bestFloor = std::min(bestFloor, BenchMeasure::secondsOfProcess(QStringLiteral("diff"), {leftPath, rightPath}, {0, 1}, state));
    const double seconds = BenchMeasure::secondsOf([&] {
      const UDFDiffReport report = UDFDiffEngine::compareTexts(left, QStringLiteral("eski"), right, QStringLiteral("yeni"));
      changes = qsizetype(report.addedCount + report.removedCount);
    });
    bestOurs = std::min(bestOurs, seconds);
    state.SetIterationTime(seconds);
  }
  BenchMeasure::reportRatio(state, bestOurs, bestFloor, 5.0);
  const qint64 peak = BenchMeasure::peakGrowthOf(
      [&] { benchmark::DoNotOptimize(UDFDiffEngine::compareTexts(left, QString(), right, QString())); });
  state.counters["changed_lines"] = double(changes);
  state.counters["peak_MB"] = double(peak) / BenchMeasure::kMiB;
  state.counters["peak_target_MB"] = 200;
  state.counters["met"] = state.counters["met"] * (peak < 200 * BenchMeasure::kMiB ? 1 : 0);
}
BENCHMARK(BM_DiffTwentyThousandLines)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The scanner's four patterns, as one alternation, since grep -P takes a single pattern.
const QString kGrepPattern = QStringLiteral(R"((?<!\d)[1-9]\d{10}(?!\d))"
                                            R"(|(?i:\bTR\d{2}(?:\s?\d{4}){5}\s?\d{2}\b))"
                                            R"(|(?<!\d)(?:(?:\+90|0090)[\s.\-]?)?)"
                                            R"((?:\(\s?0?\s?5\d{2}\s?\)|0[\s.\-]?\(5\d{2}\)|0?[\s.\-\(]?5\d{2}\)?))"
                                            R"([\s.\-]?\d{3}[\s.\-]?\d{2}[\s.\-]?\d{2}(?!\d))"
                                            R"(|\b[\p{L}\p{M}\p{Nd}._%+\-]{1,64}@[\p{L}\p{M}\p{Nd}.\-]{1,253}\.\p{L}{2,63}\b)");

void BM_KVKKScanTenMegabytes(benchmark::State &state) {
  const QString text = BenchCorpus::personalDataText(5, 10 * 1024 * 1024);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("metin.txt"));
  if (!writeText(path, text)) {
    state.SkipWithError("cannot write the text");
    return;
  }
  double bestOurs = 1e9;
  double bestFloor = 1e9;
  qsizetype findings = 0;
  for (auto _ : state) {
    bestFloor = std::min(bestFloor, BenchMeasure::secondsOfProcess(QStringLiteral("grep"),
                                                                   {QStringLiteral("-cP"), kGrepPattern, path}, {0, 1}, state));
    const double seconds = BenchMeasure::secondsOf([&] { findings = qsizetype(UDFKVKKAnonymizer::scanText(text).size()); });
    bestOurs = std::min(bestOurs, seconds);
    state.SetIterationTime(seconds);
  }
  BenchMeasure::reportRatio(state, bestOurs, bestFloor, 3.0);
  state.counters["text_MB"] = double(text.toUtf8().size()) / BenchMeasure::kMiB;
  state.counters["findings"] = double(findings);
}
BENCHMARK(BM_KVKKScanTenMegabytes)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Masking every finding of a document with many of them against scanning it: masking is one
// pass over the text however many values there are, so it costs about as much as the scan.
void BM_KVKKMaskFiveThousandParagraphs(benchmark::State &state) {
  const UDFDocument document = BenchCorpus::personalDataDocument(7, 5'000);
  const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(document);
  int replacements = 0;
  BenchMeasure::compareEachIteration(
      state, [&] { replacements = UDFKVKKAnonymizer::anonymize(document, findings).replacementsApplied; },
      [&] { benchmark::DoNotOptimize(UDFKVKKAnonymizer::scan(document)); }, 2.0);
  state.counters["findings"] = double(findings.size());
  state.counters["replacements"] = replacements;
}
BENCHMARK(BM_KVKKMaskFiveThousandParagraphs)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}
