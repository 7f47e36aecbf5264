// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkAIUnifiedSettingsUIState.h"

#include "kit/ai/VelkAIModelCatalogStore.h"
#include "kit/aiviews/VelkUnifiedCatalogBuilder.h"
#include "kit/credits/VelkCreditsAccountManager.h"
#include "kit/credits/VelkCreditsAccountStore.h"
#include "kit/credits/VelkCreditsAddresses.h"
#include "kit/credits/VelkCreditsEndpoints.h"
#include "kit/credits/VelkGatewayCatalog.h"

namespace {

// Holds the state behind the AI settings view: the chosen provider, endpoint and model, the
// catalogue rows and the view's own switches. Rows are rebuilt from the catalogue store whenever
// its document or the discovered local models change, and filters are applied to them only on
// reading. User choices go through write(), which reports them outward with configEdited, while
// setConfig() takes in a configuration silently. Setters end in changed, after which the view
// reads the texts, tiles and picks again.
const QString ollamaEndpoint = QStringLiteral("http://127.0.0.1:11434/api/chat");
// Used for a local row whose provider the catalogue does not describe.
const QString lmStudioBase = QStringLiteral("http://127.0.0.1:1234/v1");
// Starts with a slash because the base it follows has had its slashes trimmed.
const QString fallbackChatPath = QStringLiteral("/chat/completions");

// For text the user may have typed; identifiers from the catalogue are only lowered before they
// are compared with it.
QString normalized(const QString &text) { return text.trimmed().toLower(); }

} // namespace

VelkAIUnifiedSettingsUIState::VelkAIUnifiedSettingsUIState(VelkCreditsAccountStore *creditsStore,
                                                           VelkAIModelCatalogStore *catalogStore,
                                                           std::optional<VelkLanguage> languageOverride, QObject *parent)
    : VelkCreditsAccountUIState(creditsStore,
                                {&VelkCreditsAccountStore::isSignedInChanged, &VelkCreditsAccountStore::profileChanged,
                                 &VelkCreditsAccountStore::isRefreshingChanged, &VelkCreditsAccountStore::lastErrorChanged},
                                languageOverride, parent),
      m_catalogStore(catalogStore), m_config(VelkAIConfig::make(VelkAIProvider::quorvaneCredits)) {
  // Both stores are optional. Without a catalogue store nothing is connected and the rows are
  // built from an empty document.
  if (catalogStore) {
    for (auto signal : {&VelkAIModelCatalogStore::documentChanged, &VelkAIModelCatalogStore::discoveredLocalModelsChanged}) {
      connect(catalogStore, signal, this, [this] {
        rebuildRows();
        Q_EMIT changed();
      });
    }
    // The syncing flag does not enter the rows, so a redraw is enough and the rebuild is skipped.
    connect(catalogStore, &VelkAIModelCatalogStore::isSyncingChanged, this, &VelkAIUnifiedSettingsUIState::changed);
  }
  rebuildRows();
}

// Rows are built for one language, so a switch makes the existing ones stale.
void VelkAIUnifiedSettingsUIState::followLanguage() { rebuildRows(); }

// The sole place that fills the rows. It emits rowsChanged but not changed; the catalogue handler
// in the constructor adds that itself, because labels and counts depend on the rows too.
void VelkAIUnifiedSettingsUIState::rebuildRows() {
  const VelkAIModelCatalogDocument document = m_catalogStore ? m_catalogStore->document() : VelkAIModelCatalogDocument();
  const QList<VelkAIDiscoveredLocalModel> local = m_catalogStore ? m_catalogStore->discoveredLocalModels()
                                                                 : QList<VelkAIDiscoveredLocalModel>();
  m_rows = VelkUnifiedCatalogBuilder::buildRows(document, local, language());
  Q_EMIT rowsChanged();
}

// For a configuration that comes from the owner. It does not emit configEdited, so an owner that
// answers that signal by calling back here does not start a loop.
void VelkAIUnifiedSettingsUIState::setConfig(const VelkAIConfig &config) {
  m_config = config;
  Q_EMIT changed();
}

// Every edit made in the view ends here. The member is set before the signals go out, so listeners
// that read the state see the new configuration.
void VelkAIUnifiedSettingsUIState::write(const VelkAIConfig &config) {
  m_config = config;
  Q_EMIT configEdited(m_config);
  Q_EMIT changed();
}

