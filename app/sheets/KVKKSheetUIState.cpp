// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/KVKKSheetUIState.h"

#include "app/studio/UDFDocumentOperations.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioViewModel.h"
#include "core/analysis/UDFKVKKAnonymizer.h"

#include <QPointer>

#include <optional>
#include <utility>

KVKKSheetUIState::KVKKSheetUIState(UDFStudioViewModel &viewModel, UDFStudioPresentation presentation, QObject *parent)
    : QObject(parent), m_viewModel(viewModel), m_presentation(presentation),
      m_document(viewModel, viewModel.texts(), presentation.document) {}

const UDFStudioTexts &KVKKSheetUIState::texts() const { return m_viewModel.texts(); }

void KVKKSheetUIState::setSelected(const QString &id, bool selected) {
  if (selected == m_selectedIDs.contains(id)) {
    return;
  }
  if (selected) {
    m_selectedIDs.insert(id);
  } else {
    m_selectedIDs.remove(id);
  }
  Q_EMIT selectionChanged();
}

QCoro::Task<void> KVKKSheetUIState::scan() {
  QPointer<KVKKSheetUIState> self(this);
  // Typing since the last pull is part of what is scanned; the scan itself runs on a worker.
  QCoro::Task<std::optional<std::vector<UDFKVKKFinding>>> scanning = m_viewModel.documentOperations().scanPersonalData(
      m_document);
  std::optional<std::vector<UDFKVKKFinding>> findings = co_await std::move(scanning);
  if (self == nullptr) {
    co_return;
  }
  if (!findings) {
    // Findings of a document older than the page would mask the wrong words; the window's
    // message says why the sheet went.
    close();
    co_return;
  }
  m_findings = std::move(*findings);
  // The pull has just brought the page into the document; its container is what it was opened with.
  const UDFDocumentTab *scanned = m_document.tab();
  m_leftOut = scanned != nullptr ? UDFKVKKAnonymizer::leftOutEntries(scanned->document()) : std::vector<UDFKVKKLeftOutEntry>{};
  m_selectedIDs.clear();
  for (const UDFKVKKFinding &finding : m_findings) {
    m_selectedIDs.insert(finding.id());
  }
  m_scanned = true;
  Q_EMIT findingsChanged();
  Q_EMIT selectionChanged();
}

void KVKKSheetUIState::createAnonymizedCopy() {
  if (!canCreateCopy()) {
    return;
  }
  m_viewModel.documentOperations().applyKVKKAnonymization(m_document, m_findings, m_selectedIDs);
  close();
}

void KVKKSheetUIState::close() { m_viewModel.presenter().dismissPresentation(m_presentation.generation); }
