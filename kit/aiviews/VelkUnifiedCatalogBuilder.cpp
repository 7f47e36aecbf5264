// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkUnifiedCatalogBuilder.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/credits/VelkGatewayCatalog.h"
#include "kit/suite/VelkKernelMemory.h"

#include <QCollator>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <numeric>

namespace VelkUnifiedCatalogBuilder {
namespace {

// Builds the model list from three sources in a fixed order: managed gateway entries, models only
// a local server reported, then catalogue profiles. Each pass appends to `rows` and records
// lower-cased keys in `seen`, so an earlier source wins over a later one with the same key. The
// index of discovered models has to be filled before the catalogue pass, which uses it to mark
// profiles as installed. Sorting comes last and moves the rows out, so a builder serves for one
// list.
constexpr qint64 localOnlyBase = 10;
// The bases are offsets to which a position or sort order is added, and the smaller sum is listed
// first. They do not fence the groups off: an installed model with sort order 90 gets 110 and
// comes after a cloud model with sort order 5, which gets 105.
constexpr qint64 installedBase = 20;
constexpr qint64 cloudBase = 100;
constexpr qint64 localBase = 200;

// A catalogue's sort order is outside data: a sum past the 64-bit range stays at its edge.
qint64 saturatingSum(qint64 a, qint64 b) {
  qint64 sum = 0;
  // A sum can overflow only when both operands have the same sign, so the sign of `b` alone tells
  // which edge was passed.
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  }
  return sum;
}

// Both parts are lower-cased, so ids that differ only in case count as one model: "Ollama" and
// "Llama3" give "ollama:llama3". Lookups must use the same form.
QString key(const QString &providerId, const QString &apiModelId) {
  return providerId.toLower() + QLatin1Char(':') + apiModelId.toLower();
}

// Holds the inputs by reference, and the two hashes point into the discovered list, so both inputs
// must outlive the builder and stay unchanged. buildRows() fills the fields by position, so their
// order matters.
struct Builder {
  const VelkAIModelCatalogDocument &document;
  const QList<VelkAIDiscoveredLocalModel> &discovered;
  VelkLanguage language;
  double memory;
  QSet<QString> seen;
  QHash<QString, const VelkAIDiscoveredLocalModel *> byMatch;
  QHash<QString, const VelkAIDiscoveredLocalModel *> byKey;
  QList<VelkUnifiedModelRowItem> rows;

  void addManaged() {
    for (const VelkManagedGatewayModel &entry : VelkGatewayCatalog::managedModels()) {
      // A catalogue profile of the same model id supplies the figures where there is one; the
      // entry's own fallbacks stand in otherwise. The name, summary, tags and priority come from
      // the entry in both cases.
      const std::optional<VelkAIModelProfile> known = document.model(entry.modelId);
      VelkUnifiedModelRowItem row;
      row.id = VelkGatewayCatalog::rowId(entry);
      row.apiModelId = entry.modelId;
      row.displayName = entry.isAutoRouter ? velkText(entry.nameEn, entry.nameTr, language) : entry.nameEn;
      row.providerId = VelkGatewayCatalog::providerId();
      row.vendor = QStringLiteral("Quorvane");
      row.isQuorvaneManaged = true;
      row.isManagedAutoRouter = entry.isAutoRouter;
      row.contextWindow = known ? known->contextWindow : entry.fallbackContextWindow;
      // The auto router gets no pricing even when the catalogue knows its id; priceTier() gives it
      // a chip of its own before it looks at prices.
      if (known && !entry.isAutoRouter) {
        row.pricing = known->pricing;
      }
      row.ramFit = VelkAIRamFit::cloud;
      row.supportsVision = known ? known->capabilities.vision : entry.fallbackVision;
      row.supportsReasoning = known ? known->capabilities.reasoning : entry.fallbackReasoning;
      row.supportsTools = known ? known->capabilities.toolCalling : true;
      row.summaryText = velkText(entry.summaryEn, entry.summaryTr, language);
      row.tags = entry.tags;
      row.sortPriority = entry.sortPriority;
      // The bare model id is what addCatalogue() tests for profiles of the gateway's own provider,
      // so that a managed model is not listed a second time.
      seen.insert(entry.modelId.toLower());
      seen.insert(row.id.toLower());
      rows.append(std::move(row));
    }
  }