// Only whether a key exists is kept, not the key. saveKey() and clearKey() do not touch this flag,
// so whoever stores the key has to report the new state here.
void VelkAIUnifiedSettingsUIState::setHasSavedAPIKey(bool saved) {
  m_hasSavedAPIKey = saved;
  Q_EMIT changed();
}

// The handlers do the actual storing and report success as a bool, which saveKey() and clearKey()
// turn into feedback.
void VelkAIUnifiedSettingsUIState::setKeyHandlers(SaveKey save, ClearKey clear) {
  m_saveKey = std::move(save);
  m_clearKey = std::move(clear);
  Q_EMIT changed();
}

void VelkAIUnifiedSettingsUIState::setConnectVelkKnowledge(std::function<void()> connect) {
  m_connectVelkKnowledge = std::move(connect);
  Q_EMIT changed();
}

// No rebuild is needed: visibleRows() applies the query each time it is called.
void VelkAIUnifiedSettingsUIState::setSearchQuery(const QString &query) {
  m_searchQuery = query;
  Q_EMIT changed();
}

void VelkAIUnifiedSettingsUIState::setSelectedCategory(VelkAIModelFilterCategory category) {
  m_selectedCategory = category;
  Q_EMIT changed();
}

void VelkAIUnifiedSettingsUIState::setAPIKeyInput(const QString &text) {
  m_apiKeyInput = text;
  Q_EMIT changed();
}

void VelkAIUnifiedSettingsUIState::toggleBudgetEditor() {
  m_showBudgetEditor = !m_showBudgetEditor;
  Q_EMIT changed();
}
void VelkAIUnifiedSettingsUIState::toggleAllModels() {
  m_showAllModels = !m_showAllModels;
  Q_EMIT changed();
}
void VelkAIUnifiedSettingsUIState::toggleOwnKeySection() {
  m_showOwnKeySection = !m_showOwnKeySection;
  Q_EMIT changed();
}
void VelkAIUnifiedSettingsUIState::toggleAdvancedSettings() {
  m_showAdvancedSettings = !m_showAdvancedSettings;
  Q_EMIT changed();
}

QCoro::Task<void> VelkAIUnifiedSettingsUIState::appeared() {
  // The object may be destroyed while the base class's task is suspended. The guard lives in the
  // coroutine frame, so it can still be asked afterwards, and it has to be asked before
  // m_catalogStore, which is a member of that object.
  QPointer<VelkAIUnifiedSettingsUIState> self(this);
  co_await VelkCreditsAccountUIState::appeared();
  if (self && m_catalogStore) {
    QCoro::Task<void> syncing = m_catalogStore->refresh(false, true);
    co_await syncing;
  }
}

// Needs no guard like the one in appeared(), as no member is read after the wait.
QCoro::Task<void> VelkAIUnifiedSettingsUIState::updateModelList() {
  if (m_catalogStore) {
    co_await m_catalogStore->refresh(true, true);
  }
}

void VelkAIUnifiedSettingsUIState::connectVelkKnowledge() {
  if (m_connectVelkKnowledge) {
    m_connectVelkKnowledge();
  }
}

// Keeps the order of the rows. A row has to satisfy the category and the query together.
QList<VelkUnifiedModelRowItem> VelkAIUnifiedSettingsUIState::visibleRows() const {
  QList<VelkUnifiedModelRowItem> visible;
  for (const VelkUnifiedModelRowItem &row : m_rows) {
    if (row.matches(m_selectedCategory, m_searchQuery)) {
      visible.append(row);
    }
  }
  return visible;
}

// The candidates are in order of preference: each is tried against all rows before the next one is
// considered. With "openai/gpt-5-mini" before "google/gemini-2.5-flash", the first wins even if
// the second stands earlier in the catalogue. Either identifier of a row may match, whatever its
// case.
std::optional<VelkUnifiedModelRowItem> VelkAIUnifiedSettingsUIState::lookup(const QStringList &candidates) const {
  for (const QString &candidate : candidates) {
    const QString wanted = candidate.toLower();
    for (const VelkUnifiedModelRowItem &row : m_rows) {
      if (row.id.toLower() == wanted || row.apiModelId.toLower() == wanted) {
        return row;
      }
    }
  }
  return std::nullopt;
}

