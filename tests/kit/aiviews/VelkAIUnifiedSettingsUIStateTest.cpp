// SPDX-License-Identifier: LicenseRef-Proprietary
#include "AICardSupport.h"

#include "kit/Localization/VelkLanguageNotifier.h"
#include "kit/aiviews/VelkModelRowChips.h"
#include "kit/credits/VelkGatewayCatalog.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Joins each tile's title and its row's id, as in "Auto=quorvane/quorvane-auto", so a single list
// comparison covers which tiles there are, their order and the row behind each.
QStringList pickedIds(const QList<VelkQuickPick> &picks) {
  QStringList out;
  for (const VelkQuickPick &pick : picks) {
    out.append(pick.title + QLatin1Char('=') + pick.row.id);
  }
  return out;
}

} // namespace

TEST_F(AICardTest, theDefaultConfigurationSelectsTheRoutersRowAndItsTile) {
  card->setConfig(VelkAIConfig::make(VelkAIProvider::quorvaneCredits));
  // The router's row is expected at the head of the list, and other tests here rely on that place
  // too.
  const VelkUnifiedModelRowItem &router = card->rows().first();
  ASSERT_TRUE(router.isManagedAutoRouter);
  EXPECT_TRUE(card->isRowSelected(router));
  EXPECT_EQ(card->activeLabel(), QStringLiteral("Quorvane Auto"));
  const QList<VelkQuickPick> picks = card->quickPicks();
  EXPECT_EQ(
      pickedIds(picks),
      (QStringList{QStringLiteral("Auto=quorvane/quorvane-auto"), QStringLiteral("Fast & Economical=openai/gpt-5-mini"),
                   QStringLiteral("Most Capable=anthropic/claude-sonnet-4-5"), QStringLiteral("Free (Local)=ollama/qwen3:8b")}))
      << "the bundled catalogue fills every tile before any sync";
  // No local model has been discovered yet, so the local tile can only offer one that is not
  // installed. Once one is found the badge reads "Ready on this computer".
  EXPECT_EQ(picks.last().badge, QStringLiteral("Offline"));
  // An empty model falls back to the router's label even though the provider is openAI, while a
  // model no row knows is shown just as it was written.
  card->setConfig({VelkAIProvider::openAI, QString(), QString()});
  EXPECT_EQ(card->activeLabel(), QStringLiteral("Quorvane Auto"));
  card->setConfig({VelkAIProvider::openAI, QString(), QStringLiteral("my-own-model")});
  EXPECT_EQ(card->activeLabel(), QStringLiteral("my-own-model"));
}

