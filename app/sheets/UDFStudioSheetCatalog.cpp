// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFStudioSheetCatalog.h"

#include "app/studio/UDFStudioViewModel.h"

UDFStudioSheetContent UDFStudioSheetCatalog::content(UDFStudioPresentation::Sheet sheet, const UDFStudioViewModel &viewModel) {
  using Sheet = UDFStudioPresentation::Sheet;
  [[maybe_unused]] const VelkLanguage language = viewModel.language();
  switch (sheet) {
  case Sheet::settings:
    return {};
  case Sheet::sign:
    return {};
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
