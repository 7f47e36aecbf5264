// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFDocumentService.h"
#include "tests/app/desktop/DesktopRunSupport.h"
#include "tests/app/desktop/StudioSessionSupport.h"
#include "tests/support/TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using DesktopRunSupport::ToolRun;

// The text runs of the document's body paragraphs, in order.
std::vector<UDFTextRun> bodyRuns(const UDFDocument &document) {
  std::vector<UDFTextRun> runs;
  for (const UDFBlock &block : document.blocks) {
    if (const UDFParagraph *paragraph = block.asParagraph()) {
      for (const UDFInlineNode &node : paragraph->inlines) {
        if (const auto *run = std::get_if<UDFTextRun>(&node.value)) {
          runs.push_back(*run);
        }
      }
    }
  }
  return runs;
}

QString footerText(const UDFDocument &document) {
  QStringList texts;
  for (const UDFBlock &block : document.footer->blocks) {
    if (const UDFParagraph *paragraph = block.asParagraph()) {
      for (const UDFInlineNode &node : paragraph->inlines) {
        if (const auto *run = std::get_if<UDFTextRun>(&node.value)) {
          texts << run->text;
        }
      }
    }
  }
  return texts.join(QString());
}

}

// The studio window as a lawyer uses it, on the built program: a real court minute opened, a
// second file handed over by a second start, tabs switched, a word made bold from the toolbar,
// A5 landscape and a footer with page numbers set in the inspector, saved through the save
// panel, and the unsaved question at quitting answered with Save. The file is read back by the
// core and checked by unzip.
TEST(UDFStudioEndToEnd, EditsACourtMinuteThroughTheWindowAndSavesItAs) {
  StudioSession session;
  if (!session.missing().isEmpty()) {
    GTEST_SKIP() << session.missing().toStdString();
  }
  if (!DesktopRunSupport::haveTools({QStringLiteral("unzip")})) {
    GTEST_SKIP() << "unzip missing";
  }
  const QString minutes = session.home() + QStringLiteral("/court-minutes.udf");
  const QString second = session.home() + QStringLiteral("/fee-letter.udf");
  const QString savedAs = session.home() + QStringLiteral("/duruşma tutanağı.udf");
  ASSERT_TRUE(QFile::copy(TestPaths::sample(QStringLiteral("court-minutes.udf")), minutes));
  ASSERT_TRUE(QFile::copy(TestPaths::sample(QStringLiteral("fee-letter.udf")), second));
  for (const QString &file : {minutes, second}) {
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }

  const ToolRun driven = session.drive(QStringLiteral("edit_window_end_to_end.py"),
                                       {session.program(), session.dataHome(), minutes, second, savedAs}, 420000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();

  auto reopened = UDFDocumentService::openFile(savedAs);
  ASSERT_TRUE(reopened.ok());
  const UDFDocument &document = reopened.value();
  const QString text = document.plainText();
  for (const char *typed : {"ZZPLAIN ZZBOLD ZZTYPED", "ZZAFTER"}) {
    EXPECT_TRUE(text.contains(QString::fromLatin1(typed))) << typed;
  }
  // The sample's own text is still there.
  EXPECT_TRUE(text.contains(QStringLiteral("Ödıbzetzpae"))) << text.toStdString();
  bool boldWord = false;
  bool plainWord = false;
  for (const UDFTextRun &run : bodyRuns(document)) {
    boldWord = boldWord || (run.bold && run.text.contains(QStringLiteral("ZZBOLD")));
    plainWord = plainWord || (!run.bold && run.text.contains(QStringLiteral("ZZPLAIN")));
  }
  EXPECT_TRUE(boldWord) << "the word made bold from the toolbar";
  EXPECT_TRUE(plainWord) << "the word before it stays plain";
  EXPECT_EQ(document.pageFormat.mediaSizeName, QStringLiteral("2"));
  EXPECT_EQ(document.pageFormat.paperOrientation, UDFPaperOrientation::landscape);
  ASSERT_TRUE(document.footer.has_value());
  EXPECT_EQ(footerText(document), QStringLiteral("ZZFOOTER"));
  EXPECT_EQ(document.footer->pageNumberSpec, std::optional<QString>(QStringLiteral("BSP33_40")));
  EXPECT_EQ(DesktopRunSupport::run(QStringLiteral("unzip"), {QStringLiteral("-t"), savedAs}).exitCode, 0);

  // The first file was left as it was; the second start's file opened in the first instance.
  EXPECT_FALSE(UDFDocumentService::openFile(minutes).value().plainText().contains(QStringLiteral("ZZ")));
  EXPECT_TRUE(session.log().contains(QStringLiteral("Opened fee-letter.udf")));
}
