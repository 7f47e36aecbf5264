// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/studio/StudioTestSupport.h"

#include "app/sheets/DiffSheetUIState.h"
#include "app/sheets/KVKKSheetUIState.h"
#include "app/sheets/PlaceholderWizardUIState.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioPresenter.h"
#include "core/analysis/UDFKVKKFinding.h"
#include "core/format/UDFDocumentService.h"
#include "core/templates/UDFTemplateLibrary.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kUnreadable = QStringLiteral("The editor page could not be read; nothing was changed.");

// What a sheet shows of the document once it has read it.
struct SheetReading {
  const char *name;
  UDFStudioPresentation::Sheet sheet;
  // Reads the shown tab's document as the sheet does when it opens; what it found, as text.
  std::function<QString(StudioFixture &)> read;
  // What the sheet finds only in the words typed on the page.
  QString foundInTyping;
};

QString comparisonFile(StudioFixture &f) {
  UDFDocument other = UDFTemplateLibrary::makeBlankA4();
  const QString path = f.path(QStringLiteral("other.udf"));
  EXPECT_TRUE(UDFDocumentService::save(other, path).ok());
  return path;
}

std::vector<SheetReading> sheetReadings() {
  return {
      {"KVKK", UDFStudioPresentation::Sheet::kvkk,
       [](StudioFixture &f) {
         KVKKSheetUIState state(*f.model, f.model->presenter().presentation());
         finish(state.scan());
         QStringList values;
         for (const UDFKVKKFinding &finding : state.findings()) {
           values << finding.id();
         }
         return values.join(QLatin1Char('|'));
       },
       QStringLiteral("email::ayse.yilmaz@example.com")},
      {"placeholders", UDFStudioPresentation::Sheet::placeholderWizard,
       [](StudioFixture &f) {
         PlaceholderWizardUIState state(*f.model, f.model->presenter().presentation());
         finish(state.load());
         QStringList tokens;
         for (const auto &field : state.fields()) {
           tokens << field.token;
         }
         return tokens.join(QLatin1Char('|'));
       },
       QStringLiteral("[Dosya No]")},
      {"comparison", UDFStudioPresentation::Sheet::diff,
       [](StudioFixture &f) {
         DiffSheetUIState state(*f.model, f.model->presenter().presentation());
         finish(state.compareWith(comparisonFile(f)));
         return state.report() ? state.report()->markdownSummary() : QString();
       },
       // The typed line, on the left only: removed in the comparison with a blank document.
       QStringLiteral("\n- Yeni [Dosya No] ayse.yilmaz@example.com\n")},
  };
}

}

// Words typed since the last pull are what a sheet reads; when the page cannot be read, the sheet
// reads nothing older in their place and the window says why.
TEST(UDFSheetPull, SheetsReadWhatThePageShowsOrNothing) {
  const QString typed = QStringLiteral("Yeni [Dosya No] ayse.yilmaz@example.com");
  for (const SheetReading &reading : sheetReadings()) {
    SCOPED_TRACE(reading.name);
    {
      StudioFixture f;
      blankTabOnPage(f, typed, true);
      f.model->presenter().present(reading.sheet);
      const QString found = reading.read(f);
      EXPECT_TRUE(found.contains(reading.foundInTyping)) << found.toStdString();
      EXPECT_FALSE(f.model->toast().toastIsError());
    }
    {
      StudioFixture f;
      blankTabOnPage(f, typed, true);
      f.bridge.snapshot.reset();
      f.model->presenter().present(reading.sheet);
      EXPECT_TRUE(reading.read(f).isEmpty());
      ASSERT_TRUE(f.model->toast().toastMessage());
      EXPECT_EQ(*f.model->toast().toastMessage(), kUnreadable);
    }
  }
}
