// SPDX-License-Identifier: LicenseRef-Proprietary
// This folder's application is made without the web engine's preparation.
#include "core/convert/UDFDocumentConverter.h"

#include <gtest/gtest.h>

// A process that did not prepare the web engine before its application gets the PDF error,
// where the engine would have ended the whole process when run as root.
TEST(UDFVectorPDF_unprepared, failsInsteadOfStartingTheEngine) {
  const auto pdf = UDFDocumentConverter::exportVectorPDF(UDFDocument{}, QStringLiteral("Belge"));
  ASSERT_FALSE(pdf.ok());
  EXPECT_EQ(pdf.error().describe(), QStringLiteral("PDF oluşturulamadı: Web motoru uygulama nesnesinden önce hazırlanmadı."));
}
