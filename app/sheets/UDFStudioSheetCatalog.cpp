// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFStudioSheetCatalog.h"

#include "app/sheets/SettingsSheetUIState.h"
#include "app/sheets/SignSheetUIState.h"
#include "app/sheets/UDFSignDocumentSheetView.h"
#include "app/sheets/UDFSettingsSheetView.h"
#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFStudioViewModel.h"

#include <QDialog>

UDFStudioSheetContent UDFStudioSheetCatalog::content(UDFStudioPresentation::Sheet sheet, const UDFStudioViewModel &viewModel) {
  using Sheet = UDFStudioPresentation::Sheet;
  [[maybe_unused]] const VelkLanguage language = viewModel.language();
  switch (sheet) {
  case Sheet::settings:
    return {UDFSettingsSheetView::title(viewModel), UDFSettingsSheetView::kMinimumSize,
            [](QDialog *sheet, UDFStudioViewModel &model, UDFSheetState &state) -> QWidget * {
              auto *uiState = new SettingsSheetUIState(model, state.presentation().generation, &state);
              return new UDFSettingsSheetView(*uiState, VelkProductPalette::deepIndigo, VelkProductPalette(VelkProductPalette::deepIndigo).accentColor(), sheet);
            }};
  case Sheet::sign:
    return {UDFSignDocumentSheetView::title(viewModel), UDFSignDocumentSheetView::kMinimumSize,
            [](QDialog *sheet, UDFStudioViewModel &model, UDFSheetState &state) -> QWidget * {
              auto *uiState = new SignSheetUIState(model, state.presentation().generation, &state);
              auto *view = new UDFSignDocumentSheetView(*uiState, VelkProductPalette(VelkProductPalette::deepIndigo).accentColor(), sheet);
              uiState->loadEnvironment();
              return view;
            }};
  case Sheet::kvkk:
    return {};
  case Sheet::diff:
    return {};
  case Sheet::caseFolderHub:
    return {};
  case Sheet::placeholderWizard:
    return {};
  case Sheet::none:
    return {};
  }
  return {};
}
