// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioPresentation.h"
#include "app/studio/UDFTargetDocument.h"
#include "core/analysis/UDFKVKKFinding.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

class UDFStudioViewModel;

// What one showing of the KVKK sheet holds: the personal data found in its document (the one
// shown when it came up) and which of it is to be masked. A new one per presentation; the
// selection never survives it.
class KVKKSheetUIState final : public QObject {
  Q_OBJECT
public:
  KVKKSheetUIState(UDFStudioViewModel &viewModel, UDFStudioPresentation presentation, QObject *parent = nullptr);

  const UDFTargetDocument &document() const { return m_document; }
  const std::vector<UDFKVKKFinding> &findings() const { return m_findings; }
  const QSet<QString> &selectedIDs() const { return m_selectedIDs; }
  bool isSelected(const QString &id) const { return m_selectedIDs.contains(id); }
  bool scanned() const { return m_scanned; }

  void setSelected(const QString &id, bool selected);
  // Pulls the page into the document, then scans it; every finding starts selected.
  QCoro::Task<void> scan();
  // Has the view model make the masked copy of the selection, and closes the sheet.
  void createAnonymizedCopy();
  void close();

Q_SIGNALS:
  void findingsChanged();
  void selectionChanged();

private:
  UDFStudioViewModel &m_viewModel;
  UDFStudioPresentation m_presentation;
  UDFTargetDocument m_document;
  std::vector<UDFKVKKFinding> m_findings;
  QSet<QString> m_selectedIDs;
  bool m_scanned = false;
};