TEST_F(AICardTest, applyingARowWritesOneWholeConfiguration) {
  // The first list becomes rows with the "ollama/" prefix, the second rows with "lmstudio/".
  discover({QStringLiteral("qwen3:8b"), QStringLiteral("phi4")}, {QStringLiteral("mistral-7b")});
  const QString gateway = VelkAIUnifiedSettingsUIState::gatewayEndpoint();
  // The provider in force before the click, the row clicked, and the whole configuration that must
  // come out.
  struct Case {
    VelkAIProvider current;
    QString row;
    VelkAIConfig written;
  };
  // The row and the current provider decide together. Quorvane's own rows go to the gateway and
  // lose their prefix. Other cloud rows keep the full id on credits, as with "openai/gpt-5", but
  // otherwise become "gpt-5" on an endpoint for the user's own key. Local rows switch to their
  // local server whatever was chosen before; the LM Studio one does so under the openAI provider
  // with its own endpoint.
  const QList<Case> cases{
      {VelkAIProvider::openAI,
       QStringLiteral("quorvane/quorvane-agent"),
       {VelkAIProvider::quorvaneCredits, gateway, QStringLiteral("quorvane-agent")}},
      {VelkAIProvider::quorvaneCredits,
       QStringLiteral("openai/gpt-5"),
       {VelkAIProvider::quorvaneCredits, gateway, QStringLiteral("openai/gpt-5")}},
      {VelkAIProvider::openAI,
       QStringLiteral("openai/gpt-5"),
       {VelkAIProvider::openAI, QStringLiteral("https://api.openai.com/v1/chat/completions"), QStringLiteral("gpt-5")}},
      {VelkAIProvider::openAI,
       QStringLiteral("google/gemini-2.5-pro"),
       {VelkAIProvider::openAI, QStringLiteral("https://generativelanguage.googleapis.com/v1beta/openai/chat/completions"),
        QStringLiteral("gemini-2.5-pro")}},
      {VelkAIProvider::ollamaLocal,
       QStringLiteral("anthropic/claude-sonnet-4-5"),
       {VelkAIProvider::openAI, VelkAIProvider(VelkAIProvider::openAI).defaultEndpoint(), QStringLiteral("claude-sonnet-4-5")}},
      {VelkAIProvider::openAI,
       QStringLiteral("ollama/qwen3:8b"),
       {VelkAIProvider::ollamaLocal, QStringLiteral("http://127.0.0.1:11434/api/chat"), QStringLiteral("qwen3:8b")}},
      {VelkAIProvider::openAI,
       QStringLiteral("ollama/phi4"),
       {VelkAIProvider::ollamaLocal, QStringLiteral("http://127.0.0.1:11434/api/chat"), QStringLiteral("phi4")}},
      {VelkAIProvider::quorvaneCredits,
       QStringLiteral("lmstudio/mistral-7b"),
       {VelkAIProvider::openAI, QStringLiteral("http://127.0.0.1:1234/v1/chat/completions"), QStringLiteral("mistral-7b")}},
  };
  for (const Case &c : cases) {
    // The placeholder endpoint and model match no case, so a field that the selection failed to
    // write would show up in the comparison.
    card->setConfig({c.current, QStringLiteral("x"), QStringLiteral("y")});
    // Only edits made by the selection itself may count, since exactly one is expected: provider,
    // endpoint and model have to arrive together, not as three changes.
    edits.clear();
    card->applyModelSelection(rowWithId(c.row));
    ASSERT_EQ(edits.size(), 1) << c.row.toStdString();
    EXPECT_EQ(edits.first(), c.written) << c.row.toStdString() << " -> " << edits.first().endpointURL.toStdString();
    EXPECT_TRUE(card->isRowSelected(rowWithId(c.row)));
  }
  // The row is recognised by its model id alone here: the provider is openAI and the endpoint is
  // empty, yet the local row counts as selected.
  card->setConfig({VelkAIProvider::openAI, QString(), QStringLiteral("  QWEN3:8B \n")});
  EXPECT_TRUE(card->isRowSelected(rowWithId(QStringLiteral("ollama/qwen3:8b")))) << "spaces and case do not matter";
  EXPECT_EQ(pickedIds(card->quickPicks()).last(), QStringLiteral("Free (Local)=ollama/phi4"))
      << "an installed local row wins the local tile: phi4 is only on the server, so it sorts first";
  EXPECT_EQ(card->quickPicks().last().badge, QStringLiteral("Ready on this computer"));
}

TEST_F(AICardTest, choosingAProviderResetsTheConfigurationFeedbackAndFilter) {
  card->setKeyHandlers([](const QString &) { return true; }, nullptr);
  card->setAPIKeyInput(QStringLiteral("sk-1"));
  // Saving a key first gives the state some feedback, so that there is something for
  // selectProvider to clear.
  card->saveKey();
  ASSERT_TRUE(card->apiKeyFeedback());
  card->selectProvider(VelkAIProvider::openAI);
  EXPECT_EQ(card->config(), (VelkAIConfig{VelkAIProvider::openAI, VelkAIProvider(VelkAIProvider::openAI).defaultEndpoint(),
                                          QStringLiteral("gpt-4o-mini")}));
  EXPECT_FALSE(card->apiKeyFeedback());
  EXPECT_EQ(card->selectedCategory(), VelkAIModelFilterCategory::cloud);
  card->selectProvider(VelkAIProvider::ollamaLocal);
  // With nothing discovered the filter is the wider local one. After discover below, the same tile
  // leads to the installed filter.
  EXPECT_EQ(card->selectedCategory(), VelkAIModelFilterCategory::local);
  EXPECT_EQ(card->config().model, QStringLiteral("llama3.2"));
  discover({QStringLiteral("llama3.2")});
  // Empties the endpoint by hand, so that choosing the provider already in force has something to
  // restore.
  card->editEndpoint(QString());
  EXPECT_TRUE(card->config().endpointURL.isEmpty()) << "the manual field writes what it holds";
  card->selectProvider(VelkAIProvider::ollamaLocal);
  EXPECT_EQ(card->selectedCategory(), VelkAIModelFilterCategory::installed);
  EXPECT_EQ(card->config().endpointURL, QStringLiteral("http://127.0.0.1:11434/api/chat"))
      << "the same tile again restores the defaults";
  card->selectProvider(VelkAIProvider::quorvaneCredits);
  EXPECT_EQ(card->selectedCategory(), VelkAIModelFilterCategory::quorvane);
  EXPECT_EQ(card->config().model, VelkGatewayCatalog::autoRouter().modelId);
  EXPECT_TRUE(card->isRowSelected(card->rows().first()));
}

