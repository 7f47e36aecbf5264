// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/views/UDFTintedBand.h"

class QLineEdit;
class UDFStudioViewModel;
class VelkGlassButton;
class VelkGlassLabelButton;

// The one-line find and replace strip over the page. Both texts live in the view model, so
// they outlast the bar and the tab; typing sends nothing: the page searches on Return or a
// button. The buttons take no focus, so the page keeps its selection.
class UDFFindReplaceBar final : public UDFTintedBand {
  Q_OBJECT
public:
  explicit UDFFindReplaceBar(UDFStudioViewModel &viewModel, QWidget *parent = nullptr);

  QLineEdit *searchField() const { return m_search; }
  QLineEdit *replacementField() const { return m_replacement; }
  VelkGlassLabelButton *previousButton() const { return m_previous; }
  VelkGlassLabelButton *nextButton() const { return m_next; }
  VelkGlassButton *replaceButton() const { return m_replace; }
  VelkGlassButton *replaceAllButton() const { return m_replaceAll; }
  VelkGlassLabelButton *closeButton() const { return m_close; }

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
};
