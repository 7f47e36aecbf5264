// SPDX-License-Identifier: LicenseRef-Proprietary
// The AI settings card's model list: its rows are rebuilt, filtered and sorted whenever the
// catalogue or the language changes, on the GUI thread, so the whole of it must fit well inside
// one frame for a large catalogue.
#include "bench/BenchMeasure.h"
#include "kit/aiviews/VelkUnifiedCatalogBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// Times buildRows over a generated catalogue of 2000 models plus 40 discovered local ones,
// followed by one filter pass over the resulting rows. Catalogue and discovered list are made
// once, before the loop, and only read inside it; the fastest iteration is reported and held
// against half of this frame time.
constexpr double kFrameMs = 16.0;

VelkAIModelCatalogDocument twoThousandModels() {
  VelkAIModelCatalogDocument document;
  for (int i = 0; i < 2000; ++i) {
    VelkAIModelProfile model;
    // Every tenth model is local, 200 in all; the names made in discovered rely on this step of
    // ten.
    const bool local = i % 10 == 0;
    model.providerId = local ? QStringLiteral("ollama") : QStringLiteral("provider-%1").arg(i % 7);
    model.apiModelId = QStringLiteral("model-%1").arg(i);
    model.id = model.providerId + u'/' + model.apiModelId;
    model.displayName = QStringLiteral("Model %1 %2").arg(QChar(u'A' + i % 26)).arg(i);
    model.vendor = QStringLiteral("Vendor %1").arg(i % 13);
    model.family = QStringLiteral("family-%1").arg(i % 31);
    model.deployment = local ? QStringLiteral("local") : QStringLiteral("cloud");
    model.tags = {QStringLiteral("chat"), QStringLiteral("tag-%1").arg(i % 17)};
    model.sortOrder = i % 50;
    model.summary.en = QStringLiteral("A model for testing the list, number %1.").arg(i);
    model.summary.tr = QStringLiteral("Liste denemesi için model, numara %1.").arg(i);
    model.capabilities.vision = i % 3 == 0;
    model.capabilities.reasoning = i % 4 == 0;
    if (local) {
      VelkAILocalModelFacts facts;
      facts.minRamGb = 8;
      facts.ollamaTag = model.apiModelId;
      model.localFacts = facts;
    }
    document.models.append(model);
  }
  return document;
}

QList<VelkAIDiscoveredLocalModel> discovered() {
  QList<VelkAIDiscoveredLocalModel> found;
  for (int i = 0; i < 40; ++i) {
    // For i = 2 the name is model-20, and ollama/model-20 is in the catalogue; for i = 3 it is
    // model-31, which the catalogue has only under provider-3.
    const QString name = QStringLiteral("model-%1").arg(i * 10 + (i % 2)); // half of them in the catalogue
    found.append({QStringLiteral("ollama/") + name, QStringLiteral("ollama"), name, name, 4'000'000'000, std::nullopt});
  }
  return found;
}

void BM_AIModelRowsTwoThousand(benchmark::State &state) {
  const VelkAIModelCatalogDocument document = twoThousandModels();
  const QList<VelkAIDiscoveredLocalModel> local = discovered();
  // Starts above any real time in seconds, so the first iteration replaces it.
  double best = 1e9;
  qsizetype visible = 0;
  qsizetype rows = 0;
  for (auto _ : state) {
    const double seconds = BenchMeasure::secondsOf([&] {
      const QList<VelkUnifiedModelRowItem> built = VelkUnifiedCatalogBuilder::buildRows(document, local, VelkLanguage::tr);
      rows = built.size();
      visible = std::count_if(built.begin(), built.end(), [](const VelkUnifiedModelRowItem &row) {
        // "Vendor 1" is also the beginning of Vendor 10, 11 and 12, and the search text has blanks
        // and a line break around it.
        return row.matches(VelkAIModelFilterCategory::cloud, QStringLiteral("  Vendor 1\n"));
      });
    });
    best = std::min(best, seconds);
  }
  state.counters["ours_ms"] = best * 1000;
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["visible"] = static_cast<double>(visible);
  state.counters["target_ms"] = kFrameMs;
  // Passing takes less than 8 ms: a best of 10 ms gives 0 although target_ms shows 16.
  state.counters["met"] = best * 1000 < kFrameMs / 2 ? 1 : 0;
}

} // namespace

BENCHMARK(BM_AIModelRowsTwoThousand)->Unit(benchmark::kMillisecond)->Iterations(20);
