// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/backends/UDFBackEnds.h"

#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/UDFFormatTable.h"
#include "tests/support/InstalledBackEnds.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Pins how the program behaves when it is built without its optional components. A
// default-constructed UDFBackEnds can still be called in each slot tested here, and each answers
// in its own result type: an error, an empty optional or a signature report. The last test
// installs such an empty table and goes through the format table, so the same answer must arrive
// by the indirect path.
const QString kNoPDF = QStringLiteral("PDF oluşturulamadı: Bu programda PDF oluşturma bileşeni yok.");

TEST(BackEnds_missing, thePDFExportAndPrintFailAsARenderingThatCouldNotBeDone) {
  const UDFBackEnds missing;
  const auto exported = missing.pdfExport(UDFDocument{}, QStringLiteral("Belge"), 1s);
  ASSERT_FALSE(exported);
  EXPECT_EQ(exported.error().describe(), kNoPDF);
  QFuture<UDFBackEnds::PDFResult> printed = missing.pdfPrint(std::make_shared<const UDFDocument>(), nullptr);
  // Checked before result(), which would block on an unfinished future and hang the test instead
  // of failing it.
  ASSERT_TRUE(printed.isFinished());
  const UDFBackEnds::PDFResult result = printed.result();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().describe(), kNoPDF);
}

TEST(BackEnds_missing, noPictureIsReencoded) {
  const UDFBackEnds missing;
  EXPECT_EQ(missing.pngEncoder(QByteArrayLiteral("GIF89a")), std::nullopt);
}

// Without a check an unsigned document still reads as unsigned, and a signed one never as sound.
TEST(BackEnds_missing, aSignatureReadsAsMalformedButNoSignatureAsUnsigned) {
  const UDFBackEnds missing;
  UDFDocument document;
  document.rawContentXMLData = QByteArrayLiteral("<template/>");
  const UDFSignatureReport unsignedReport = missing.signatureCheck(document);
  EXPECT_EQ(unsignedReport.status, UDFSignatureStatus::unsigned_);
  EXPECT_EQ(unsignedReport.detailMessage, QStringLiteral("Bu belge elektronik imza (sign.sgn) içermiyor."));
  // This entry is the only change between the two checks, so the different status can come from
  // nothing else.
  document.carriedEntries.push_back({QStringLiteral("sign.sgn"), QByteArrayLiteral("imza")});
  const UDFSignatureReport report = missing.signatureCheck(document);
  EXPECT_EQ(report.status, UDFSignatureStatus::malformed);
  EXPECT_EQ(report.detailMessage, QStringLiteral("Bu programda imza denetimi bileşeni yok."));
  // The length of "imza" in bytes; the size is reported even though the signature is not examined.
  EXPECT_EQ(report.signatureSizeBytes, 4);
  // The hash must depend on the content XML alone, which adding a signature entry leaves
  // untouched.
  EXPECT_EQ(report.contentXMLSHA256, unsignedReport.contentXMLSHA256);
}

TEST(BackEnds_missing, aScanImportFails) {
  const UDFBackEnds missing;
  const auto imported = missing.scanImport(QStringLiteral("tarama.tif"), UDFScanImportMode::embeddedScannedPages, {});
  ASSERT_FALSE(imported);
  EXPECT_EQ(imported.error().describe(), QStringLiteral("Bu programda taranmış belge içe aktarma bileşeni yok."));
}

// The format table reaches the PDF export through whatever table the program installed, never by
// name; HTML it reads itself, with no back end at all.
TEST(BackEnds_installed, theFormatTableCallsThroughTheInstalledTable) {
  const InstalledBackEnds none{UDFBackEnds()};
  // Getting the same text as the direct call shows that the row reached the table installed above.
  const auto pdf = UDFFormatTable::row(UDFExportFormat::pdf).exportFunction(UDFDocument{}, QStringLiteral("Belge"));
  ASSERT_FALSE(pdf);
  EXPECT_EQ(pdf.error().describe(), kNoPDF);
  const auto html = UDFDocumentConverter::importData(QByteArrayLiteral("<p>metin</p>"), QStringLiteral("html"));
  ASSERT_TRUE(html) << html.error().describe().toStdString();
  EXPECT_EQ(html->document.plainText(), QStringLiteral("metin"));
}

}
