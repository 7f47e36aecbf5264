// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkCreditsWalletPopoverUIState.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class VelkAppBudgetEditorBlock;
class VelkAppBudgetSummaryBlock;
class VelkCreditsAuthBlock;

// The wallet behind the credits pill, over its state; it makes its own blocks' states.
class VelkCreditsWalletPopover final : public QWidget {
  Q_OBJECT
public:
  VelkCreditsWalletPopover(VelkCreditsWalletPopoverUIState *state, QColor accent, QWidget *parent = nullptr);
  VelkCreditsWalletPopoverUIState *state() const { return m_state; }
  VelkCreditsAuthBlock *authBlock() const { return m_auth; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void rebuild();

  QPointer<VelkCreditsWalletPopoverUIState> m_state;
  QColor m_accent;
  QVBoxLayout *m_top;
  QVBoxLayout *m_bottom;
  VelkAppBudgetSummaryBlock *m_summary;
  VelkAppBudgetEditorBlock *m_editor;
  VelkCreditsAuthBlock *m_auth;
};
