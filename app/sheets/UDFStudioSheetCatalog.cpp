// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFStudioSheetCatalog.h"

#include "app/sheets/SettingsSheetUIState.h"
#include "app/sheets/SignSheetUIState.h"
#include "app/sheets/UDFCaseFolderHubSheetView.h"
#include "app/sheets/UDFDiffSheetView.h"
#include "app/sheets/UDFKVKKSheetView.h"
#include "app/sheets/UDFPlaceholderWizardSheetView.h"
#include "app/sheets/UDFSettingsSheetView.h"
#include "app/sheets/UDFSignDocumentSheetView.h"
#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFStudioViewModel.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/ui/glass/VelkProductPalette.h"

#include <QDialog>

namespace {
// The palette the window gives every sheet, and its accent.
constexpr VelkProductPalette kSheetPalette = VelkProductPalette::deepIndigo;
}

UDFStudioSheetContent UDFStudioSheetCatalog::content(UDFStudioPresentation::Sheet sheet, const UDFStudioViewModel &viewModel) {
  using Sheet = UDFStudioPresentation::Sheet;
  [[maybe_unused]] const VelkLanguage language = viewModel.language();
  switch (sheet) {
  case Sheet::settings:
    return {UDFSettingsSheetView::title(viewModel), UDFSettingsSheetView::kMinimumSize,
            [](QDialog *sheet, UDFStudioViewModel &model, UDFSheetState &state) -> QWidget * {
              auto *uiState = new SettingsSheetUIState(model, state.presentation().generation, &state);
              // The language is chosen in this very sheet: its window's title follows at once.
              QObject::connect(&model, &UDFStudioViewModel::languageChanged, sheet,
                               [sheet, &model] { sheet->setWindowTitle(UDFSettingsSheetView::title(model)); });
              return new UDFSettingsSheetView(*uiState, VelkProductPalette::deepIndigo,
                                              VelkProductPalette(VelkProductPalette::deepIndigo).accentColor(), sheet);
            }};
  case Sheet::sign:
    return {UDFSignDocumentSheetView::title(viewModel), UDFSignDocumentSheetView::kMinimumSize,
            [](QDialog *sheet, UDFStudioViewModel &model, UDFSheetState &state) -> QWidget * {
              auto *uiState = new SignSheetUIState(model, state.presentation(), &state);
              auto *view = new UDFSignDocumentSheetView(*uiState,
                                                        VelkProductPalette(VelkProductPalette::deepIndigo).accentColor(), sheet);
              uiState->loadEnvironment();
              return view;
            }};
  case Sheet::kvkk:
    return {viewModel.t(QStringLiteral("KVKK Personal Data Redaction Shield"),
                        QStringLiteral("KVKK Kişisel Veri Anonimleştirme Kalkanı")),
            QSize(UDFKVKKSheetView::kWidth, UDFKVKKSheetView::kHeight),
            [](QDialog *, UDFStudioViewModel &model, UDFSheetState &state) {
              return new UDFKVKKSheetView(model, state, kSheetPalette.accentColor());
            }};
  case Sheet::diff:
    return {viewModel.t(QStringLiteral("Legal Document Redline Comparison"),
                        QStringLiteral("UDF Belge Karşılaştırma (Redline Diff)")),
            QSize(UDFDiffSheetView::kWidth, UDFDiffSheetView::kHeight),
            [](QDialog *, UDFStudioViewModel &model, UDFSheetState &state) {
              return new UDFDiffSheetView(model, state, kSheetPalette.accentColor());
            }};
  case Sheet::caseFolderHub:
    return {velkText(QStringLiteral("Case Folder Hub (.udf)"), QStringLiteral("Dava Klasörü Merkezi (.udf)"), language),
            UDFCaseFolderHubSheetView::kSheetSize, [](QDialog *, UDFStudioViewModel &model, UDFSheetState &state) {
              return new UDFCaseFolderHubSheetView(model, state);
            }};
  case Sheet::placeholderWizard:
    return {
        viewModel.t(QStringLiteral("Fill Template Placeholders"), QStringLiteral("Şablon Alanlarını Doldur (Form Sihirbazı)")),
        QSize(UDFPlaceholderWizardSheetView::kWidth, UDFPlaceholderWizardSheetView::kHeight),
        [](QDialog *, UDFStudioViewModel &model, UDFSheetState &state) {
          return new UDFPlaceholderWizardSheetView(model, state, kSheetPalette, kSheetPalette.accentColor());
        }};
  case Sheet::none:
    return {};
  }
  return {};
}