// Offers up to four suggestions. One is left out when the catalogue has none of its candidates, so
// callers must not rely on a fixed count or position.
QList<VelkQuickPick> VelkAIUnifiedSettingsUIState::quickPicks() const {
  const VelkManagedGatewayModel &router = VelkGatewayCatalog::autoRouter();
  QList<VelkQuickPick> picks;
  // Without a row for the router this falls back to a model that the next pick also prefers, so
  // two picks can carry the same row.
  if (auto row = lookup({VelkGatewayCatalog::rowId(router), router.modelId, QStringLiteral("openai/gpt-5-mini")})) {
    picks.append({t(QStringLiteral("Auto"), QStringLiteral("Otomatik")),
                  t(QStringLiteral("Recommended"), QStringLiteral("Önerilen")), VelkViewTone::success,
                  t(QStringLiteral("Picks fast models for simple tasks and strong models for complex ones."),
                    QStringLiteral("Basit işlerde hızlı, zor işlerde güçlü modeli sizin yerinize kendi seçer.")),
                  *row});
  }
  if (auto row = lookup({QStringLiteral("openai/gpt-5-mini"), QStringLiteral("google/gemini-2.5-flash")})) {
    picks.append({t(QStringLiteral("Fast & Economical"), QStringLiteral("Hızlı & Ekonomik")),
                  t(QStringLiteral("Everyday"), QStringLiteral("Günlük")), VelkViewTone::accentCyan,
                  t(QStringLiteral("Great for summaries, quick answers, and everyday tasks."),
                    QStringLiteral("Özetleme, hızlı yanıtlar ve günlük kullanım için ideal.")),
                  *row});
  }
  if (auto row = lookup({QStringLiteral("anthropic/claude-sonnet-4-5"), QStringLiteral("openai/gpt-5"),
                         QStringLiteral("google/gemini-2.5-pro")})) {
    picks.append({t(QStringLiteral("Most Capable"), QStringLiteral("En Güçlü")),
                  t(QStringLiteral("Detailed"), QStringLiteral("Detaylı")), VelkViewTone::accent,
                  t(QStringLiteral("Best for deep analysis, coding, and complex multi-step work."),
                    QStringLiteral("Detaylı analiz, kodlama ve karmaşık görevler için.")),
                  *row});
  }
  // A model that is already installed comes first, in row order; the named ones below are
  // suggestions for when there is none.
  std::optional<VelkUnifiedModelRowItem> local;
  for (const VelkUnifiedModelRowItem &row : m_rows) {
    if (row.isLocal && row.isInstalledLocally) {
      local = row;
      break;
    }
  }
  if (!local) {
    local = lookup({QStringLiteral("ollama/qwen3:8b"), QStringLiteral("ollama/llama3.2"), QStringLiteral("ollama/gemma3:12b")});
  }
  if (local) {
    // Decides between "ready" and "when Ollama is open", since a row found by name may not be
    // installed yet.
    const bool installed = local->isInstalledLocally;
    picks.append({t(QStringLiteral("Free (Local)"), QStringLiteral("Ücretsiz (Yerel)")),
                  installed ? t(QStringLiteral("Ready on this computer"), QStringLiteral("Bu bilgisayarda hazır"))
                            : t(QStringLiteral("Offline"), QStringLiteral("Çevrimdışı")),
                  VelkViewTone::success,
                  installed ? t(QStringLiteral("Runs right on this computer with zero credits."),
                                QStringLiteral("Kredi harcamadan doğrudan bilgisayarınızda çalışır."))
                            : t(QStringLiteral("Runs free on this computer when Ollama is open."),
                                QStringLiteral("Ollama kuruluysa kredi harcamadan bilgisayarınızda ücretsiz çalışır.")),
                  *local});
  }
  return picks;
}

// Falls back from the matching row's name to the model text as typed, so a hand-entered model
// unknown to the catalogue still shows, and then to a fixed name for an empty model.
QString VelkAIUnifiedSettingsUIState::activeLabel() const {
  for (const VelkUnifiedModelRowItem &row : m_rows) {
    if (isRowSelected(row)) {
      return row.displayName;
    }
  }
  if (!m_config.model.isEmpty()) {
    return m_config.model;
  }
  return QStringLiteral("Quorvane Auto");
}

