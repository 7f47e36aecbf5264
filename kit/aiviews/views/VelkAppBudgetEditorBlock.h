// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkBudgetEditorUIState.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class VelkGlassButton;
namespace VelkAIViewParts {
class DisclosureButton;
class Panel;
}

// The collapsible spending-cap editor over its state object.
class VelkAppBudgetEditorBlock final : public QWidget {
  Q_OBJECT
public:
  VelkAppBudgetEditorBlock(VelkBudgetEditorUIState *state, QWidget *parent = nullptr);
  VelkBudgetEditorUIState *state() const { return m_state; }
  QLineEdit *dailyField() const { return m_daily; }
  QLineEdit *monthlyField() const { return m_monthly; }
  VelkGlassButton *saveButton() const { return m_save; }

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
  VelkGlassButton *m_save;
  VelkGlassButton *m_remove;
};