  // Must run before addCatalogue(), since installedFor() looks nowhere else. When two models share
  // a key, the later one replaces the earlier.
  void indexDiscovered() {
    for (const VelkAIDiscoveredLocalModel &model : discovered) {
      if (model.catalogMatch) {
        byMatch.insert(model.catalogMatch->id.toLower(), &model);
      }
      byKey.insert(key(model.providerId, model.apiModelId), &model);
      // The bare id is indexed as well because an Ollama tag in a profile's local facts carries no
      // provider to build a full key from.
      byKey.insert(model.apiModelId.toLower(), &model);
    }
  }

  void addLocalOnly() {
    for (qsizetype i = 0; i < discovered.size(); ++i) {
      const VelkAIDiscoveredLocalModel &model = discovered.at(i);
      // A model matched to a catalogue profile is left to addCatalogue(), which lists it with the
      // profile's details and marks it installed.
      if (model.catalogMatch) {
        continue;
      }
      const QString modelKey = key(model.providerId, model.apiModelId);
      if (seen.contains(modelKey)) {
        continue;
      }
      // Claiming the key makes a model reported twice appear once, and makes addCatalogue() skip a
      // profile with the same provider and model id.
      seen.insert(modelKey);
      const bool ollama = model.providerId == QLatin1String("ollama");
      VelkUnifiedModelRowItem row;
      row.id = model.id;
      row.apiModelId = model.apiModelId;
      row.displayName = model.displayName;
      row.providerId = model.providerId;
      row.vendor = ollama ? QStringLiteral("Ollama") : QStringLiteral("LM Studio");
      row.isLocal = true;
      row.isInstalledLocally = true;
      row.localSizeBytes = model.sizeBytes;
      // No memory requirement is known for such a model, so `minRamGb` stays empty and the memory
      // chip shows the download size if there is one.
      row.ramFit = VelkAIRamFit::comfortable;
      row.supportsTools = true;
      row.summaryText = velkText(
          QStringLiteral("Installed locally on this computer (") + model.providerId + QStringLiteral("). 100% offline."),
          QStringLiteral("Bu bilgisayarda yerel olarak kurulu (") + model.providerId + QStringLiteral("). %100 çevrimdışı."),
          language);
      row.tags = {QStringLiteral("local"), QStringLiteral("installed"), model.providerId};
      // `i` counts skipped models too, so the numbers may have gaps but keep the reported order:
      // the third model in the list gets 12.
      row.sortPriority = saturatingSum(localOnlyBase, i);
      if (ollama) {
        row.ollamaTag = model.apiModelId;
      }
      rows.append(std::move(row));
    }
  }

  // Tries the match made at discovery, then provider and model id, then the Ollama tag.
  // QHash::value() gives a null pointer for an absent key, so a miss moves on to the next attempt,
  // and null at the end means not installed.
  const VelkAIDiscoveredLocalModel *installedFor(const VelkAIModelProfile &model, const QString &modelKey) const {
    if (const auto *found = byMatch.value(model.id.toLower())) {
      return found;
    }
    if (const auto *found = byKey.value(modelKey)) {
      return found;
    }
    if (model.localFacts && model.localFacts->ollamaTag) {
      return byKey.value(model.localFacts->ollamaTag->toLower());
    }
    return nullptr;
  }

