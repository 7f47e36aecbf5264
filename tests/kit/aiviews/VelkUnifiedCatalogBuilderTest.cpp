// SPDX-License-Identifier: LicenseRef-Proprietary
#include "AIViewsSupport.h"

#include "kit/aiviews/VelkUnifiedCatalogBuilder.h"
#include "kit/credits/VelkGatewayCatalog.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using VelkUnifiedCatalogBuilder::buildRows;

// Checks how buildRows merges a model catalogue and the locally discovered models into one ordered
// list, and how the rows answer searches and categories. Catalogue, discoveries, language and
// memory size are all passed in, so the results don't depend on the machine running the test.
// Order is compared through the list of ids made here, and single rows are then looked up by id.
// Managed rows come even from empty input, and a catalogue entry for the same model is merged into
// them instead of adding a row.
QStringList ids(const QList<VelkUnifiedModelRowItem> &rows) {
  QStringList out;
  for (const VelkUnifiedModelRowItem &row : rows) {
    out.append(row.id);
  }
  return out;
}

// Returns a reference into the caller's list, so that list must outlive it. A missing id records a
// failure without stopping the test.
const VelkUnifiedModelRowItem &row(const QList<VelkUnifiedModelRowItem> &rows, const QString &id) {
  for (const VelkUnifiedModelRowItem &candidate : rows) {
    if (candidate.id == id) {
      return candidate;
    }
  }
  // Static, so that the reference returned for a missing id stays valid after the call.
  static const VelkUnifiedModelRowItem none;
  ADD_FAILURE() << "no row " << id.toStdString();
  return none;
}

} // namespace

TEST(UnifiedCatalogBuilder, anEmptyCatalogueGivesTheThreeManagedRowsRouterFirst) {
  // With no catalogue and nothing discovered, the managed rows are all that is left.
  const QList<VelkUnifiedModelRowItem> rows = buildRows({}, {}, VelkLanguage::tr, 16);
  ASSERT_EQ(rows.size(), 3);
  const VelkUnifiedModelRowItem &router = rows.first();
  EXPECT_TRUE(router.isManagedAutoRouter);
  EXPECT_EQ(router.id, VelkGatewayCatalog::rowId(VelkGatewayCatalog::autoRouter()));
  EXPECT_EQ(router.displayName, QStringLiteral("Quorvane Otomatik"));
  EXPECT_TRUE(router.summaryText.startsWith(QStringLiteral("Her istemi")));
  for (const VelkUnifiedModelRowItem &managed : rows) {
    EXPECT_TRUE(managed.isQuorvaneManaged);
    EXPECT_EQ(managed.ramFit, VelkAIRamFit::cloud);
    EXPECT_TRUE(managed.supportsTools);
    // Prices come from the catalogue, so without one there are none.
    EXPECT_FALSE(managed.pricing);
  }
  EXPECT_EQ(rows.at(2).contextWindow, 128000);
  EXPECT_FALSE(rows.at(2).supportsReasoning);
}

