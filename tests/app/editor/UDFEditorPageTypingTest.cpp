// SPDX-License-Identifier: LicenseRef-Proprietary
// What keys typed on the editor page in Chromium are saved as.
#include "EditorPageSupport.h"

#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFBlock.h"
#include "core/model/UDFInlineNode.h"
#include "core/model/UDFTable.h"
#include "core/model/UDFTextRun.h"
#include "core/render/UDFEditorBridgeCodec.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace EditorPageSupport;

using Press = std::pair<Qt::Key, Qt::KeyboardModifiers>;

UDFBlock paragraphOf(const QString &text) {
  UDFTextRun run;
  run.text = text;
  UDFParagraph paragraph;
  paragraph.inlines.push_back(UDFInlineNode::text(std::move(run)));
  return UDFBlock::paragraph(std::move(paragraph));
}

// A body whose first paragraph holds a no-break space of its own and which ends with a table.
UDFDocument endingWithATable() {
  std::vector<UDFTableRow> rows(1);
  UDFTableCell cell;
  cell.blocks = {paragraphOf(QStringLiteral("Esas No"))};
  rows[0].cells.push_back(std::move(cell));
  UDFDocument document;
  document.blocks = {paragraphOf(QStringLiteral("Madde\u00A01")),
                     UDFBlock::table(UDFTable::make(QStringLiteral("Sabit"), 1, {}, QStringLiteral("borderCell"), rows))};
  return document;
}

std::vector<Press> typed(const QString &text) {
  std::vector<Press> presses;
  for (const QChar c : text) {
    presses.emplace_back(c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(Qt::Key_A + (c.toLower().unicode() - u'a')),
                         Qt::NoModifier);
  }
  return presses;
}

// The body's paragraphs' text, one line each, with every no-break space shown as "~".
QString bodyLines(const UDFDocument &document) {
  QStringList lines;
  for (const UDFBlock &block : document.blocks) {
    if (block.asParagraph()) {
      lines << block.plainText().replace(QChar(0x00A0), QLatin1Char('~'));
    }
  }
  return lines.join(QLatin1Char('\n'));
}

} // namespace

// Spaces typed where the engine writes them as no-break spaces (after the table that ends the
// body, reached with Ctrl+End, and on the line that Enter makes there) are saved as the spaces
// they are, two in a row as two; a no-break space that the file held stays one beside a space
// typed next to it.
TEST(EditorPage_typing, typedSpacesAreSavedAsSpacesAndTheFilesNoBreakSpacesStay) {
  const UDFDocument document = endingWithATable();
  ASSERT_TRUE(load(document));
  select(QStringLiteral("#udf-body-zone p.udf-p"), 7);
  pressKeys(typed(QStringLiteral(" b")));
  pressKeys({{Qt::Key_End, Qt::ControlModifier}});
  pressKeys(typed(QStringLiteral(" test ")));
  pressKeys({{Qt::Key_Return, Qt::NoModifier}});
  pressKeys(typed(QStringLiteral(" x  y ")));
  const auto saved = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), document);
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(bodyLines(*saved).toStdString(), "Madde~1 b\n test \n x  y ");
  const QString written = UDFXMLSerializer::serialize(*saved);
  EXPECT_EQ(written.count(QChar(0x00A0)), 1) << written.toStdString();
}
