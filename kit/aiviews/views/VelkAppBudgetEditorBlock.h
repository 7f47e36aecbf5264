// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkBudgetEditorUIState.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class VelkGlassButton;
class VelkGlassLabelButton;
namespace VelkAIViewParts {
class DisclosureButton;
class Panel;
}

// The collapsible spending-cap editor over its state object.
class VelkAppBudgetEditorBlock final : public QWidget {
  Q_OBJECT
public:
  VelkAppBudgetEditorBlock(VelkBudgetEditorUIState *state, QWidget *parent = nullptr);
  // A block with a fresh state of its own, which goes with it.
  static VelkAppBudgetEditorBlock *withOwnState(VelkCreditsAccountStore *store, VelkLanguage language, QWidget *parent);
  VelkBudgetEditorUIState *state() const { return m_state; }
  QLineEdit *dailyField() const { return m_daily; }
  QLineEdit *monthlyField() const { return m_monthly; }
  VelkGlassLabelButton *saveButton() const { return m_save; }

private:
  void refresh();

  QPointer<VelkBudgetEditorUIState> m_state;
  VelkAIViewParts::DisclosureButton *m_header;
  VelkAIViewParts::Panel *m_panel;
  QLabel *m_dailyCaption;
  QLabel *m_monthlyCaption;
  QLineEdit *m_daily;
  QLineEdit *m_monthly;
  QLabel *m_message;
  VelkGlassLabelButton *m_save;
  VelkGlassButton *m_remove;
};
