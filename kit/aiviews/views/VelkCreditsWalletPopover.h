// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkCreditsWalletPopoverUIState.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLayout;
class QVBoxLayout;
class VelkAppBudgetEditorBlock;
class VelkCreditsAuthBlock;

// The wallet behind the credits pill (or wherever a host shows it), over its state. It is
// rebuilt from the state; its sign-in block and spending-cap editor keep their own state while
// they stay on screen, moved into the rebuilt column, and are made afresh when they come back
// (the sign-in block also when the account signs in or out). Each time it is shown it asks
// for the account when the last sync is stale.
class VelkCreditsWalletPopover final : public QWidget {
  Q_OBJECT
public:
  VelkCreditsWalletPopover(VelkCreditsWalletPopoverUIState *state, QColor accent, QWidget *parent = nullptr);
  VelkCreditsWalletPopoverUIState *state() const { return m_state; }
  VelkCreditsAuthBlock *authBlock() const { return m_auth; }
  // The spending-cap editor while the account is shown, else none.
  VelkAppBudgetEditorBlock *budgetEditor() const { return m_editor; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void rebuild();
  QLayout *header();
  void buildAccount();
  void buildInvitation();
  QWidget *links(bool signedIn);
  void showAuthBlock(bool signedIn);

  QPointer<VelkCreditsWalletPopoverUIState> m_state;
  QColor m_accent;
  QVBoxLayout *m_column;
  VelkCreditsAuthBlock *m_auth = nullptr;
  // Which section the sign-in block was made for.
  bool m_authSignedIn = false;
  VelkAppBudgetEditorBlock *m_editor = nullptr;
};
