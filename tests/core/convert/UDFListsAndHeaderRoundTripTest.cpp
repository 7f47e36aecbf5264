// SPDX-License-Identifier: LicenseRef-Proprietary
// A court document's lists and its empty header through our RTF and DOCX and back: each list item
// comes back as one (its label no text of it) with its numbers, level and indents, and an empty
// header keeps the room it takes above the body. LibreOffice, the outside reader, shows the same
// labels, and what it writes of our files reads back as the same lists.
#include "core/convert/UDFDocumentConverter.h"
#include "tests/support/ImportWarningKinds.h"
#include "tests/support/LibreOfficeOracle.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

UDFParagraph paragraphOf(const QString &text) {
  UDFParagraph p;
  p.family = QStringLiteral("Times New Roman");
  p.size = 12.0;
  UDFTextRun run;
  run.text = text;
  p.inlines.push_back(UDFInlineNode::text(run));
  return p;
}

UDFParagraph numbered(const QString &text, UDFNumberType type, qint64 listId, qint64 level) {
  UDFParagraph p = paragraphOf(text);
  p.numbered = true;
  p.numberType = type;
  p.listId = listId;
  p.listLevel = level;
  return p;
}

// A petition's requests: dashed numbers (the court editor's "1-"), lettered items one level in,
// a bullet, an item with an indent and a hanging indent of its own, a second list in Roman
// numerals, and an empty header line above it all.
UDFDocument petition() {
  UDFDocument document = UDFDocumentConverter::documentFromPlainText(QString());
  UDFParagraph indented = numbered(QStringLiteral("girintili istem, ikinci satırı içeride"), UDFNumberType::numberTre, 1, 0);
  indented.leftIndent = 20.0;
  indented.hanging = 10.0;
  UDFParagraph bullet = paragraphOf(QStringLiteral("not"));
  bullet.bulleted = true;
  bullet.bulletType = UDFBulletType::diamond;
  bullet.listId = 3;
  document.blocks = {
      UDFBlock::paragraph(paragraphOf(QStringLiteral("SONUÇ VE İSTEM"))),
      UDFBlock::paragraph(numbered(QStringLiteral("davanın kabulüne,"), UDFNumberType::numberTre, 1, 0)),
      UDFBlock::paragraph(numbered(QStringLiteral("faiz başlangıcı"), UDFNumberType::charSmallParenthesis, 1, 1)),
      UDFBlock::paragraph(
          numbered(QStringLiteral("yargılama giderlerinin davalıya yükletilmesine,"), UDFNumberType::numberTre, 1, 0)),
      UDFBlock::paragraph(indented),
      UDFBlock::paragraph(bullet),
      UDFBlock::paragraph(numbered(QStringLiteral("ek belge"), UDFNumberType::romanBigDot, 2, 0)),
      UDFBlock::paragraph(paragraphOf(QStringLiteral("Av. Ayşe Yılmaz"))),
  };
  UDFHeader header;
  header.blocks = {UDFBlock::paragraph(paragraphOf(QString()))};
  document.header = header;
  return document;
}

QByteArray exported(const UDFDocument &document, const QString &format) {
  const auto bytes = format == QLatin1String("rtf") ? UDFDocumentConverter::exportRTF(document)
                                                    : UDFDocumentConverter::exportDOCX(document);
  EXPECT_TRUE(bytes.ok()) << format.toStdString();
  return bytes.ok() ? *bytes : QByteArray();
}

UDFDocument importedOrFail(const QByteArray &bytes, const QString &format) {
  const auto imported = UDFDocumentConverter::importData(bytes, format);
  EXPECT_TRUE(imported.ok()) << format.toStdString();
  if (!imported.ok()) {
    return {};
  }
  EXPECT_EQ(ImportWarningKinds::kindsOf(imported->warnings), std::vector<UDFImportWarning::Kind>{}) << format.toStdString();
  return imported->document;
}

std::vector<const UDFParagraph *> paragraphsOf(const std::vector<UDFBlock> &blocks) {
  std::vector<const UDFParagraph *> found;
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *p = block.asParagraph()) {
      found.push_back(p);
    }
  }
  return found;
}

