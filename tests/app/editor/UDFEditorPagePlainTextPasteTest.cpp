// SPDX-License-Identifier: LicenseRef-Proprietary
// Plain text pasted into the editor page, in Chromium: each line a paragraph, each tab a tab, and
// the saved file holds what the page showed, as the page shows it again when opened.
#include "EditorPageSupport.h"

#include "tests/core/render/RenderFixturesSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

using namespace EditorPageSupport;

void appendLines(const std::vector<UDFBlock> &blocks, QStringList &lines) {
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *paragraph = block.asParagraph()) {
      lines << paragraph->plainText();
    } else if (const UDFTable *table = block.asTable()) {
      for (const UDFTableRow &row : table->rows) {
        for (const UDFTableCell &cell : row.cells) {
          appendLines(cell.blocks, lines);
        }
      }
    }
  }
}

// The paragraphs of the document's body in the same order.
QStringList savedLines(const UDFDocument &document) {
  QStringList lines;
  appendLines(document.blocks, lines);
  return lines;
}

void pasteText(const QString &selector, int caret, const QString &text) {
  select(selector, caret);
  QApplication::clipboard()->setText(text);
  pressKeys({{Qt::Key_V, Qt::ControlModifier}});
}

// The lines a user copied from another program, a tab leading the second, a line break closing
// the last: pasted after "Önce " typed at the end of a bold paragraph, into the middle of a
// paragraph and into a table cell. Each line is a paragraph of its own that keeps the attributes
// and the formatting where it went, the tab is a tab, and the text after the caret begins the
// paragraph after the last line; the saved document has exactly the lines the page showed.
TEST(EditorPage_plainTextPaste, eachLineIsAParagraphAndTheSaveHoldsWhatThePageShowed) {
  const QString copied = QStringLiteral("Düz metin satırı 1\n\tSekmeli satır 2\nŞşĞğ\n");
  UDFDocument document;
  UDFParagraph bold = RenderFixtures::textParagraph(u"Kalın satır");
  bold.inlines.front().asText()->bold = true;
  bold.alignment = UDFAlignment::justify;
  document.blocks = {UDFBlock::paragraph(bold), UDFBlock::paragraph(RenderFixtures::textParagraph(u"İkinci paragraf burada")),
                     RenderFixtures::singleCellTable({UDFBlock::paragraph(RenderFixtures::textParagraph(u"hücre"))}),
                     UDFBlock::paragraph(RenderFixtures::textParagraph(u"Son"))};
  ASSERT_TRUE(load(document));
  select(QStringLiteral("#udf-body-zone > p:nth-of-type(1)"), 11);
  pressKeys({{Qt::Key_O, Qt::NoModifier},
             {Qt::Key_N, Qt::NoModifier},
             {Qt::Key_C, Qt::NoModifier},
             {Qt::Key_E, Qt::NoModifier},
             {Qt::Key_Space, Qt::NoModifier}});
  pasteText(QStringLiteral("#udf-body-zone > p:nth-of-type(1)"), 16, copied);
  pasteText(QStringLiteral("#udf-body-zone > p:nth-of-type(5)"), 7, copied);
  pasteText(QStringLiteral("#udf-body-zone td p"), 5, copied.chopped(1));

  const QStringList expected = {QStringLiteral("Kalın satıronce Düz metin satırı 1"),
                                QStringLiteral("\tSekmeli satır 2"),
                                QStringLiteral("ŞşĞğ"),
                                QString(),
                                QStringLiteral("İkinci Düz metin satırı 1"),
                                QStringLiteral("\tSekmeli satır 2"),
                                QStringLiteral("ŞşĞğ"),
                                QStringLiteral("paragraf burada"),
                                QStringLiteral("hücreDüz metin satırı 1"),
                                QStringLiteral("\tSekmeli satır 2"),
                                QStringLiteral("ŞşĞğ"),
                                QStringLiteral("Son")};
  EXPECT_EQ(shownLines().join(u'|').toStdString(), expected.join(u'|').toStdString());
  const UDFDocument saved = savedByThePage(document);
  EXPECT_EQ(savedLines(saved).join(u'|').toStdString(), expected.join(u'|').toStdString());
  // The lines pasted into the bold paragraph are that paragraph's: justified and bold.
  for (std::size_t i = 0; i < 3; ++i) {
    const UDFParagraph *line = saved.blocks.at(i).asParagraph();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->alignment, UDFAlignment::justify) << i;
    for (const UDFInlineNode &node : line->inlines) {
      if (const UDFTextRun *run = node.asText()) {
        EXPECT_TRUE(run->bold) << run->text.toStdString();
      }
    }
  }
  // The tab is a tab of the document, not a space.
  const UDFParagraph &tabbed = *saved.blocks.at(1).asParagraph();
  ASSERT_FALSE(tabbed.inlines.empty());
  EXPECT_NE(tabbed.inlines.front().asTab(), nullptr);

  ASSERT_TRUE(load(saved));
  EXPECT_EQ(shownLines().join(u'|').toStdString(), expected.join(u'|').toStdString());
}

