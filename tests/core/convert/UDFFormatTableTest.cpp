// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFFormatTable.h"

#include <gtest/gtest.h>

namespace {

// The rows are indexed by the format's case: a row out of place would hand one format the
// other's functions.
TEST(FormatTable_rows, oneRowPerFormatInCaseOrder) {
  const auto rows = UDFFormatTable::rows();
  const auto all = UDFExportFormat::allCases();
  ASSERT_EQ(rows.size(), all.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(static_cast<size_t>(rows[i].id), i) << rows[i].rawValue;
    EXPECT_EQ(&UDFFormatTable::row(all[i]), &rows[i]) << rows[i].rawValue;
    EXPECT_NE(rows[i].exportFunction, nullptr) << rows[i].rawValue;
    EXPECT_EQ(rows[i].importFunction != nullptr, !rows[i].importExtensionList().isEmpty()) << rows[i].rawValue;
    for (const QString &word : rows[i].batchWordList()) {
      EXPECT_TRUE(rows[i].exportWordList().contains(word)) << word.toStdString();
    }
  }
}

TEST(FormatTable_lookUp, wordsAndExtensionsOfTheCommandLineAndTheConverter) {
  const struct {
    const char *word;
    std::optional<UDFExportFormat::Case> exported;
    std::optional<UDFExportFormat::Case> batch;
    std::optional<UDFExportFormat::Case> imported;
  } cases[] = {
      {"udf", UDFExportFormat::udf, std::nullopt, UDFExportFormat::udf},
      {"pdf", UDFExportFormat::pdf, UDFExportFormat::pdf, std::nullopt},
      {"docx", UDFExportFormat::docx, UDFExportFormat::docx, UDFExportFormat::docx},
      {"rtf", UDFExportFormat::rtf, UDFExportFormat::rtf, UDFExportFormat::rtf},
      {"html", UDFExportFormat::html, UDFExportFormat::html, UDFExportFormat::html},
      {"htm", UDFExportFormat::html, std::nullopt, UDFExportFormat::html},
      {"md", UDFExportFormat::markdown, UDFExportFormat::markdown, UDFExportFormat::markdown},
      {"markdown", UDFExportFormat::markdown, UDFExportFormat::markdown, UDFExportFormat::markdown},
      {"txt", UDFExportFormat::txt, UDFExportFormat::txt, UDFExportFormat::txt},
      {"PDF", std::nullopt, std::nullopt, std::nullopt},
      {"doc", std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
  };
  const auto idOf = [](const UDFFormatRow *row) { return row ? std::optional<UDFExportFormat::Case>(row->id) : std::nullopt; };
  for (const auto &c : cases) {
    const QString word = QString::fromLatin1(c.word);
    EXPECT_EQ(idOf(UDFFormatTable::forExportWord(word)), c.exported) << c.word;
    EXPECT_EQ(idOf(UDFFormatTable::forBatchWord(word)), c.batch) << c.word;
    EXPECT_EQ(idOf(UDFFormatTable::forImportExtension(word)), c.imported) << c.word;
  }
}

// The RTF writer is our own code on the model: it runs on any thread.
TEST(FormatTable_needs, onlyPdfNeedsTheWebEngineAndTheMainThread) {
  for (const UDFFormatRow &row : UDFFormatTable::rows()) {
    const bool pdf = row.id == UDFExportFormat::pdf;
    EXPECT_EQ(row.exportNeeds.webEngine, pdf) << row.rawValue;
    EXPECT_EQ(row.exportNeeds.mainThread, pdf) << row.rawValue;
    // RTF and HTML are read and written by our own code: only the web engine needs a Gui
    // application.
    EXPECT_EQ(row.exportNeeds.gui, pdf) << row.rawValue;
  }
}

// The open panel offers every extension the converter reads, Markdown's long one included.
TEST(FormatTable_filters, theOpenPanelNamesEveryExtensionARowReads) {
  EXPECT_EQ(UDFFormatTable::importFilter(),
            QStringLiteral("UDF / DOCX / RTF / HTML / Markdown / Text (*.udf *.docx *.rtf *.html *.htm *.md *.markdown *.txt)"));
}

TEST(FormatTable_filters, theScanPanelNamesTheScannedKindsInItsOrder) {
  EXPECT_EQ(UDFFormatTable::scanFilter(),
            QStringLiteral("TIFF / PDF / PNG / JPEG / HEIC (*.tif *.tiff *.pdf *.png *.jpg *.jpeg *.heic)"));
}
}
