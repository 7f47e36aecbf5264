// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/sheets/UDFSheetFrame.h"
#include "kit/ui/glass/VelkProductPalette.h"

#include <QColor>
#include <QHash>
#include <QWidget>

class PlaceholderWizardUIState;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;
class UDFSheetState;
class UDFStudioTexts;
class UDFStudioViewModel;
struct UDFPlaceholderField;

// The placeholder wizard: one card per bracketed placeholder of the shown document, each with
// a field (and "Today" for dates), then "Apply to Document". Return in a field presses
// nothing; Escape and the close button close the sheet without changing the document.
class UDFPlaceholderWizardSheetView final : public UDFSheetFrame {
  Q_OBJECT
public:
  static constexpr int kWidth = 580;
  static constexpr int kHeight = 520;

  UDFPlaceholderWizardSheetView(UDFStudioViewModel &viewModel, const UDFSheetState &sheetState, VelkProductPalette palette,
                                const QColor &accent, QWidget *parent = nullptr);

  PlaceholderWizardUIState &uiState() const { return *m_state; }
  // For tests and screenshots.
  QWidget *shownContent() const;
  QWidget *loadingContent() const { return m_loading; }
  QWidget *emptyContent() const { return m_empty; }
  QWidget *formContent() const { return m_form; }
  QWidget *footer() const { return m_footer; }
  QLineEdit *field(const QString &token) const { return m_fields.value(token); }
  QAbstractButton *todayButton(const QString &token) const { return m_todayButtons.value(token); }
  QLabel *fillStatus() const { return m_status; }
  QAbstractButton *cancelButton() const { return m_cancel; }
  QAbstractButton *applyButton() const { return m_apply; }
  QAbstractButton *closeButton() const { return m_close; }
  QList<QWidget *> cards() const;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void showState();
  void buildCards();
  QWidget *makeCard(const UDFPlaceholderField &field);
  void showValue(const QString &token);
  void showStatus();
  void focusFirstField();

  QColor m_accent;
  PlaceholderWizardUIState *m_state;
  const UDFStudioTexts &m_texts;
  QAbstractButton *m_close;
  QStackedWidget *m_content;
  QWidget *m_loading;
  QWidget *m_empty;
  QWidget *m_form;
  QVBoxLayout *m_cardColumn;
  QWidget *m_footer;
  QLabel *m_status;
  QAbstractButton *m_cancel;
  QAbstractButton *m_apply;
  QHash<QString, QLineEdit *> m_fields;
  QHash<QString, QAbstractButton *> m_todayButtons;
};
