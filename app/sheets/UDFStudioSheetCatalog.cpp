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
#include "app/studio/UDFStudioTexts.h"
#include "kit/ui/glass/VelkProductPalette.h"

#include <QDialog>

namespace {
// The palette the window gives every sheet, and its accent.
constexpr VelkProductPalette kSheetPalette = VelkProductPalette::deepIndigo;
}

UDFStudioSheetContent UDFStudioSheetCatalog::content(UDFStudioPresentation::Sheet sheet, const UDFStudioTexts &texts) {
  using Sheet = UDFStudioPresentation::Sheet;
  switch (sheet) {
  case Sheet::settings:
    return {UDFSettingsSheetView::title(texts), UDFSettingsSheetView::kMinimumSize,
            [&texts](QDialog *sheet, UDFStudioViewModel &model, UDFSheetState &state) -> QWidget * {
              auto *uiState = new SettingsSheetUIState(model, state.presentation().generation, &state);
              // The language is chosen in this very sheet: its window's title follows at once.
              QObject::connect(&texts, &UDFStudioTexts::languageChanged, sheet,
                               [sheet, &texts] { sheet->setWindowTitle(UDFSettingsSheetView::title(texts)); });
              return new UDFSettingsSheetView(*uiState, VelkProductPalette::deepIndigo,
                                              VelkProductPalette(VelkProductPalette::deepIndigo).accentColor(), sheet);
            }};
  case Sheet::sign:
    return {UDFSignDocumentSheetView::title(texts), UDFSignDocumentSheetView::kMinimumSize,
            [](QDialog *sheet, UDFStudioViewModel &model, UDFSheetState &state) -> QWidget * {
              auto *uiState = new SignSheetUIState(model, state.presentation(), &state);
              auto *view = new UDFSignDocumentSheetView(*uiState,
                                                        VelkProductPalette(VelkProductPalette::deepIndigo).accentColor(), sheet);
              uiState->loadEnvironment();
              return view;
            }};
  case Sheet::kvkk:
    return {texts.t(QStringLiteral("KVKK Personal Data Redaction Shield"),
                    QStringLiteral("KVKK Kişisel Veri Anonimleştirme Kalkanı")),
            QSize(UDFKVKKSheetView::kWidth, UDFKVKKSheetView::kHeight),
            [](QDialog *, UDFStudioViewModel &model, UDFSheetState &state) {
              return new UDFKVKKSheetView(model, state, kSheetPalette.accentColor());
            }};
  case Sheet::diff:
    return {
        texts.t(QStringLiteral("Legal Document Redline Comparison"), QStringLiteral("UDF Belge Karşılaştırma (Redline Diff)")),
        QSize(UDFDiffSheetView::kWidth, UDFDiffSheetView::kHeight),
        [](QDialog *, UDFStudioViewModel &model, UDFSheetState &state) {
          return new UDFDiffSheetView(model, state, kSheetPalette.accentColor());
        }};
  case Sheet::caseFolderHub:
    return {texts.t(QStringLiteral("Case Folder Hub (.udf)"), QStringLiteral("Dava Klasörü Merkezi (.udf)")),
            UDFCaseFolderHubSheetView::kSheetSize, [](QDialog *, UDFStudioViewModel &model, UDFSheetState &state) {
              return new UDFCaseFolderHubSheetView(model, state);
            }};
  case Sheet::placeholderWizard:
    return {texts.t(QStringLiteral("Fill Template Placeholders"), QStringLiteral("Şablon Alanlarını Doldur (Form Sihirbazı)")),
            QSize(UDFPlaceholderWizardSheetView::kWidth, UDFPlaceholderWizardSheetView::kHeight),
            [](QDialog *, UDFStudioViewModel &model, UDFSheetState &state) {
              return new UDFPlaceholderWizardSheetView(model, state, kSheetPalette, kSheetPalette.accentColor());
            }};
  case Sheet::none:
    return {};
  }
  return {};
}