TEST_F(AICardTest, theKeyringsAnswerDecidesTheFeedback) {
  QStringList handed;
  // Both handlers answer with this flag, so flipping it later turns the same calls from refused to
  // accepted.
  bool keyringWorks = false;
  card->setKeyHandlers(
      [&](const QString &key) {
        handed.append(key);
        return keyringWorks;
      },
      [&] { return keyringWorks; });
  // Blank input never reaches the handler and leaves no message behind.
  card->setAPIKeyInput(QStringLiteral("   "));
  card->saveKey();
  EXPECT_TRUE(handed.isEmpty());
  EXPECT_FALSE(card->apiKeyFeedback());

  card->setAPIKeyInput(QStringLiteral("  sk-abc\n"));
  card->saveKey();
  // The key is trimmed on its way to the handler, while the input field keeps the raw text after a
  // refusal.
  EXPECT_EQ(handed, QStringList{QStringLiteral("sk-abc")});
  ASSERT_TRUE(card->apiKeyFeedback());
  EXPECT_TRUE(card->apiKeyFeedback()->isError) << "a keyring that refused is not a saved key";
  EXPECT_EQ(card->apiKeyFeedback()->text, QStringLiteral("The API key could not be saved to the system keyring."));
  EXPECT_EQ(card->apiKeyInput(), QStringLiteral("  sk-abc\n")) << "kept for another try";
  card->clearKey();
  EXPECT_TRUE(card->apiKeyFeedback()->isError);

  keyringWorks = true;
  card->setAPIKeyInput(QStringLiteral("sk-abc"));
  card->saveKey();
  EXPECT_EQ(card->apiKeyFeedback(), (VelkAIUnifiedSettingsUIState::Feedback{QStringLiteral("API key saved."), false}));
  EXPECT_TRUE(card->apiKeyInput().isEmpty());
  card->clearKey();
  EXPECT_EQ(card->apiKeyFeedback(), (VelkAIUnifiedSettingsUIState::Feedback{QStringLiteral("API key removed."), false}));
  // With no clear handler set there is nothing that could refuse, so clearing counts as a success
  // and not as an error.
  card->setKeyHandlers([](const QString &) { return true; }, nullptr);
  card->clearKey();
  EXPECT_FALSE(card->apiKeyFeedback()->isError) << "without a clear action the field is still emptied";
}

TEST_F(AICardTest, rowsAreRebuiltOnTheStoresSignalsNotOnReads) {
  // The spy is in place before the reads, so a rebuild caused by a getter would be counted.
  QSignalSpy rebuilt(card.get(), &VelkAIUnifiedSettingsUIState::rowsChanged);
  for (int i = 0; i < 5; ++i) {
    (void)card->rows();
    (void)card->visibleRows();
    (void)card->quickPicks();
  }
  EXPECT_EQ(rebuilt.count(), 0);
  // Taken before the search and the discovery, as the measure for both: the search must leave it
  // alone and the discovery must raise it by one.
  const qsizetype total = card->rows().size();
  card->setSearchQuery(QStringLiteral("gemini"));
  EXPECT_EQ(card->visibleRows().size(), 2);
  EXPECT_EQ(card->allModelsTitle(),
            QStringLiteral("Browse & search all models (") + QString::number(total) + QStringLiteral(" models)"))
      << "the count is of all rows";
  discover({QStringLiteral("phi4")});
  // At least one, because a discovery may announce its changes in more than one signal.
  EXPECT_GE(rebuilt.count(), 1);
  // The bundled catalogue has no phi4, so the discovered model adds a row instead of marking an
  // existing one as installed.
  EXPECT_EQ(card->rows().size(), total + 1);

  const int revision = card->languageRevision();
  // Two switches make the revision rise by two, which is awaited because the notice arrives later.
  // The second one also puts English back for whatever runs next.
  VelkLanguage::setCurrent(VelkLanguage::tr);
  VelkLanguage::setCurrent(VelkLanguage::en);
  ASSERT_TRUE(spinUntil([&] { return card->languageRevision() == revision + 2; }));
  // The language given to the constructor decides the texts, although the current language is
  // English again. It reads the same stores, so its line counts the discovered model as well.
  const VelkAIUnifiedSettingsUIState turkish(store.get(), catalog.get(), VelkLanguage::tr);
  EXPECT_EQ(turkish.rows().first().displayName, QStringLiteral("Quorvane Otomatik"));
  // Drops the part before the first separator and compares the rest, which holds the total and the
  // number installed.
  EXPECT_EQ(turkish.catalogueLine().section(QStringLiteral(" · "), 1),
            QString::number(total + 1) + QStringLiteral(" model · 1 yerel yüklü"));
}

