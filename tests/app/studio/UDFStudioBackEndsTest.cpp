// SPDX-License-Identifier: LicenseRef-Proprietary
// The studio reaches the signature check and the print form's PDF only through the back-end
// table: whatever the program installed there is what the tabs report and what exports and
// prints get, with nothing of its own set beside it.
#include "StudioTestSupport.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioExports.h"
#include "core/convert/UDFExportFormat.h"
#include "core/model/UDFPageFormat.h"
#include "tests/support/InstalledBackEnds.h"
#include "tests/support/TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString kCheckedBy = QStringLiteral("checked by the installed back end");
const QByteArray kPrintedPDF = QByteArrayLiteral("%PDF-1.7 printed by the installed back end");

UDFSignatureReport installedCheck(const UDFDocument &) {
  UDFSignatureReport report;
  report.status = UDFSignatureStatus::cryptographicallyValidUntrustedRoot;
  report.detailMessage = kCheckedBy;
  return report;
}

QFuture<UDFBackEnds::PDFResult> installedPrint(std::shared_ptr<const UDFDocument>, QObject *) {
  return QtFuture::makeReadyFuture(UDFBackEnds::PDFResult(kPrintedPDF));
}

UDFBackEnds fakeBackEnds() {
  UDFBackEnds backEnds = UDFBackEnds::installed();
  backEnds.signatureCheck = &installedCheck;
  backEnds.pdfPrint = &installedPrint;
  return backEnds;
}

QByteArray fileBytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

// A new document, an opened file and a saved one each carry the installed check's report.
TEST(StudioState_backEnds, TabsReportTheInstalledSignatureCheck) {
  VELK_NEEDS_SAMPLES();
  const InstalledBackEnds installed(fakeBackEnds());
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);

  finish(f.model->createNewBlankDocument());
  ASSERT_NE(f.model->activeTab(), nullptr);
  EXPECT_EQ(f.model->activeTab()->signatureReport().detailMessage, kCheckedBy) << "new document";

  const QString saved = f.path(QStringLiteral("kaydedilen.udf"));
  f.prompts.saveAnswers = {saved};
  ASSERT_TRUE(finish(f.model->saveActiveDocument(false)));
  EXPECT_EQ(f.model->activeTab()->signatureReport().detailMessage, kCheckedBy) << "saved document";

  finish(f.model->openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"))));
  ASSERT_NE(f.model->activeTab(), nullptr);
  ASSERT_EQ(f.model->activeTab()->title(), QStringLiteral("cover-letter.udf"));
  EXPECT_EQ(f.model->activeTab()->signatureReport().detailMessage, kCheckedBy) << "opened file";
}

// The PDF export writes and the printer gets the pages the installed print made.
TEST(StudioState_backEnds, ExportAndPrintTakeTheInstalledPDFPrint) {
  const InstalledBackEnds installed(fakeBackEnds());
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  finish(f.model->createNewBlankDocument());

  const QString exported = f.path(QStringLiteral("belge.pdf"));
  f.prompts.saveAnswers = {exported};
  finish(f.model->exports().exportActiveDocument(UDFExportFormat::pdf));
  EXPECT_FALSE(f.model->toast().toastIsError()) << f.model->toast().toastMessage().value_or(QString()).toStdString();
  EXPECT_EQ(fileBytes(exported), kPrintedPDF);

  QByteArray printed;
  f.model->exports().setPagePrinter([&printed](const QByteArray &pdf, const UDFPageFormat &, const QString &) { printed = pdf; });
  finish(f.model->exports().printActiveDocument());
  EXPECT_EQ(printed, kPrintedPDF);
}