// Compares three identifiers because applyModelSelection() may have written any of them: the API
// id, the row id or the Ollama tag. The provider is not compared, so several rows can count as
// selected; activeLabel() takes the first.
bool VelkAIUnifiedSettingsUIState::isRowSelected(const VelkUnifiedModelRowItem &row) const {
  const QString model = normalized(m_config.model);
  return model == row.apiModelId.toLower() || model == row.id.toLower() || (row.ollamaTag && model == row.ollamaTag->toLower());
}

// Resolved on every call, not cached, so each selection is written with the address that is
// current at that moment.
QString VelkAIUnifiedSettingsUIState::gatewayEndpoint() {
  return VelkCreditsAccountManager::resolvedGatewayURL(std::nullopt) + QStringLiteral("/v1/ai/chat/completions");
}

std::optional<VelkAIProviderProfile> VelkAIUnifiedSettingsUIState::catalogueProvider(const QString &id) const {
  return m_catalogStore ? m_catalogStore->document().provider(id) : std::nullopt;
}

// Translates a row into provider, endpoint and model. The order of the cases matters: managed rows
// always use the gateway, local rows always stay local, and only the remaining ones depend on the
// provider chosen so far. Each path writes exactly once.
void VelkAIUnifiedSettingsUIState::applyModelSelection(const VelkUnifiedModelRowItem &row) {
  using VelkCreditsAddresses::trimmedSlashes;
  if (row.isQuorvaneManaged) {
    write({VelkAIProvider::quorvaneCredits, gatewayEndpoint(), row.apiModelId});
    return;
  }
  if (row.isLocal) {
    // Ollama has its own provider kind and endpoint, and prefers the row's tag as the model name.
    if (row.providerId.compare(QLatin1String("ollama"), Qt::CaseInsensitive) == 0) {
      write({VelkAIProvider::ollamaLocal, ollamaEndpoint, row.ollamaTag.value_or(row.apiModelId)});
      return;
    }
    const std::optional<VelkAIProviderProfile> provider = catalogueProvider(row.providerId);
    // Other local servers are written as the openAI provider with their own address. Trimming the
    // base avoids a doubled slash: "/v1/" and "/chat/completions" join to "/v1/chat/completions".
    const QString base = trimmedSlashes(provider ? provider->defaultBaseUrl : lmStudioBase);
    write({VelkAIProvider::openAI, base + (provider ? provider->chatPath : fallbackChatPath), row.apiModelId});
    return;
  }
  // Someone using credits stays on the gateway when picking an ordinary cloud model. It is then
  // named by the row id, whereas the direct route below sends the API id.
  if (m_config.provider == VelkAIProvider::quorvaneCredits) {
    write({VelkAIProvider::quorvaneCredits, gatewayEndpoint(), row.id});
    return;
  }
  const std::optional<VelkAIProviderProfile> provider = catalogueProvider(row.providerId);
  // The catalogue's address is used only for a provider whose format is exactly
  // "openai-compatible"; otherwise the openAI default endpoint is written.
  const QString endpoint = provider && provider->apiFormat == QLatin1String("openai-compatible")
                               ? trimmedSlashes(provider->defaultBaseUrl) + provider->chatPath
                               : VelkAIProvider(VelkAIProvider::openAI).defaultEndpoint();
  write({VelkAIProvider::openAI, endpoint, row.apiModelId});
}

// Sets the members directly instead of calling the setters, so that the single write() at the end
// announces the filter, the cleared feedback and the new configuration together.
void VelkAIUnifiedSettingsUIState::selectProvider(VelkAIProvider provider) {
  m_apiKeyFeedback.reset();
  switch (provider.kind()) {
  case VelkAIProvider::openAI:
    m_selectedCategory = VelkAIModelFilterCategory::cloud;
    break;
  case VelkAIProvider::quorvaneCredits:
    m_selectedCategory = VelkAIModelFilterCategory::quorvane;
    break;
  case VelkAIProvider::ollamaLocal:
    // Starts on the installed models if any were discovered; otherwise that filter would have none
    // to offer, and the wider local one is chosen.
    m_selectedCategory = m_catalogStore && !m_catalogStore->discoveredLocalModels().isEmpty()
                             ? VelkAIModelFilterCategory::installed
                             : VelkAIModelFilterCategory::local;
    break;
  }
  // Endpoint and model are replaced by the provider's defaults, so hand-typed values do not
  // survive a switch, not even to the provider already in use.
  write({provider, provider.defaultEndpoint(), provider.defaultModel()});
}