// Each paragraph's list membership and indents as the model holds them.
std::string listLayout(const UDFParagraph &p) {
  QString said = p.plainText().left(12) + QStringLiteral(" | ");
  if (p.numbered) {
    said += p.numberType.value_or(UDFNumberType::numberDot).rawValue();
  } else if (p.bulleted) {
    said += p.bulletType.value_or(UDFBulletType::ellipse).rawValue();
  }
  said += QStringLiteral(" level %1 left %2 hanging %3 first %4")
              .arg(p.listLevel)
              .arg(p.leftIndent)
              .arg(p.hanging)
              .arg(p.firstLineIndent);
  return said.toStdString();
}

std::vector<std::string> listLayouts(const std::vector<UDFBlock> &blocks) {
  std::vector<std::string> layouts;
  for (const UDFParagraph *p : paragraphsOf(blocks)) {
    layouts.push_back(listLayout(*p));
  }
  return layouts;
}

// Which paragraphs share a list: the items of one list id with one kind of numbers.
std::vector<int> listGroups(const std::vector<UDFBlock> &blocks) {
  std::vector<std::pair<qint64, QString>> seen;
  std::vector<int> groups;
  for (const UDFParagraph *p : paragraphsOf(blocks)) {
    if (!p->numbered && !p->bulleted) {
      groups.push_back(0);
      continue;
    }
    const std::pair<qint64, QString> key{p->listId.value_or(1), p->numbered ? p->numberType->rawValue() : QString()};
    auto found = std::find(seen.begin(), seen.end(), key);
    if (found == seen.end()) {
      seen.push_back(key);
      found = seen.end() - 1;
    }
    groups.push_back(int(found - seen.begin()) + 1);
  }
  return groups;
}

void expectSameListsAndHeader(const UDFDocument &back, const UDFDocument &sent) {
  EXPECT_EQ(back.plainText(), sent.plainText()) << "a label came back as text";
  EXPECT_EQ(back.plainTextWithListLabels(), sent.plainTextWithListLabels());
  EXPECT_EQ(listLayouts(back.blocks), listLayouts(sent.blocks));
  EXPECT_EQ(listGroups(back.blocks), listGroups(sent.blocks));
  ASSERT_TRUE(back.header.has_value()) << "the empty header was dropped";
  ASSERT_EQ(back.header->blocks.size(), 1u);
  EXPECT_TRUE(back.header->isEmpty());
  EXPECT_FALSE(back.header->startPage.has_value());
}

TEST(ListsAndHeaderRoundTrip_ownReaders, listItemsAndAnEmptyHeaderComeBack) {
  const UDFDocument sent = petition();
  for (const QString &format : {QStringLiteral("rtf"), QStringLiteral("docx")}) {
    SCOPED_TRACE(format.toStdString());
    expectSameListsAndHeader(importedOrFail(exported(sent, format), format), sent);
  }
}

// LibreOffice shows every item's label from our lists (our text holds none), and its own RTF and
// DOCX of our files read back as the same lists, in either format, the empty header with them.
TEST(ListsAndHeaderRoundTrip_libreOffice, showsTheLabelsAndWritesListsThatReadBack) {
  if (!LibreOfficeOracle::enabled()) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run";
  }
  const UDFDocument sent = petition();
  for (const QString &format : {QStringLiteral("rtf"), QStringLiteral("docx")}) {
    SCOPED_TRACE(format.toStdString());
    const QByteArray ours = exported(sent, format);
    const QString text = QString::fromUtf8(LibreOfficeOracle::converted(ours, format, QStringLiteral("txt:Text (encoded):UTF8")));
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    for (QString &line : lines) {
      line = line.simplified();
    }
    // Its text export writes every bullet as "•"; the diamond comes back in its RTF and DOCX below.
    for (const char *item : {"1- davanın kabulüne,", "a) faiz başlangıcı", "2- yargılama giderlerinin davalıya yükletilmesine,",
                             "3- girintili istem, ikinci satırı içeride", "\u2022 not", "I. ek belge"}) {
      EXPECT_TRUE(lines.contains(QString::fromUtf8(item))) << item << "\n" << text.toStdString();
    }
    const QString other = format == QLatin1String("rtf") ? QStringLiteral("docx") : QStringLiteral("rtf");
    const QByteArray theirs = LibreOfficeOracle::converted(ours, format, other);
    const auto back = UDFDocumentConverter::importData(theirs, other);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->document.plainTextWithListLabels(), sent.plainTextWithListLabels());
    EXPECT_EQ(listGroups(back->document.blocks), listGroups(sent.blocks));
    EXPECT_TRUE(back->document.header.has_value()) << "LibreOffice's " << other.toStdString() << " has no header";
  }
}

}
