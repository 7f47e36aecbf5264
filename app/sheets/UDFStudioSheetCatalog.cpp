// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFStudioSheetCatalog.h"

#include "app/sheets/UDFCaseFolderHubSheetView.h"
#include "app/studio/UDFStudioViewModel.h"
#include "kit/Localization/VelkLocalizationStore.h"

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
    return {velkText(QStringLiteral("Case Folder Hub (.udf)"), QStringLiteral("Dava Klasörü Merkezi (.udf)"), language),
            UDFCaseFolderHubSheetView::kSheetSize,
            [](QDialog *, UDFStudioViewModel &model, UDFSheetState &state) { return new UDFCaseFolderHubSheetView(model, state); }};
  case Sheet::placeholderWizard:
    return {};
  case Sheet::none:
    return {};
  }
  return {};
}
