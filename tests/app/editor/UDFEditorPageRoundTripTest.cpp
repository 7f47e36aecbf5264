// SPDX-License-Identifier: LicenseRef-Proprietary
// Document → editor page in Chromium → snapshot → core codec → the same document.
#include "EditorPageSupport.h"

#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFDebugText.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "tests/core/render/RenderFixturesSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace EditorPageSupport;

// The lines where two dumps differ, each as "-expected" and "+actual".
std::string lineDifferences(const QString &expected, const QString &actual) {
  const QStringList want = expected.split(QLatin1Char('\n'));
  const QStringList got = actual.split(QLatin1Char('\n'));
  QString out;
  for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
    const QString a = want.value(i);
    const QString b = got.value(i);
    if (a != b) {
      out += QLatin1String("line ") + QString::number(i + 1) + QLatin1String("\n-") + a + QLatin1String("\n+") + b +
             QLatin1Char('\n');
    }
  }
  return out.toStdString();
}

void resolveFormatting(std::vector<UDFBlock> &blocks, const UDFStyleDefinition &base);

template <typename Node>
void inherit(Node &node, const UDFParagraph &paragraph) {
  node.family = node.family.value_or(*paragraph.family);
  node.size = node.size.value_or(*paragraph.size);
}

// The page states the formatting that a run inherits: every paragraph gets the document's
// family and size unless it has its own, every run those of its paragraph. An empty field
// shows, and therefore keeps, "{name}". The document looks the same either way.
void resolveFormatting(std::vector<UDFBlock> &blocks, const UDFStyleDefinition &base) {
  for (UDFBlock &block : blocks) {
    if (UDFTable *table = block.asTable()) {
      for (UDFTableRow &row : table->rows) {
        for (UDFTableCell &cell : row.cells) {
          resolveFormatting(cell.blocks, base);
        }
      }
    }
    UDFParagraph *paragraph = block.asParagraph();
    if (!paragraph) {
      continue;
    }
    paragraph->family = paragraph->family.value_or(base.family);
    paragraph->size = paragraph->size.value_or(base.size);
    for (UDFInlineNode &node : paragraph->inlines) {
      if (UDFTextRun *run = node.asText()) {
        inherit(*run, *paragraph);
      } else if (UDFInlineTab *tab = node.asTab()) {
        inherit(*tab, *paragraph);
      } else if (UDFInlineSpace *space = node.asSpace()) {
        inherit(*space, *paragraph);
      } else if (UDFField *field = node.asField()) {
        inherit(*field, *paragraph);
        if (field->value.isEmpty()) {
          field->value = QLatin1Char('{') + field->name + QLatin1Char('}');
        }
      }
    }
  }
}

UDFDocument withResolvedFormatting(UDFDocument document) {
  const UDFStyleDefinition base = document.defaultStyle();
  if (document.header) {
    resolveFormatting(document.header->blocks, base);
  }
  resolveFormatting(document.blocks, base);
  if (document.footer) {
    resolveFormatting(document.footer->blocks, base);
  }
  document.rawContentXML = UDFXMLSerializer::serialize(document);
  return document;
}

// The document the page gives back for `document`.
UDFDocument throughThePage(const UDFDocument &document) {
  EXPECT_TRUE(load(document));
  const std::optional<QString> json = snapshot();
  EXPECT_TRUE(json.has_value());
  const auto applied = UDFEditorBridgeCodec::apply(json.value_or(QString()), document);
  EXPECT_TRUE(applied.ok()) << (applied.ok() ? std::string() : applied.error().description.toStdString());
  return applied.ok() ? *applied : UDFDocument{};
}

TEST(EditorPage_roundTrip, pageSnapshotAppliedGivesTheDocumentBack) {
  UDFDocument softBreakText;
  softBreakText.blocks = {RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(u"iki\nsatır"))};
  const std::pair<const char *, UDFDocument> cases[] = {{"rich", RenderFixtures::richDocument()},
                                                        {"newline inside a run", softBreakText}};
  for (const auto &[name, document] : cases) {
    SCOPED_TRACE(name);
    const UDFDocument applied = throughThePage(document);
    const UDFDocument expected = withResolvedFormatting(document);
    EXPECT_EQ(lineDifferences(toDebugText(expected), toDebugText(applied)), std::string());
    EXPECT_TRUE(applied == expected);
  }
}

// Real documents carry what the renderer does not show (empty runs, for one), so the page
// gives back the document as shown: every word kept, and a second pass changes nothing.
TEST(EditorPage_roundTrip, realSamplesKeepEveryWordAndSettle) {
  for (const char *file : {"cover-letter.udf", "cover-letter.older.udf", "cover-letter.v26.udf", "fee-letter.udf",
                           "fee-letter.older.udf", "authority-table-image.udf", "court-minutes.udf",
                           "broken-uncovered-text.udf", "broken-overlapping-offsets.udf"}) {
    SCOPED_TRACE(file);
    const UDFDocument original = sample(QString::fromLatin1(file));
    const UDFDocument once = throughThePage(original);
    EXPECT_EQ(once.plainText(), original.plainText());
    const UDFDocument twice = throughThePage(once);
    EXPECT_EQ(lineDifferences(toDebugText(once), toDebugText(twice)), std::string());
  }
}

}