TEST(UnifiedCatalogBuilder, mergesWithoutDuplicatesAndOrdersByPriorityThenName) {
  VelkAIModelCatalogDocument document;
  // Its id differs from the managed router's, but its API id is the router's in capitals. It is
  // therefore merged into the router row, and its price must not show there.
  VelkAIModelProfile routerPriced = cloudModel(QStringLiteral("x/quorvane-auto"), QStringLiteral("quorvane"), 0);
  routerPriced.apiModelId = QStringLiteral("QUORVANE-AUTO");
  routerPriced.pricing = VelkAIModelPricing{QStringLiteral("USD"), 1, 2, {}, {}, {}, {}, false};
  // The vendor in capitals still counts as managed and the price is kept. Its place follows its
  // sort order, though, 100 + 5, and not the fixed rows at the top.
  VelkAIModelProfile ownManaged = cloudModel(QStringLiteral("quorvane/extra"), QStringLiteral("QUORVANE"), 5);
  ownManaged.pricing = VelkAIModelPricing{QStringLiteral("USD"), 0.1, 0.2, {}, {}, {}, {}, false};
  VelkAIModelProfile qwen = localModel(QStringLiteral("ollama/qwen3:8b"), QStringLiteral("qwen3:8b"), 8, 3);
  VelkAIModelProfile gemma = localModel(QStringLiteral("ollama/gemma3"), QStringLiteral("gemma3:12b"), 12, 2);
  VelkAIModelProfile zeta = cloudModel(QStringLiteral("openai/zeta"), QStringLiteral("openai"), 1);
  zeta.displayName = QStringLiteral("zeta");
  VelkAIModelProfile alpha = cloudModel(QStringLiteral("openai/Alpha"), QStringLiteral("openai"), 1);
  alpha.displayName = QStringLiteral("Alpha");
  // A different id with the same API id in capitals is the same model, so only the first of the
  // two gets a row.
  VelkAIModelProfile alphaAgain = alpha;
  alphaAgain.id = QStringLiteral("openai/alpha-second");
  alphaAgain.apiModelId = QStringLiteral("ALPHA");
  document.models = {routerPriced, ownManaged, zeta, alpha, alphaAgain, qwen, gemma};
  // The first model carries its catalogue profile, so both become one row. The gemma tag comes
  // without one although the catalogue has an entry for it, so it gives two rows: the discovered
  // model and the catalogue entry marked as installed.
  const QList<VelkAIDiscoveredLocalModel> discovered{
      discoveredModel(QStringLiteral("ollama"), QStringLiteral("qwen3:8b"), qwen, 5'000'000'000),
      discoveredModel(QStringLiteral("lmstudio"), QStringLiteral("mistral-7b")),
      discoveredModel(QStringLiteral("ollama"), QStringLiteral("gemma3:12b"), std::nullopt, 8'000'000'000),
  };
  const QList<VelkUnifiedModelRowItem> rows = buildRows(document, discovered, VelkLanguage::en, 16);
  EXPECT_EQ(ids(rows), (QStringList{
                           QStringLiteral("quorvane/quorvane-auto"), QStringLiteral("quorvane/quorvane-agent"),
                           QStringLiteral("quorvane/quorvane-fast"),
                           QStringLiteral("lmstudio/mistral-7b"), // 10 + its position 1
                           QStringLiteral("ollama/gemma3:12b"),   // 10 + 2: no catalogue match
                           QStringLiteral("ollama/gemma3"),       // 20 + 2: installed through its tag
                           QStringLiteral("ollama/qwen3:8b"),     // 20 + 3: installed through its match
                           QStringLiteral("openai/Alpha"),        // 101, before zeta ignoring case
                           QStringLiteral("openai/zeta"),
                           QStringLiteral("quorvane/extra"), // 105
                       }));
  EXPECT_TRUE(row(rows, QStringLiteral("quorvane/extra")).isQuorvaneManaged);
  EXPECT_TRUE(row(rows, QStringLiteral("quorvane/extra")).pricing);
  EXPECT_FALSE(rows.first().pricing) << "the router never shows a price";
  const VelkUnifiedModelRowItem &lmStudio = row(rows, QStringLiteral("lmstudio/mistral-7b"));
  EXPECT_EQ(lmStudio.vendor, QStringLiteral("LM Studio"));
  // The tag belongs to models found through Ollama; the row from LM Studio has none.
  EXPECT_FALSE(lmStudio.ollamaTag);
  EXPECT_EQ(lmStudio.summaryText, QStringLiteral("Installed locally on this computer (lmstudio). 100% offline."));
  EXPECT_EQ(row(rows, QStringLiteral("ollama/gemma3:12b")).ollamaTag, QStringLiteral("gemma3:12b"));
  const VelkUnifiedModelRowItem &installed = row(rows, QStringLiteral("ollama/qwen3:8b"));
  EXPECT_TRUE(installed.isInstalledLocally);
  // The size on disk comes from the discovery.
  EXPECT_EQ(installed.localSizeBytes, 5'000'000'000);
  EXPECT_EQ(installed.ramFit, VelkAIRamFit::comfortable) << "8 GB minimum, 12 recommended, 16 here";
  // Memory at or above the recommended amount is comfortable; 16 lies between the minimum of 12
  // and the recommended 18, so it is tight.
  EXPECT_EQ(row(rows, QStringLiteral("ollama/gemma3")).ramFit, VelkAIRamFit::tight) << "12 minimum, 18 recommended";
  EXPECT_TRUE(row(rows, QStringLiteral("openai/zeta")).tags.contains(QStringLiteral("family")));
}

TEST(UnifiedCatalogBuilder, hugeSortOrdersSaturateAndMemoryDecidesTheFit) {
  VelkAIModelCatalogDocument document;
  // Cloud rows add 100 to their sort order. On the largest value that sum would overflow, so it
  // stays at the maximum; on the smallest it fits, and the row even goes ahead of the managed
  // ones.
  document.models = {cloudModel(QStringLiteral("openai/last"), QStringLiteral("openai"), std::numeric_limits<qint64>::max()),
                     cloudModel(QStringLiteral("openai/first"), QStringLiteral("openai"), std::numeric_limits<qint64>::min()),
                     localModel(QStringLiteral("ollama/big"), QStringLiteral("big"), 64)};
  const QList<VelkUnifiedModelRowItem> rows = buildRows(document, {}, VelkLanguage::en, 8);
  EXPECT_EQ(rows.first().id, QStringLiteral("openai/first"));
  EXPECT_EQ(rows.first().sortPriority, std::numeric_limits<qint64>::min() + 100);
  EXPECT_EQ(rows.last().id, QStringLiteral("openai/last"));
  EXPECT_EQ(rows.last().sortPriority, std::numeric_limits<qint64>::max());
  // 64 GB are needed and 8 were passed to buildRows.
  EXPECT_EQ(row(rows, QStringLiteral("ollama/big")).ramFit, VelkAIRamFit::exceeds);
  // This value comes from the real machine, so only its sign can be checked.
  EXPECT_GT(VelkUnifiedCatalogBuilder::hostMemoryGiB(), 0) << "the kernel's MemTotal";
}

TEST(UnifiedCatalogBuilder, searchAndCategories) {
  VelkAIModelCatalogDocument document;
  VelkAIModelProfile gpt = cloudModel(QStringLiteral("openai/gpt-5"));
  gpt.displayName = QStringLiteral("GPT-5");
  gpt.capabilities.reasoning = true;
  VelkAIModelProfile onlyCatalogue = localModel(QStringLiteral("ollama/llama3.2"), QStringLiteral("llama3.2"), 4);
  document.models = {gpt, onlyCatalogue};
  // One model is discovered but not in the catalogue and one is in the catalogue but not
  // discovered, which lets the checks tell installed from merely local.
  const QList<VelkUnifiedModelRowItem> rows = buildRows(
      document, {discoveredModel(QStringLiteral("ollama"), QStringLiteral("phi4"))}, VelkLanguage::en, 16);
  // Keeps the order of the rows, so the expected lists below check the order as well as the
  // matches.
  const auto matching = [&rows](VelkAIModelFilterCategory category, const QString &query) {
    QStringList out;
    for (const VelkUnifiedModelRowItem &candidate : rows) {
      if (candidate.matches(category, query)) {
        out.append(candidate.id);
      }
    }
    return out;
  };
  using C = VelkAIModelFilterCategory;
  // The query is trimmed and compared without regard to case.
  EXPECT_EQ(matching(C::all, QStringLiteral("  GPT\n")), QStringList{QStringLiteral("openai/gpt-5")});
  EXPECT_EQ(matching(C::all, QStringLiteral("ollama")),
            (QStringList{QStringLiteral("ollama/phi4"), QStringLiteral("ollama/llama3.2")}));
  EXPECT_EQ(matching(C::installed, QString()), QStringList{QStringLiteral("ollama/phi4")})
      << "catalogue-only local rows are not installed";
  // A blank query filters nothing, so both local rows remain, installed or not.
  EXPECT_EQ(matching(C::local, QStringLiteral("   ")).size(), 2);
  EXPECT_EQ(matching(C::quorvane, QString()).size(), 3);
  EXPECT_EQ(matching(C::cloud, QStringLiteral("router")), QStringList{QStringLiteral("quorvane/quorvane-auto")})
      << "tags are searched";
  // Category and query must both hold: the model matches "gpt" in both calls, but only its
  // reasoning capability was set.
  EXPECT_EQ(matching(C::reasoning, QStringLiteral("gpt")), QStringList{QStringLiteral("openai/gpt-5")});
  EXPECT_EQ(matching(C::vision, QStringLiteral("gpt")), QStringList());
  EXPECT_EQ(VelkAIModelFilterCategories::fromRawValue(QStringLiteral("installed")), C::installed);
  // Raw values are matched exactly, so a capital letter gives no category.
  EXPECT_FALSE(VelkAIModelFilterCategories::fromRawValue(QStringLiteral("Installed")));
  EXPECT_EQ(VelkAIModelFilterCategories::title(C::quorvane, VelkLanguage::tr), QStringLiteral("Quorvane"));
  EXPECT_EQ(VelkAIModelFilterCategories::title(C::installed, VelkLanguage::tr), QStringLiteral("Yüklü"));
}