// The key is trimmed before it is passed on, as pasted keys often carry a line end. A blank field
// returns at once, leaving earlier feedback in place and emitting nothing.
void VelkAIUnifiedSettingsUIState::saveKey() {
  const QString key = m_apiKeyInput.trimmed();
  if (key.isEmpty()) {
    return;
  }
  // The keyring may refuse (no Secret Service, a locked collection): only a stored key
  // empties the field and says so.
  if (m_saveKey && m_saveKey(key)) {
    m_apiKeyInput.clear();
    m_apiKeyFeedback = Feedback{t(QStringLiteral("API key saved."), QStringLiteral("API anahtarı kaydedildi.")), false};
  } else {
    m_apiKeyFeedback = Feedback{t(QStringLiteral("The API key could not be saved to the system keyring."),
                                  QStringLiteral("API anahtarı sistem anahtarlığına kaydedilemedi.")),
                                true};
  }
  Q_EMIT changed();
}

// The input field is emptied whether or not the removal succeeds. A missing handler counts as
// success, whereas saveKey() reports a missing one as a failure.
void VelkAIUnifiedSettingsUIState::clearKey() {
  const bool removed = !m_clearKey || m_clearKey();
  m_apiKeyInput.clear();
  m_apiKeyFeedback = removed ? Feedback{t(QStringLiteral("API key removed."), QStringLiteral("API anahtarı silindi.")), false}
                             : Feedback{t(QStringLiteral("The API key could not be removed from the system keyring."),
                                          QStringLiteral("API anahtarı sistem anahtarlığından silinemedi.")),
                                        true};
  Q_EMIT changed();
}

// Stored as typed and announced on every call; provider and model stay as they are.
void VelkAIUnifiedSettingsUIState::editEndpoint(const QString &text) {
  VelkAIConfig next = m_config;
  next.endpointURL = text;
  write(next);
}

// The text is not trimmed here; isRowSelected() does that when it compares, so stray spaces do not
// lose the selection.
void VelkAIUnifiedSettingsUIState::editModel(const QString &text) {
  VelkAIConfig next = m_config;
  next.model = text;
  write(next);
}

// Counts all rows, not those left by the filter, so the number stays put while the user searches.
QString VelkAIUnifiedSettingsUIState::allModelsTitle() const {
  const QString count = QString::number(m_rows.size());
  return t(QStringLiteral("Browse & search all models (") + count + QStringLiteral(" models)"),
           QStringLiteral("Tüm modelleri gör ve ara (") + count + QStringLiteral(" model)"));
}

QString VelkAIUnifiedSettingsUIState::ownKeyTitle() const {
  return t(QStringLiteral("Use my own API key / provider (Optional)"),
           QStringLiteral("Kendi API anahtarımı kullanmak istiyorum (İsteğe bağlı)"));
}

QString VelkAIUnifiedSettingsUIState::advancedTitle() const {
  return t(QStringLiteral("Advanced settings (Catalog sync & manual endpoint)"),
           QStringLiteral("Gelişmiş ayarlar (Katalog güncelleme ve özel uç nokta)"));
}

// The leading "2." continues the "1." of accountTitle(); the two have to be renumbered together,
// in both languages.
QString VelkAIUnifiedSettingsUIState::quickPicksTitle() const {
  return t(QStringLiteral("2. Quick Model Selection"), QStringLiteral("2. Hızlı Model Seçimi"));
}

QString VelkAIUnifiedSettingsUIState::quickPicksHint() const {
  return t(QStringLiteral("Not sure which to pick? Auto selects the best model for each task."),
           QStringLiteral("Emin değilseniz Otomatik seçeneği sizin için en uygun modeli seçer."));
}

QString VelkAIUnifiedSettingsUIState::activeBadgeText() const {
  return t(QStringLiteral("Active"), QStringLiteral("Aktif")) + QStringLiteral(": ") + activeLabel();
}

