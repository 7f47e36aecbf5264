// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"
#include "tests/app/desktop/DesktopRunSupport.h"
#include "tests/app/desktop/StudioSessionSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using DesktopRunSupport::ToolRun;

// Long enough that pulling it, writing its page and loading it take the busy machine longer than
// the half second after a switch that the words are typed at.
constexpr int kLongParagraphs = 3000;

UDFBlock lineOfText(const QString &text) {
  UDFTextRun run;
  run.text = text;
  UDFParagraph paragraph;
  paragraph.inlines.push_back(UDFInlineNode::text(std::move(run)));
  return UDFBlock::paragraph(std::move(paragraph));
}

bool writeDocument(const QString &path, int paragraphs) {
  UDFDocument document;
  for (int line = 1; line <= paragraphs; ++line) {
    document.blocks.push_back(lineOfText(
        QStringLiteral("%1. Davacı vekili dilekçesinde müvekkilinin alacağının tahsili için başlatılan icra takibine itiraz "
                       "edildiğini bildirmiştir.")
            .arg(line)));
  }
  const auto archive = UDFXMLSerializer::serializeToUDFArchive(document);
  QFile file(path);
  return archive && file.open(QIODevice::WriteOnly) && file.write(*archive) == archive->size();
}

QStringList paragraphTexts(const QString &path) {
  auto document = UDFDocumentService::openFile(path);
  return document ? document.value().plainText().split(QLatin1Char('\n')) : QStringList();
}

}

// Words typed at once and 100, 300 and 500 ms after a tab's click, Ctrl+Tab, Ctrl+N, Ctrl+O and
// a tab's closing, with a long document on either side and a busy loop on every processor: each
// lands, whole and in order, in the document then in front, and none in a document left behind,
// which none of them marks changed (quitting asks nothing). The long document copied whole and
// pasted into a new one made before the copy was done: the new one holds it, the long one stays
// as it was. Every file the driver saved is read back by the core.
TEST(UDFStudioEndToEnd, KeysAndPastesGoToTheDocumentInFront) {
  StudioSession session;
  if (!session.missing().isEmpty()) {
    GTEST_SKIP() << session.missing().toStdString();
  }
  const QString folder = session.home() + QStringLiteral("/belgeler");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString longFile = folder + QStringLiteral("/uzun.udf");
  const QString shortFile = folder + QStringLiteral("/kisa.udf");
  ASSERT_TRUE(writeDocument(longFile, kLongParagraphs));
  ASSERT_TRUE(writeDocument(shortFile, 3));
  const QStringList longBefore = paragraphTexts(longFile);

  const ToolRun driven = session.drive(QStringLiteral("front_keys_end_to_end.py"),
                                       {session.program(), session.dataHome(), longFile, shortFile, folder}, 1500000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();

  // What each file's first line must read after the words typed into it.
  const QMap<QString, QString> shown = StudioSession::shown(driven.out);
  int files = 0;
  for (auto line = shown.begin(); line != shown.end(); ++line) {
    const QString prefix = QStringLiteral("first-line ");
    if (!line.key().startsWith(prefix)) {
      continue;
    }
    ++files;
    const QString file = folder + QLatin1Char('/') + line.key().mid(prefix.size());
    const QStringList texts = paragraphTexts(file);
    ASSERT_FALSE(texts.isEmpty()) << file.toStdString();
    EXPECT_EQ(texts.first().toStdString(), line.value().toStdString()) << file.toStdString();
  }
  EXPECT_EQ(files, 2 + 4 + 4) << "the long and the short document, four new ones and four opened copies";

  // The long document's lines after its first are as they were.
  const QStringList longAfter = paragraphTexts(longFile);
  ASSERT_EQ(longAfter.size(), longBefore.size());
  EXPECT_EQ(longAfter.mid(1), longBefore.mid(1));
  // The paste: every line of the long document as saved, then the line typed after the paste.
  const QStringList pasted = paragraphTexts(folder + QLatin1Char('/') + shown.value(QStringLiteral("pasted-into")));
  ASSERT_EQ(pasted.size(), longAfter.size() + 1);
  EXPECT_EQ(pasted.mid(0, longAfter.size()), longAfter);
  EXPECT_TRUE(pasted.last().startsWith(QLatin1Char('q'))) << pasted.last().toStdString();
}
