// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioPresentation.h"
#include "app/studio/UDFTargetDocument.h"
#include "core/analysis/UDFKVKKFinding.h"
#include "core/analysis/UDFKVKKLeftOutEntry.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

class UDFStudioTexts;
class UDFStudioViewModel;

// What one showing of the KVKK sheet holds: the personal data found in its document (the one
// shown when it came up) and which of it is to be masked. A new one per presentation; the
// selection never survives it.
class KVKKSheetUIState final : public QObject {
  Q_OBJECT
public:
  KVKKSheetUIState(UDFStudioViewModel &viewModel, UDFStudioPresentation presentation, QObject *parent = nullptr);

  const UDFTargetDocument &document() const { return m_document; }
  // The texts the sheet shows, in the interface's language.
  const UDFStudioTexts &texts() const;
  const std::vector<UDFKVKKFinding> &findings() const { return m_findings; }
  // The entries of the document's container that the copy leaves out, as the scan found them.
  const std::vector<UDFKVKKLeftOutEntry> &leftOut() const { return m_leftOut; }
  const QSet<QString> &selectedIDs() const { return m_selectedIDs; }
  // A copy is worth making when it masks a value or leaves out an entry that tells who the
  // document is about.
  bool canCreateCopy() const { return !m_selectedIDs.isEmpty() || !m_leftOut.empty(); }
  bool isSelected(const QString &id) const { return m_selectedIDs.contains(id); }
  bool scanned() const { return m_scanned; }

  void setSelected(const QString &id, bool selected);
  // Pulls the page into the document, then scans it; every finding starts selected.
  QCoro::Task<void> scan();
  // Has the view model make the masked copy of the selection, and closes the sheet; nothing
  // while no copy is worth making.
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
  std::vector<UDFKVKKLeftOutEntry> m_leftOut;
  QSet<QString> m_selectedIDs;
  bool m_scanned = false;
};
