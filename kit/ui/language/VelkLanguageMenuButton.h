// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/language/VelkLanguagePickerState.h"

#include <QToolButton>

class QMenu;

// A compact globe button with the language's short code, for headers; its menu offers
// the same choices as the language picker.
class VelkLanguageMenuButton final : public QToolButton {
  Q_OBJECT

public:
  VelkLanguageMenuButton(VelkLanguage language, std::function<void(VelkLanguage)> onSelect, QWidget *parent = nullptr);

  VelkLanguagePickerState *uiState() const { return m_state; }
  QMenu *languageMenu() const { return m_menu; }
  void setLanguage(VelkLanguage language);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void rebuildMenu();

  VelkLanguage m_language;
  std::function<void(VelkLanguage)> m_onSelect;
  VelkLanguagePickerState *m_state;
  QMenu *m_menu;
};
