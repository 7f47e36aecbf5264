// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkCreditsAuthUIState.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QVBoxLayout;

// The sign-in block: browser sign-in, device code and connection code, over its state.
class VelkCreditsAuthBlock final : public QWidget {
  Q_OBJECT
public:
  VelkCreditsAuthBlock(VelkCreditsAuthUIState *state, QColor accent, QWidget *parent = nullptr);
  // A block with a fresh state of its own, which goes with it.
  static VelkCreditsAuthBlock *withOwnState(VelkCreditsAccountStore *store, VelkLanguage language, QColor accent,
                                            QWidget *parent);
  VelkCreditsAuthUIState *state() const { return m_state; }
  QLineEdit *tokenField() const { return m_token; }

private:
  void rebuild();

  QPointer<VelkCreditsAuthUIState> m_state;
  QColor m_accent;
  QVBoxLayout *m_layout;
  QVBoxLayout *m_choices;
  QWidget *m_entry;
  QLineEdit *m_token;
};
