// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFExportFormat.h"
#include "core/convert/UDFConversionError.h"

#include <gtest/gtest.h>

namespace {

// Pins the texts that users and stored values depend on: the raw value, extension and display name
// of each export format, and the wording of the conversion errors. The cases stand in the order of
// allCases, so reordering the formats fails here too.
TEST(ExportFormat_cases, table) {
  const struct {
    UDFExportFormat format;
    const char *raw;
    const char *extension;
    const char *name;
  } cases[] = {{UDFExportFormat::udf, "udf", "udf", "UYAP UDF (.udf)"},
               {UDFExportFormat::pdf, "pdf", "pdf", "PDF Belgesi (.pdf)"},
               {UDFExportFormat::docx, "docx", "docx", "Microsoft Word (.docx)"},
               {UDFExportFormat::rtf, "rtf", "rtf", "Zengin Metin (.rtf)"},
               {UDFExportFormat::html, "html", "html", "Web Sayfası (.html)"},
               {UDFExportFormat::markdown, "markdown", "md", "Markdown (.md)"},
               {UDFExportFormat::txt, "txt", "txt", "Düz Metin (.txt)"}};
  // Stops the test on a count mismatch, so a format added without a row is reported before the
  // loop indexes both lists together.
  ASSERT_EQ(UDFExportFormat::allCases().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto &c = cases[i];
    EXPECT_EQ(UDFExportFormat::allCases()[i], c.format);
    EXPECT_EQ(c.format.rawValue().toStdString(), c.raw);
    EXPECT_EQ(c.format.id().toStdString(), c.raw);
    EXPECT_EQ(c.format.fileExtension().toStdString(), c.extension);
    EXPECT_EQ(c.format.displayName().toStdString(), c.name);
    // Parsing must undo rawValue for each format.
    EXPECT_EQ(UDFExportFormat::fromRawValue(QString::fromLatin1(c.raw)), c.format);
  }
  // The match is exact and case-sensitive, and extensions do not count: Markdown's raw value is
  // "markdown", so its extension "md" is refused.
  EXPECT_FALSE(UDFExportFormat::fromRawValue(u"Markdown"));
  EXPECT_FALSE(UDFExportFormat::fromRawValue(u"htm"));
  EXPECT_FALSE(UDFExportFormat::fromRawValue(u"md"));
}

TEST(ConversionError_describe, table) {
  // The extension is passed without its dot; the message adds it.
  EXPECT_EQ(UDFConversionError::unsupportedInputFormat(QStringLiteral("pdf")).describe().toStdString(),
            "Desteklenmeyen kaynak dosya biçimi: .pdf");
  EXPECT_EQ(UDFConversionError::encodingFailed(QStringLiteral("HTML UTF-8 kodlaması başarısız.")).describe().toStdString(),
            "Belge dışa aktarılamadı: HTML UTF-8 kodlaması başarısız.");
  EXPECT_EQ(UDFConversionError::pdfRenderFailed(QStringLiteral("zaman aşımı")).describe().toStdString(),
            "PDF oluşturulamadı: zaman aşımı");
}

}