  void addCatalogue() {
    const QString gateway = VelkGatewayCatalog::providerId();
    for (const VelkAIModelProfile &model : document.models) {
      const bool managedProvider = model.providerId.compare(gateway, Qt::CaseInsensitive) == 0;
      // The bare id is compared only for the gateway's provider, so another provider's model with
      // the same API id can still have its own row.
      if (managedProvider && seen.contains(model.apiModelId.toLower())) {
        continue;
      }
      const QString modelKey = key(model.providerId, model.apiModelId);
      if (seen.contains(modelKey)) {
        continue;
      }
      seen.insert(modelKey);
      const VelkAIDiscoveredLocalModel *installed = installedFor(model, modelKey);
      const bool local = model.isLocal();
      // Being installed outranks the profile's own kind: with sort order 3 a profile gets 23 when
      // installed, 203 when local but not installed, and 103 otherwise.
      const qint64 base = installed ? installedBase : local ? localBase : cloudBase;
      VelkUnifiedModelRowItem row;
      row.id = model.id;
      row.apiModelId = model.apiModelId;
      row.displayName = model.displayName;
      row.providerId = model.providerId;
      row.vendor = model.vendor;
      row.isQuorvaneManaged = managedProvider;
      row.isLocal = local;
      row.isInstalledLocally = installed != nullptr;
      row.contextWindow = model.contextWindow;
      row.pricing = model.pricing;
      if (model.localFacts) {
        row.minRamGb = model.localFacts->minRamGb;
        row.recommendedRamGb = model.localFacts->recommendedRamGb;
        row.ollamaTag = model.localFacts->ollamaTag;
      }
      if (installed) {
        row.localSizeBytes = installed->sizeBytes;
      }
      row.ramFit = model.ramFit(memory);
      row.supportsVision = model.capabilities.vision;
      row.supportsReasoning = model.capabilities.reasoning;
      row.supportsTools = model.capabilities.toolCalling;
      row.summaryText = model.summary.resolved(language);
      row.tags = model.tags;
      // With the family among the tags, the search in matches() finds a model by it.
      row.tags.append(model.family);
      row.sortPriority = saturatingSum(base, model.sortOrder);
      rows.append(std::move(row));
    }
  }

  // Sorts positions instead of rows, so each name's collation key is computed once and each row is
  // moved once. It leaves `rows` with moved-from items and must be the last call.
  QList<VelkUnifiedModelRowItem> sorted() {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<qsizetype> order(static_cast<size_t>(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    QList<QCollatorSortKey> sortKeys;
    sortKeys.reserve(rows.size());
    for (const VelkUnifiedModelRowItem &row : rows) {
      sortKeys.append(collator.sortKey(row.displayName));
    }
    // The sort is stable, so rows equal in priority and name keep the order in which the passes
    // added them.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
      const VelkUnifiedModelRowItem &left = rows.at(a);
      const VelkUnifiedModelRowItem &right = rows.at(b);
      if (left.sortPriority != right.sortPriority) {
        return left.sortPriority < right.sortPriority;
      }
      return sortKeys.at(a).compare(sortKeys.at(b)) < 0;
    });
    QList<VelkUnifiedModelRowItem> out;
    out.reserve(rows.size());
    for (const qsizetype index : order) {
      out.append(std::move(rows[index]));
    }
    return out;
  }
};

} // namespace

// The divisor is 1024 cubed, so 17179869184 bytes give 16.0; dividing as double keeps the
// fraction.
double hostMemoryGiB() { return static_cast<double>(VelkKernelMemorySources{}.read().physicalTotalBytes) / 1073741824.0; }

QList<VelkUnifiedModelRowItem> buildRows(const VelkAIModelCatalogDocument &document,
                                         const QList<VelkAIDiscoveredLocalModel> &discoveredLocal, VelkLanguage language) {
  return buildRows(document, discoveredLocal, language, hostMemoryGiB());
}

QList<VelkUnifiedModelRowItem> buildRows(const VelkAIModelCatalogDocument &document,
                                         const QList<VelkAIDiscoveredLocalModel> &discoveredLocal, VelkLanguage language,
                                         double hostMemoryGiB) {
  // The four empty braces are `seen`, `byMatch`, `byKey` and `rows`, in the order of declaration.
  Builder builder{document, discoveredLocal, language, hostMemoryGiB, {}, {}, {}, {}};
  builder.addManaged();
  builder.indexDiscovered();
  builder.addLocalOnly();
  builder.addCatalogue();
  return builder.sorted();
}

} // namespace VelkUnifiedCatalogBuilder
