// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/SettingsSheetUIState.h"

#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFStudioViewState.h"

SettingsSheetUIState::SettingsSheetUIState(UDFStudioViewModel &viewModel, quint64 presentationGeneration, QObject *parent)
    : QObject(parent), m_viewModel(viewModel), m_generation(presentationGeneration) {}

void SettingsSheetUIState::setSelectedTab(int tab) {
  if (tab == m_selectedTab) {
    return;
  }
  m_selectedTab = tab;
  Q_EMIT selectedTabChanged();
}

void SettingsSheetUIState::chooseLanguage(VelkLanguage language) { m_viewModel.setLanguage(language); }

void SettingsSheetUIState::setWarnBeforeOverwritingSigned(bool warn) {
  m_viewModel.updateSettings([warn](UDFAppSettings &settings) { settings.confirmBeforeSavingSignedUDF = warn; });
}

void SettingsSheetUIState::setShowInspectorByDefault(bool show) {
  m_viewModel.updateSettings([show](UDFAppSettings &settings) { settings.showInspectorByDefault = show; });
  m_viewModel.viewState().setShowInspector(show);
}

void SettingsSheetUIState::registerAsDefaultApp() { m_viewModel.registerAsDefaultUDFApp(); }

void SettingsSheetUIState::close() { m_viewModel.presenter().dismissPresentation(m_generation); }

QStringList SettingsSheetUIState::commandLineExamples() {
  return {
      QStringLiteral("velkudf inspect dosya.udf --json"),
      QStringLiteral("velkudf verify dosya.udf"),
      QStringLiteral("velkudf sign dilekce.udf --p12 sertifika.p12 --pass-env VELKUDF_P12_PASS -o imzali.udf"),
      QStringLiteral("velkudf kvkk karar.udf --redact -o anonim.udf"),
      QStringLiteral("velkudf diff eski.udf yeni.udf --md"),
      QStringLiteral("velkudf search ./dava_klasoru \"istinaf\""),
      QStringLiteral("velkudf batch-verify ./dava_klasoru --md"),
      QStringLiteral("velkudf batch-export ./dava_klasoru --to pdf -o ./pdfler"),
      QStringLiteral("velkudf scan-to-udf tarama.tif --ocr -o tarama.udf"),
      QStringLiteral("velkudf export dosya.udf --to docx -o cikti.docx"),
      QStringLiteral("velkudf convert dilekce.docx -o dilekce.udf"),
  };
}
