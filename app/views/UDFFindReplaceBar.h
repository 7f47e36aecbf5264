// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/views/UDFTintedBand.h"

#include <QPointer>

class QLineEdit;
class UDFStudioViewModel;
class VelkGlassButton;
class VelkGlassLabelButton;

// The one-line find and replace strip over the page. Both texts live in the view model, so
// they outlast the bar and the tab; typing sends nothing: the page searches on Return or a
// button. The buttons take no focus, so the page keeps its selection. Opened, the bar takes the
// keyboard into its search field; Escape closes it.
class UDFFindReplaceBar final : public UDFTintedBand {
  Q_OBJECT
public:
  explicit UDFFindReplaceBar(UDFStudioViewModel &viewModel, QWidget *parent = nullptr);

  // Puts the caret in the search field with what it holds selected, and remembers where the
  // keyboard was for returnKeyboard.
  void takeKeyboard();
  // Whether the keyboard is in one of the bar's fields.
  bool hasKeyboard() const;
  // Gives the keyboard back to where takeKeyboard found it, or to `fallback` when that widget is
  // gone or hidden meanwhile (the page replaced by another tab's).
  void returnKeyboard(QWidget *fallback);

  QLineEdit *searchField() const { return m_search; }
  QLineEdit *replacementField() const { return m_replacement; }
  VelkGlassLabelButton *previousButton() const { return m_previous; }
  VelkGlassLabelButton *nextButton() const { return m_next; }
  VelkGlassButton *replaceButton() const { return m_replace; }
  VelkGlassButton *replaceAllButton() const { return m_replaceAll; }
  VelkGlassLabelButton *closeButton() const { return m_close; }

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  void find(bool backwards);
  void showQueries();
  void applyLanguage();

  UDFStudioViewModel &m_viewModel;
  QLineEdit *m_search;
  QLineEdit *m_replacement;
  VelkGlassLabelButton *m_previous;
  VelkGlassLabelButton *m_next;
  VelkGlassButton *m_replace;
  VelkGlassButton *m_replaceAll;
  VelkGlassLabelButton *m_close;
  QPointer<QWidget> m_keyboardWasIn;
};
