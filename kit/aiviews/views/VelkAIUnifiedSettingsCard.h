// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkAIUnifiedSettingsUIState.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QVBoxLayout;
class VelkAppBudgetEditorBlock;
class VelkCreditsAuthBlock;

// The AI settings card: account and credits, quick picks, all models, own key and provider,
// advanced settings. Sections are rebuilt from the state when it says something changed; the
// text fields stay, so typing keeps its place.
class VelkAIUnifiedSettingsCard final : public QWidget {
  Q_OBJECT
public:
  VelkAIUnifiedSettingsCard(VelkAIUnifiedSettingsUIState *state, QColor accent, QWidget *parent = nullptr);
  VelkAIUnifiedSettingsUIState *state() const { return m_state; }
  QLineEdit *searchField() const { return m_search; }
  QLineEdit *keyField() const { return m_key; }
  QLineEdit *endpointField() const { return m_endpoint; }
  QLineEdit *modelField() const { return m_model; }
  VelkCreditsAuthBlock *authBlock() const { return m_auth; }

protected:
  void showEvent(QShowEvent *event) override;

private:
  void rebuild();
  void buildAccount(QVBoxLayout *into);
  void buildQuickPicks(QVBoxLayout *into);
  void buildAllModels(QVBoxLayout *into);
  void buildOwnKey(QVBoxLayout *into);
  void buildAdvanced(QVBoxLayout *into);
  QWidget *modelRow(const VelkUnifiedModelRowItem &row);

  QPointer<VelkAIUnifiedSettingsUIState> m_state;
  QColor m_accent;
  QVBoxLayout *m_sections;
  QLineEdit *m_search;
  QLineEdit *m_key;
  QLineEdit *m_endpoint;
  QLineEdit *m_model;
  VelkCreditsAuthBlock *m_auth;
  VelkAppBudgetEditorBlock *m_editor;
  bool m_rebuildQueued = false;
};