TEST(ModelRowChips, priceMemoryAndCapability) {
  VelkUnifiedModelRowItem row;
  // Replaces only the row's prices on each call and leaves its flags alone, so the results below
  // differ by price alone.
  const auto tier = [&](std::optional<double> input, std::optional<double> output) {
    row.pricing = VelkAIModelPricing{QStringLiteral("USD"), input, output, {}, {}, {}, {}, false};
    return VelkModelRowChips::priceTier(row, VelkLanguage::en).text;
  };
  EXPECT_EQ(tier(std::nullopt, std::nullopt), QStringLiteral("Free"));
  EXPECT_EQ(tier(0, 0), QStringLiteral("Free"));
  // A missing input price counts as zero, but an output price keeps the model from being called
  // free.
  EXPECT_EQ(tier(std::nullopt, 2), QStringLiteral("Very Economical"));
  EXPECT_EQ(tier(0, 0.5), QStringLiteral("Very Economical"));
  // The input price picks the tier, and each limit still belongs to the cheaper side: 0.35 is Very
  // Economical, 1.25 Economical and 4 Standard, while 4.01 is already Premium.
  EXPECT_EQ(tier(0.35, 1), QStringLiteral("Very Economical"));
  EXPECT_EQ(tier(1.25, 1), QStringLiteral("Economical"));
  EXPECT_EQ(tier(4, 1), QStringLiteral("Standard"));
  EXPECT_EQ(tier(4.01, 1), QStringLiteral("Premium"));
  // No price information at all is not the same as a price of zero: the chip then speaks of
  // credits or a key, not of a free model.
  row.pricing.reset();
  EXPECT_EQ(VelkModelRowChips::priceTier(row, VelkLanguage::tr).text, QStringLiteral("Kredi / Anahtar"));
  // The flags pile up on the same row from here on. The router's text replaces the one for a
  // missing price, and being local then wins over being the router.
  row.isManagedAutoRouter = true;
  EXPECT_EQ(VelkModelRowChips::priceTier(row, VelkLanguage::en).text, QStringLiteral("Smart · Economical"));
  row.isLocal = true;
  EXPECT_EQ(VelkModelRowChips::priceTier(row, VelkLanguage::en),
            (VelkModelRowChip{QStringLiteral("Free · Local"), VelkViewTone::success}));

  // A fractional requirement is written as a whole number, 7.5 as "8+", and a tight fit sets the
  // warning tone.
  row.minRamGb = 7.5;
  row.ramFit = VelkAIRamFit::tight;
  EXPECT_EQ(VelkModelRowChips::memory(row), (VelkModelRowChip{QStringLiteral("8+ GB RAM"), VelkViewTone::warning}));
  // Far beyond the range of any integer type, so the number cannot be written by way of one.
  row.minRamGb = 1e300;
  EXPECT_TRUE(VelkModelRowChips::memory(row)->text.endsWith(QStringLiteral("+ GB RAM"))) << "any size is written";
  // Zero counts as no known requirement, so the chip falls back to the file size. Units are
  // binary: 2147483648 bytes are 2.0 GB and 524288000 bytes are 500 MB.
  row.minRamGb = 0;
  row.localSizeBytes = 2147483648;
  EXPECT_EQ(VelkModelRowChips::memory(row)->text, QStringLiteral("2.0 GB"));
  row.localSizeBytes = 524288000;
  EXPECT_EQ(VelkModelRowChips::memory(row)->text, QStringLiteral("500 MB"));
  // With neither a memory need nor a size there is no chip at all, instead of one that says zero.
  row.minRamGb.reset();
  row.localSizeBytes = 0;
  EXPECT_FALSE(VelkModelRowChips::memory(row));

  // Tool support alone earns no chip. It stays set below, so it does not alter the texts for
  // vision and reasoning either.
  row.supportsTools = true;
  EXPECT_FALSE(VelkModelRowChips::capability(row, VelkLanguage::en));
  row.supportsVision = true;
  EXPECT_EQ(VelkModelRowChips::capability(row, VelkLanguage::tr)->text, QStringLiteral("Görsel"));
  row.supportsReasoning = true;
  EXPECT_EQ(VelkModelRowChips::capability(row, VelkLanguage::en),
            (VelkModelRowChip{QStringLiteral("Vision & Deep Thinking"), VelkViewTone::accent}));
}
