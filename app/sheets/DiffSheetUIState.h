// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioPresentation.h"
#include "app/studio/UDFTargetDocument.h"
#include "core/analysis/UDFDiffReport.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class UDFStudioTexts;
class UDFStudioViewModel;

// What one showing of the comparison sheet holds: its document (the one shown when it came up),
// the last comparison that succeeded, the filter, and the error of the last one that failed.
class DiffSheetUIState final : public QObject {
  Q_OBJECT
public:
  DiffSheetUIState(UDFStudioViewModel &viewModel, UDFStudioPresentation presentation, QObject *parent = nullptr);

  const UDFTargetDocument &document() const { return m_document; }
  // The texts the sheet shows, in the interface's language.
  const UDFStudioTexts &texts() const;
  const std::optional<UDFDiffReport> &report() const { return m_report; }
  bool onlyChanges() const { return m_onlyChanges; }
  const std::optional<QString> &errorMessage() const { return m_errorMessage; }
  // While a chosen file is being read and compared.
  bool isComparing() const { return m_comparing > 0; }

  void setOnlyChanges(bool onlyChanges);
  // Asks for the second file, then compares with it; a cancelled panel changes nothing.
  QCoro::Task<void> chooseComparisonFile();
  // Compares the sheet's document (older, left) with the file at `path` (newer, right). The file
  // is read through the document service, with its size limit, on a worker; the result lands
  // only while this showing of the sheet is on screen.
  QCoro::Task<void> compareWith(QString path);
  // Puts the whole report, as Markdown, on the clipboard and says so.
  void copyReport();
  void close();

Q_SIGNALS:
  void reportChanged();
  void onlyChangesChanged();
  void errorMessageChanged();
  void comparingChanged();

private:
  void showError(const QString &message);

  UDFStudioViewModel &m_viewModel;
  UDFStudioPresentation m_presentation;
  UDFTargetDocument m_document;
  std::optional<UDFDiffReport> m_report;
  bool m_onlyChanges = false;
  std::optional<QString> m_errorMessage;
  int m_comparing = 0;
};
