// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIConfig.h"
#include "kit/ai/VelkAIModelCatalogStore.h"
#include "kit/ai/VelkAIProviderProfile.h"
#include "kit/aiviews/VelkAIModelFilterCategory.h"
#include "kit/aiviews/VelkCreditsAccountUIState.h"
#include "kit/aiviews/VelkProviderTile.h"
#include "kit/aiviews/VelkQuickPick.h"
#include "kit/aiviews/VelkUnifiedModelRowItem.h"
#include "kit/aiviews/VelkViewTone.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

// Everything the AI settings card decides: its rows (rebuilt when the catalogue or the language
// changes, not on every draw), filters, quick picks, selection, the configuration it writes,
// the key the host stores, and the texts of its sections. The host owns the configuration and
// the key: it pushes them in with `setConfig`/`setHasSavedAPIKey` and hears `configEdited`.
class VelkAIUnifiedSettingsUIState final : public VelkCreditsAccountUIState {
  Q_OBJECT
public:
  // Each answers whether the keyring did what was asked.
  using SaveKey = std::function<bool(const QString &)>;
  using ClearKey = std::function<bool()>;

  struct Feedback {
    QString text;
    bool isError = false;
    bool operator==(const Feedback &) const = default;
  };
  struct Hint {
    QString text;
    QString symbol;
    VelkViewTone tone = VelkViewTone::accent;
    bool operator==(const Hint &) const = default;
  };

  VelkAIUnifiedSettingsUIState(VelkCreditsAccountStore *creditsStore, VelkAIModelCatalogStore *catalogStore,
                               std::optional<VelkLanguage> languageOverride = std::nullopt, QObject *parent = nullptr);

  VelkAIModelCatalogStore *catalogStore() const { return m_catalogStore; }

  // The host's side.
  const VelkAIConfig &config() const { return m_config; }
  void setConfig(const VelkAIConfig &config);
  bool hasSavedAPIKey() const { return m_hasSavedAPIKey; }
  void setHasSavedAPIKey(bool saved);
  void setKeyHandlers(SaveKey save, ClearKey clear);
  bool hasClearKey() const { return static_cast<bool>(m_clearKey); }
  void setConnectVelkKnowledge(std::function<void()> connect);
  bool hasConnectVelkKnowledge() const { return static_cast<bool>(m_connectVelkKnowledge); }

  // The card's own state.
  const QString &searchQuery() const { return m_searchQuery; }
  void setSearchQuery(const QString &query);
  VelkAIModelFilterCategory selectedCategory() const { return m_selectedCategory; }
  void setSelectedCategory(VelkAIModelFilterCategory category);
  const QString &apiKeyInput() const { return m_apiKeyInput; }
  void setAPIKeyInput(const QString &text);
  const std::optional<Feedback> &apiKeyFeedback() const { return m_apiKeyFeedback; }
  bool showBudgetEditor() const { return m_showBudgetEditor; }
  bool showAllModels() const { return m_showAllModels; }
  bool showOwnKeySection() const { return m_showOwnKeySection; }
  bool showAdvancedSettings() const { return m_showAdvancedSettings; }
  void toggleBudgetEditor();
  void toggleAllModels();
  void toggleOwnKeySection();
  void toggleAdvancedSettings();

  // Coming on screen: the account when stale, then the catalogue by its time to live.
  QCoro::Task<void> appeared() override;
  QCoro::Task<void> updateModelList();
  void connectVelkKnowledge();

  // Rows and selection.
  const QList<VelkUnifiedModelRowItem> &rows() const { return m_rows; }
  QList<VelkUnifiedModelRowItem> visibleRows() const;
  QList<VelkQuickPick> quickPicks() const;
  QString activeLabel() const;
  bool isRowSelected(const VelkUnifiedModelRowItem &row) const;
  void applyModelSelection(const VelkUnifiedModelRowItem &row);
  void selectProvider(VelkAIProvider provider);
  void saveKey();
  void clearKey();
  // Every edit of the manual fields goes straight into the configuration.
  void editEndpoint(const QString &text);
  void editModel(const QString &text);

  // Texts and what the sections show.
  QString allModelsTitle() const;
  QString ownKeyTitle() const;
  QString advancedTitle() const;
  QString quickPicksTitle() const;
  QString quickPicksHint() const;
  QString activeBadgeText() const;
  QString searchPlaceholder() const;
  QString noMatchText() const;
  QList<VelkProviderTile> providerTiles() const;
  std::optional<Hint> gatewayHint() const;
  QString catalogueLine() const;
  bool isSyncing() const;

  // The account section.
  bool showsSpendingSummary() const;
  QString accountTitle() const;
  QString invitationText() const;

  static QString gatewayEndpoint();

Q_SIGNALS:
  void rowsChanged();
  // The card wrote a new configuration; the host decides what to keep.
  void configEdited(const VelkAIConfig &config);

protected:
  void followLanguage() override;

private:
  void rebuildRows();
  void write(const VelkAIConfig &config);
  std::optional<VelkUnifiedModelRowItem> lookup(const QStringList &candidates) const;
  std::optional<VelkAIProviderProfile> catalogueProvider(const QString &id) const;

  QPointer<VelkAIModelCatalogStore> m_catalogStore;
  VelkAIConfig m_config;
  bool m_hasSavedAPIKey = false;
  SaveKey m_saveKey;
  ClearKey m_clearKey;
  std::function<void()> m_connectVelkKnowledge;
  QList<VelkUnifiedModelRowItem> m_rows;
  QString m_searchQuery;
  VelkAIModelFilterCategory m_selectedCategory = VelkAIModelFilterCategory::all;
  QString m_apiKeyInput;
  std::optional<Feedback> m_apiKeyFeedback;
  bool m_showBudgetEditor = false;
  bool m_showAllModels = false;
  bool m_showOwnKeySection = false;
  bool m_showAdvancedSettings = false;
};
