// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFStudioPresenter.h"

#include "app/studio/UDFSheetState.h"

#include <utility>

// Keeps one presentation and its state object in step: both are replaced before
// presentationChanged goes out, so listeners read the new pair. Each showing raises the generation
// and dismissing keeps it: settings shown as 1 and closed, then sign shown as 2, leaves a late
// dismissPresentation(1) without effect. States go through deleteLater, so one whose code is still
// running is not destroyed under it. A waiting folder is used up only by a hub opened without a
// folder of its own.
void UDFStudioPresenter::present(UDFStudioPresentation::Sheet sheet, const QString &initialFolder) {
  if (sheet == UDFStudioPresentation::Sheet::none) {
    dismissPresentation();
    return;
  }
  if (m_sheetState != nullptr) {
    m_sheetState->deleteLater();
  }
  QString hubFolder;
  if (sheet == UDFStudioPresentation::Sheet::caseFolderHub) {
    hubFolder = initialFolder.isEmpty() ? std::exchange(m_pendingCaseFolder, QString()) : initialFolder;
  }
  m_presentation = {sheet, m_presentation.generation + 1, m_shownDocument ? m_shownDocument() : std::nullopt};
  m_sheetState = new UDFSheetState(m_presentation, hubFolder, this);
  Q_EMIT presentationChanged();
}

void UDFStudioPresenter::handOverCaseFolder(const QString &folder) {
  // Stored before present, which is given no folder and so takes this one. A second folder handed
  // over while a sheet is up replaces the first.
  m_pendingCaseFolder = folder;
  if (m_presentation.shows(UDFStudioPresentation::Sheet::none)) {
    present(UDFStudioPresentation::Sheet::caseFolderHub);
  }
}

void UDFStudioPresenter::dismissPresentation() {
  if (m_presentation.sheet == UDFStudioPresentation::Sheet::none) {
    return;
  }
  if (m_sheetState != nullptr) {
    m_sheetState->deleteLater();
  }
  m_sheetState = nullptr;
  // The generation stays counted: the next presentation is a new one.
  m_presentation = {UDFStudioPresentation::Sheet::none, m_presentation.generation, std::nullopt};
  Q_EMIT presentationChanged();
}

void UDFStudioPresenter::dismissPresentation(quint64 generation) {
  if (m_presentation.generation == generation) {
    dismissPresentation();
  }
}