QString VelkAIUnifiedSettingsUIState::searchPlaceholder() const {
  return t(QStringLiteral("Search models (ChatGPT, Claude, Gemini, free…)"),
           QStringLiteral("Model ara (ChatGPT, Claude, Gemini, ücretsiz…)"));
}

QString VelkAIUnifiedSettingsUIState::noMatchText() const {
  return t(QStringLiteral("No models match this filter."), QStringLiteral("Bu filtreyle eşleşen model bulunamadı."));
}

// Each tile's selected mark is worked out when the list is built, so a list kept across a provider
// change is out of date.
QList<VelkProviderTile> VelkAIUnifiedSettingsUIState::providerTiles() const {
  const auto tile = [this](VelkAIProvider provider, QString title, QString subtitle, const char *symbol) {
    return VelkProviderTile{provider, std::move(title), std::move(subtitle), QLatin1String(symbol),
                            m_config.provider == provider};
  };
  return {tile(VelkAIProvider::quorvaneCredits, t(QStringLiteral("Quorvane Credits"), QStringLiteral("Quorvane Kredisi")),
               VelkCreditsEndpoints::portalHost(), "sparkles"),
          tile(VelkAIProvider::openAI, t(QStringLiteral("Own API Key"), QStringLiteral("Kendi Anahtarım")),
               t(QStringLiteral("OpenAI / Compatible"), QStringLiteral("OpenAI / Uyumlu")), "key.fill"),
          tile(VelkAIProvider::ollamaLocal, t(QStringLiteral("Local Ollama"), QStringLiteral("Yerel Ollama")),
               t(QStringLiteral("Free · Offline"), QStringLiteral("Ücretsiz · Çevrimdışı")), "desktopcomputer")};
}

// Only the credits provider has a hint. A missing account store is treated like a signed-out user
// and gives the invitation to sign in.
std::optional<VelkAIUnifiedSettingsUIState::Hint> VelkAIUnifiedSettingsUIState::gatewayHint() const {
  if (m_config.provider != VelkAIProvider::quorvaneCredits) {
    return std::nullopt;
  }
  if (store() && store()->isSignedIn()) {
    return Hint{t(QStringLiteral("Connected automatically with your Quorvane account."),
                  QStringLiteral("Quorvane hesabınızla otomatik olarak çalışır.")),
                QStringLiteral("checkmark.seal.fill"), VelkViewTone::success};
  }
  return Hint{t(QStringLiteral("Sign in to Quorvane above — no separate API key needed."),
                QStringLiteral("Yukarıdan Quorvane hesabınıza giriş yapın — ayrıca API anahtarı gerekmez.")),
              QStringLiteral("info.circle"), VelkViewTone::accent};
}

// With version "7", 120 rows and 3 discovered models this reads "7 · 120 models · 3 local
// installed". The last number comes from the discovered models, not from the rows marked as
// installed.
QString VelkAIUnifiedSettingsUIState::catalogueLine() const {
  const QString version = m_catalogStore ? m_catalogStore->document().catalogVersion : QString();
  const qsizetype local = m_catalogStore ? m_catalogStore->discoveredLocalModels().size() : 0;
  return version + QStringLiteral(" · ") + QString::number(m_rows.size()) + u' ' +
         t(QStringLiteral("models"), QStringLiteral("model")) + QStringLiteral(" · ") + QString::number(local) + u' ' +
         t(QStringLiteral("local installed"), QStringLiteral("yerel yüklü"));
}

bool VelkAIUnifiedSettingsUIState::isSyncing() const { return m_catalogStore && m_catalogStore->isSyncing(); }

// A single warning or a budget for the current app is enough; without an account store the summary
// stays hidden.
bool VelkAIUnifiedSettingsUIState::showsSpendingSummary() const {
  return store() && (!store()->budgetWarnings().isEmpty() || store()->currentAppBudget());
}

QString VelkAIUnifiedSettingsUIState::accountTitle() const {
  return t(QStringLiteral("1. Quorvane Account (Easiest Way)"), QStringLiteral("1. Quorvane Hesabı (En Kolay Yol)"));
}

QString VelkAIUnifiedSettingsUIState::invitationText() const {
  return t(QStringLiteral("Use all AI models right away with one account — no API keys or technical setup needed."),
           QStringLiteral("API anahtarı veya teknik kurulum gerekmeden tek hesapla tüm AI modellerini hemen kullanın."));
}
