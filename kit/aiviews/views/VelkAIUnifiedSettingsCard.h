// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkAIUnifiedSettingsUIState.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QLineEdit;
class QVBoxLayout;
class VelkAppBudgetEditorBlock;
class VelkCreditsAuthBlock;
struct VelkQuickPick;

// The AI settings card: account and credits, quick picks, all models, own key and provider,
// advanced settings. Sections are rebuilt from the state when it says something changed. The
// text fields, the sign-in block and the spending-limits editor are kept across rebuilds:
// each is the card's own child, moved into the section that shows it, so typing keeps its
// place and a closed section never takes one with it. The two blocks are made afresh each time
// they come back on screen.
class VelkAIUnifiedSettingsCard final : public QWidget {
  Q_OBJECT
public:
  VelkAIUnifiedSettingsCard(VelkAIUnifiedSettingsUIState *state, QColor accent, QWidget *parent = nullptr);
  VelkAIUnifiedSettingsUIState *state() const { return m_state; }
  QLineEdit *searchField() const { return m_search; }
  // The search field's clear button, shown while there is a query.
  QAction *clearSearchAction() const { return m_clearSearch; }
  QLineEdit *keyField() const { return m_key; }
  QLineEdit *endpointField() const { return m_endpoint; }
  QLineEdit *modelField() const { return m_model; }
  // The sign-in block while the account section shows it, else none.
  VelkCreditsAuthBlock *authBlock() const { return m_auth; }
  // The spending-limits editor while it is open, else none.
  VelkAppBudgetEditorBlock *budgetEditor() const { return m_editor; }

protected:
  void showEvent(QShowEvent *event) override;

private:
  void rebuild();
  QList<QWidget *> kept() const;
  void buildAccount(QVBoxLayout *into);
  QLayout *accountHeader();
  void buildConnected(QVBoxLayout *content);
  void buildInvitation(QVBoxLayout *content);
  void buildQuickPicks(QVBoxLayout *into);
  QWidget *quickPickTile(const VelkQuickPick &pick);
  void buildAllModels(QVBoxLayout *into);
  QWidget *filterChips();
  QWidget *modelRow(const VelkUnifiedModelRowItem &row);
  void buildOwnKey(QVBoxLayout *into);
  QLayout *providerTiles();
  void buildKeyEntry(QVBoxLayout *content);
  void buildAdvanced(QVBoxLayout *into);

  QPointer<VelkAIUnifiedSettingsUIState> m_state;
  QColor m_accent;
  QVBoxLayout *m_sections;
  QLineEdit *m_search;
  QAction *m_clearSearch;
  QLineEdit *m_key;
  QLineEdit *m_endpoint;
  QLineEdit *m_model;
  VelkCreditsAuthBlock *m_auth = nullptr;
  VelkAppBudgetEditorBlock *m_editor = nullptr;
  bool m_rebuildQueued = false;
};
