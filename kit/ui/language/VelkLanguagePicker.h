// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/language/VelkLanguagePickerState.h"

#include <QWidget>

class QComboBox;
class QLabel;

// A drop-down of the interface languages with "System Language" first, for forms.
class VelkLanguagePicker final : public QWidget {
  Q_OBJECT

public:
  // An empty title becomes "Language" in `language`. Without the title the drop-down is
  // between 190 and 260 points wide.
  VelkLanguagePicker(const QString &title, VelkLanguage language, bool showTitle, std::function<void(VelkLanguage)> onSelect,
                     QWidget *parent = nullptr);

  VelkLanguagePickerState *uiState() const { return m_state; }
  QComboBox *comboBox() const { return m_combo; }
  QString title() const { return m_title; }
  // The language the caller applies now; it names the entries and is the explicit choice.
  void setLanguage(VelkLanguage language);

protected:
  void showEvent(QShowEvent *event) override;

private:
  void rebuild();
  void choose(int index);

  QString m_title;
  VelkLanguage m_language;
  std::function<void(VelkLanguage)> m_onSelect;
  VelkLanguagePickerState *m_state;
  QLabel *m_label = nullptr;
  QComboBox *m_combo;
};
