// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFStudioSheetPresenter.h"

#include "app/sheets/UDFStudioSheetCatalog.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioViewModel.h"
#include "kit/ui/sheets/VelkSheetHost.h"

#include <QDialog>

UDFStudioSheetPresenter::UDFStudioSheetPresenter(UDFStudioViewModel &viewModel, QWidget *anchor, ContentSource contents)
    : QObject(anchor), m_viewModel(viewModel), m_contents(std::move(contents)), m_host(new VelkSheetHost(anchor)) {
  if (!m_contents) {
    m_contents = [&viewModel](UDFStudioPresentation::Sheet sheet) {
      return UDFStudioSheetCatalog::content(sheet, viewModel.texts());
    };
  }
  connect(&viewModel.presenter(), &UDFStudioPresenter::presentationChanged, this, &UDFStudioSheetPresenter::follow);
  connect(m_host, &VelkSheetHost::closedByUser, this, &UDFStudioSheetPresenter::endPresentationClosedByUser);
  follow();
}

QDialog *UDFStudioSheetPresenter::sheet() const { return m_host->sheet(); }

void UDFStudioSheetPresenter::follow() {
  const UDFStudioPresentation &wanted = m_viewModel.presenter().presentation();
  if (wanted == m_shown && (wanted.sheet == UDFStudioPresentation::Sheet::none || m_host->isPresenting())) {
    return;
  }
  if (wanted.sheet == UDFStudioPresentation::Sheet::none) {
    m_shown = wanted;
    m_host->dismiss();
    return;
  }
  show(wanted);
}

void UDFStudioSheetPresenter::show(const UDFStudioPresentation &presentation) {
  m_shown = presentation;
  UDFStudioSheetContent content = m_contents(presentation.sheet);
  UDFSheetState *state = m_viewModel.presenter().sheetState();
  if (!content.isBuilt() || state == nullptr) {
    // Nothing to show for this sheet: close what an earlier presentation left on screen.
    m_host->dismiss();
    return;
  }
  UDFStudioViewModel &viewModel = m_viewModel;
  m_host->present(
      [build = std::move(content.build), &viewModel, state](QDialog *sheet) { return build(sheet, viewModel, *state); },
      content.title, content.minimumSize);
}

// Only the presentation this sheet was built for ends: when the view model has moved on to
// another one in the meantime, that one stays.
void UDFStudioSheetPresenter::endPresentationClosedByUser() {
  const quint64 generation = m_shown.generation;
  m_shown = {};
  m_viewModel.presenter().dismissPresentation(generation);
}
