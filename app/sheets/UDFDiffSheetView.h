// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/sheets/UDFSheetFrame.h"
#include <QColor>
#include <QWidget>

class DiffSheetUIState;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QListView;
class QStackedWidget;
class UDFDiffLineListModel;
class UDFSheetState;
class UDFStudioTexts;
class UDFStudioViewModel;

// The comparison sheet: the shown document against a second .udf file, line by line, as a
// list of unchanged, added and removed lines (rows can be selected and copied), with the
// counts, an only-differences filter and the Markdown report for the clipboard.
class UDFDiffSheetView final : public UDFSheetFrame {
  Q_OBJECT
public:
  static constexpr int kWidth = 760;
  static constexpr int kHeight = 540;

  UDFDiffSheetView(UDFStudioViewModel &viewModel, const UDFSheetState &sheetState, const QColor &accent,
                   QWidget *parent = nullptr);

  DiffSheetUIState &uiState() const { return *m_state; }
  // For tests and screenshots.
  QWidget *shownContent() const;
  QWidget *promptContent() const { return m_prompt; }
  QWidget *reportContent() const { return m_reportArea; }
  QLabel *promptText() const { return m_promptText; }
  QLabel *errorText() const { return m_error; }
  // The failure of a comparison made while a report is shown, over that report.
  QWidget *reportErrorStrip() const { return m_reportErrorStrip; }
  QLabel *reportErrorText() const { return m_reportError; }
  // Which files the report shown compares.
  QLabel *comparedFiles() const { return m_comparedFiles; }
  QLabel *addedCount() const { return m_added; }
  QLabel *removedCount() const { return m_removed; }
  QLabel *unchangedCount() const { return m_unchanged; }
  QCheckBox *onlyDifferences() const { return m_onlyDifferences; }
  QAbstractButton *chooseButton() const { return m_choose; }
  QAbstractButton *copyButton() const { return m_copy; }
  QAbstractButton *closeButton() const { return m_close; }
  QListView *lineList() const { return m_lines; }
  QLabel *identicalText() const { return m_identical; }
  const UDFDiffLineListModel &lineModel() const { return *m_model; }

private:
  void showReport();
  void showError();
  void showLines();
  void copySelectedLines();

  QColor m_accent;
  DiffSheetUIState *m_state;
  const UDFStudioTexts &m_texts;
  UDFDiffLineListModel *m_model;
  QAbstractButton *m_choose;
  QAbstractButton *m_close;
  QStackedWidget *m_content;
  QWidget *m_prompt;
  QLabel *m_promptText;
  QLabel *m_error;
  QWidget *m_reportArea;
  QWidget *m_reportErrorStrip;
  QLabel *m_reportError = nullptr;
  QLabel *m_comparedFiles;
  QLabel *m_added;
  QLabel *m_removed;
  QLabel *m_unchanged;
  QCheckBox *m_onlyDifferences;
  QAbstractButton *m_copy;
  QStackedWidget *m_listOrIdentical;
  QListView *m_lines;
  QLabel *m_identical;
};