using Pieces = std::vector<std::pair<std::string, bool>>;

// Each run and tab of the paragraph as "text" or "<tab>", and whether it is set in `face`.
Pieces piecesInFace(const UDFParagraph &paragraph, const UDFTextRun &face) {
  Pieces out;
  for (const UDFInlineNode &node : paragraph.inlines) {
    if (const UDFInlineTab *tab = node.asTab()) {
      out.emplace_back("<tab>", tab->family == face.family && tab->size == face.size && tab->formatting().bold);
    } else if (const UDFTextRun *run = node.asText(); run && !run->text.isEmpty()) {
      out.emplace_back(run->text.toStdString(), run->family == face.family && run->size == face.size && run->bold == face.bold &&
                                                    run->italic == face.italic);
    }
  }
  return out;
}

// A bold 14 point Arial line, and after it, made with End and Enter, a new line that shows that
// face (the toolbar shows it bold; a letter typed there is bold): lines of plain text pasted there
// with Ctrl+V and with Ctrl+Shift+V (paste matching the style) are set in that face, a tab among
// them a tab of that face, as typed; they were set in the paragraph's plain 12 points. The
// clipboard of Ctrl+Shift+V also holds another program's italic markup, which that paste leaves
// aside.
TEST(EditorPage_plainTextPaste, linesPastedOnALineThatShowsBoldAreBold) {
  UDFTextRun face;
  face.text = QStringLiteral("Kalın satır");
  face.family = QStringLiteral("Arial");
  face.size = 14.0;
  face.bold = true;
  UDFParagraph bold;
  bold.inlines = {UDFInlineNode::text(face)};
  UDFDocument document;
  document.blocks = {UDFBlock::paragraph(bold), UDFBlock::paragraph(RenderFixtures::textParagraph(u"Düz satır"))};
  const struct {
    const char *what;
    Qt::KeyboardModifiers modifiers;
    QString html;
  } cases[] = {
      {"Ctrl+V", Qt::ControlModifier, QString()},
      {"Ctrl+Shift+V", Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("<p><i>Ankara</i></p><p><i>İzmir</i></p>")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(load(document));
    select(QStringLiteral("#udf-body-zone > p:nth-of-type(1)"), 3);
    pressKeys({{Qt::Key_End, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}});
    ASSERT_TRUE(run(QStringLiteral("document.queryCommandState('bold')")).toBool());
    auto *data = new QMimeData;
    data->setText(QStringLiteral("Ankara\tİl\nİzmir"));
    if (!c.html.isEmpty()) {
      data->setHtml(c.html);
    }
    QApplication::clipboard()->setMimeData(data);
    pressKeys({{Qt::Key_V, c.modifiers}});
    const UDFDocument saved = savedByThePage(document);
    ASSERT_EQ(saved.blocks.size(), 4U);
    EXPECT_EQ(piecesInFace(*saved.blocks[1].asParagraph(), face), (Pieces{{"Ankara", true}, {"<tab>", true}, {"İl", true}}));
    EXPECT_EQ(piecesInFace(*saved.blocks[2].asParagraph(), face), (Pieces{{"İzmir", true}}));
    EXPECT_EQ(saved.blocks[3].plainText(), QStringLiteral("Düz satır"));
  }
}

}
