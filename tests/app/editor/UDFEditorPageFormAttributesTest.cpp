// SPDX-License-Identifier: LicenseRef-Proprietary
// A court form's party lines typed into on the page, in Chromium: what the page does not show of
// their paragraphs, runs, fields and spaces (the court editor's GroupName, fieldGroupName, style
// names, ...) is saved as the file had it, and text typed at a field's edge stays out of the field.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorScriptText.h"
#include "app/editor/UDFEditorWebView.h"
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFBlock.h"
#include "tests/support/EmptyLinesForm.h"
#include "tests/support/FieldLineForm.h"
#include "tests/support/FoldedMarkForm.h"
#include "tests/support/NeighbourLinesForm.h"
#include "tests/support/PartyLinesForm.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <functional>

namespace {

using namespace EditorPageSupport;

UDFDocument formDocument(const PartyLinesForm::Face &face = {}) {
  auto parsed = UDFXMLParser::parse(PartyLinesForm::contentXML(face));
  EXPECT_TRUE(parsed.ok());
  return parsed.ok() ? *parsed : UDFDocument{};
}

// The saved elements with every offset and length left out.
QString elementsWithoutOffsets(const UDFDocument &document) {
  return PartyLinesForm::elementsWithoutOffsets(UDFXMLSerializer::serialize(document));
}

const UDFParagraph &paragraphAt(const UDFDocument &document, std::size_t index) {
  static const UDFParagraph none;
  const UDFParagraph *paragraph = index < document.blocks.size() ? document.blocks.at(index).asParagraph() : nullptr;
  EXPECT_NE(paragraph, nullptr) << index;
  return paragraph ? *paragraph : none;
}

const QString kFirstLine = QStringLiteral("#udf-body-zone p:nth-of-type(1)");
const QString kSecondLine = QStringLiteral("#udf-body-zone p:nth-of-type(2)");

void typeAt(const QString &selector, int caret, const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> &keys) {
  select(selector, caret);
  pressKeys(keys);
}

const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> kTypeEK = {{Qt::Key_E, Qt::NoModifier}, {Qt::Key_K, Qt::NoModifier}};

// Typed at the start of a party line, in its middle and into a field's value, or replaced: the
// save writes every element and attribute that the command line's save of the file writes; only
// the text differs.
TEST(EditorPage_formAttributes, typingKeepsEveryAttributeOfTheFile) {
  const UDFDocument document = formDocument();
  const struct {
    const char *name;
    std::function<void()> edit;
    QString editedText;
  } cases[] = {
      {"Home of a party line",
       [] {
         typeAt(kFirstLine, 0, kTypeEK);
         pressKeys({{Qt::Key_Space, Qt::NoModifier}});
       },
       QStringLiteral("ek DAVACI\t: Ahmet")},
      {"inside the label", [] { typeAt(kSecondLine, 3, kTypeEK); }, QStringLiteral("DAVekALI\t: Mehmet")},
      {"inside a field's value", [] { typeAt(kFirstLine, 11, kTypeEK); }, QStringLiteral("DAVACI\t: Ahekmet")},
      {"replaced", [] { run(QStringLiteral("window.VelkUDF.replaceAll('açıldı', 'kapandı')")); },
       QStringLiteral("Duruşma kapandı.")},
  };
  for (const auto &each : cases) {
    SCOPED_TRACE(each.name);
    ASSERT_TRUE(load(document));
    each.edit();
    const UDFDocument after = savedByThePage(document);
    EXPECT_TRUE(after.plainText().contains(each.editedText)) << after.plainText().toStdString();
    EXPECT_EQ(elementsWithoutOffsets(after).toStdString(), elementsWithoutOffsets(document).toStdString());
  }
}

// The same on the real court minutes: "EK " typed at the start of its first party line.
TEST(EditorPage_formAttributes, courtMinutesPartyLineSavesAsTheCommandLineSavesIt) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument document = sample(QStringLiteral("court-minutes.udf"));
  std::size_t partyLine = 0;
  while (partyLine < document.blocks.size() &&
         !(document.blocks[partyLine].asParagraph() &&
           document.blocks[partyLine].asParagraph()->preservedAttributes.value(u"GroupName"))) {
    ++partyLine;
  }
  ASSERT_LT(partyLine, document.blocks.size());
  ASSERT_TRUE(load(document));
  typeAt(QStringLiteral("#udf-body-zone [data-udf-load-index=\"%1\"]").arg(partyLine), 0,
         {{Qt::Key_E, Qt::NoModifier}, {Qt::Key_K, Qt::NoModifier}, {Qt::Key_Space, Qt::NoModifier}});
  const UDFDocument after = savedByThePage(document);
  EXPECT_EQ(paragraphAt(after, partyLine).plainText().toStdString(),
            ("ek " + paragraphAt(document, partyLine).plainText()).toStdString());
  EXPECT_EQ(elementsWithoutOffsets(after).toStdString(), elementsWithoutOffsets(document).toStdString());
}

// A word typed into a table cell of a real document: the table's, its rows' and its cells'
// attributes that the page does not show, a row height of 0, and the attributes of the picture in
// the table that the page does not show, are saved as the file had them. The paragraph typed into
// keeps its mark folded into its one run, as the other cells' stay.
TEST(EditorPage_formAttributes, aTableTypedIntoSavesAsTheCommandLineSavesIt) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument document = sample(QStringLiteral("authority-table-image.udf"));
  ASSERT_TRUE(load(document));
  typeAt(QStringLiteral("#udf-body-zone td p.udf-p"), 0, kTypeEK);
  const UDFDocument after = savedByThePage(document);
  EXPECT_EQ(after.plainText().size(), document.plainText().size() + 2);
  EXPECT_TRUE(after.plainText().contains(QStringLiteral("ek"))) << after.plainText().toStdString();
  const auto table = std::find_if(document.blocks.begin(), document.blocks.end(),
                                  [](const UDFBlock &block) { return block.asTable() != nullptr; });
  ASSERT_NE(table, document.blocks.end());
  ASSERT_EQ(table->asTable()->rows.at(0).cells.at(0).blocks.at(0).asParagraph()->lineFeed, UDFLineFeedPlacement::inLastRun)
      << "the line typed into has its mark folded into its run";
  EXPECT_EQ(elementsWithoutOffsets(after).toStdString(), elementsWithoutOffsets(document).toStdString());
}

// A record typed into on the page: a heading whose closing run is 11 points, and an empty line
// of 11 points, each typed into while the other stays as loaded. The save writes every
// paragraph's end as the file had it: the court's editor sizes a line by it.
TEST(EditorPage_formAttributes, paragraphEndsKeepTheirFontTypedIntoOrNot) {
  auto parsed = UDFXMLParser::parse(EmptyLinesForm::contentXML());
  ASSERT_TRUE(parsed.ok());
  const UDFDocument document = *parsed;
  const std::vector<QMap<QString, QString>> fileEnds = EmptyLinesForm::paragraphEnds(EmptyLinesForm::contentXML());
  const struct {
    const char *name;
    const char *selector;
    const char *typedLine;
  } cases[] = {
      {"the heading", "#udf-body-zone p:nth-of-type(1)", "ekARABULUCULUK TUTANAĞI"},
      {"an empty line", "#udf-body-zone p:nth-of-type(2)", "ek"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(document));
    typeAt(QString::fromLatin1(c.selector), 0, kTypeEK);
    const UDFDocument after = savedByThePage(document);
    EXPECT_TRUE(after.plainText().split(u'\n').contains(QString::fromUtf8(c.typedLine))) << after.plainText().toStdString();
    EXPECT_EQ(EmptyLinesForm::paragraphEnds(UDFXMLSerializer::serializeToData(after)), fileEnds);
  }
}

// Enter in the middle of a party line gives both halves the line's paragraph attributes, and the
// run it split keeps its own in both; a word made bold keeps its run's.
TEST(EditorPage_formAttributes, splitAndReformattedLinesKeepTheirAttributes) {
  const UDFDocument document = formDocument();
  const UDFParagraph &source = paragraphAt(document, 0);
  const UDFTextRun &label = *source.inlines.at(0).asText();
  ASSERT_FALSE(source.preservedAttributes.empty());
  ASSERT_FALSE(label.preservedAttributes.empty());

  ASSERT_TRUE(load(document));
  select(kFirstLine, 3);
  pressKeys({{Qt::Key_Return, Qt::NoModifier}});
  UDFDocument after = savedByThePage(document);
  ASSERT_EQ(after.blocks.size(), document.blocks.size() + 1);
  for (std::size_t half : {0u, 1u}) {
    SCOPED_TRACE(half);
    const UDFParagraph &paragraph = paragraphAt(after, half);
    EXPECT_EQ(paragraph.preservedAttributes, source.preservedAttributes);
    EXPECT_EQ(paragraph.resolver, source.resolver);
    const UDFTextRun *run = paragraph.inlines.at(0).asText();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->text.toStdString(), half == 0 ? "DAV" : "ACI");
    EXPECT_EQ(run->preservedAttributes, label.preservedAttributes);
    EXPECT_EQ(run->resolver, label.resolver);
  }
  EXPECT_EQ(paragraphAt(after, 1).plainText().toStdString(), "ACI\t: Ahmet Yılmaz - Ankara");

  ASSERT_TRUE(load(document));
  select(kSecondLine, 0, 3);
  pressKeys({{Qt::Key_I, Qt::ControlModifier}});
  after = savedByThePage(document);
  const UDFParagraph &reformatted = paragraphAt(after, 1);
  EXPECT_EQ(reformatted.preservedAttributes, paragraphAt(document, 1).preservedAttributes);
  ASSERT_GE(reformatted.inlines.size(), 2u);
  for (std::size_t i : {0u, 1u}) {
    const UDFTextRun *run = reformatted.inlines.at(i).asText();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->italic, i == 0);
    EXPECT_EQ(run->preservedAttributes, label.preservedAttributes);
    EXPECT_EQ(run->resolver, label.resolver);
  }
}

// A space element stands for white space: a key typed at its edge is saved beside it as text.
void expectSpacesHoldOnlyWhiteSpace(const UDFDocument &document) {
  for (const UDFBlock &block : document.blocks) {
    if (const UDFParagraph *paragraph = block.asParagraph()) {
      for (const UDFInlineNode &node : paragraph->inlines) {
        if (const UDFInlineSpace *space = node.asSpace()) {
          EXPECT_TRUE(space->text.trimmed().isEmpty()) << space->text.toStdString();
        }
      }
    }
  }
}

// The values of the fields of the first party line after typing "x" with the caret at `caret`,
// and the text of the line.
std::pair<QStringList, QString> fieldValuesAfterTyping(const UDFDocument &document, int caret) {
  EXPECT_TRUE(load(document));
  select(kFirstLine, caret);
  pressKeys({{Qt::Key_X, Qt::NoModifier}});
  const UDFDocument after = savedByThePage(document);
  expectSpacesHoldOnlyWhiteSpace(after);
  const UDFParagraph &line = paragraphAt(after, 0);
  QStringList values;
  for (const UDFInlineNode &node : line.inlines) {
    if (const UDFField *field = node.asField()) {
      values << field->value;
    }
  }
  return {values, line.plainText()};
}

// A caret at a field's end types outside the field, as at its start; a caret inside the value
// changes the value. UYAP fills field values from its own data, so text in a field is lost there.
TEST(EditorPage_formAttributes, textTypedAtAFieldsEdgeStaysOutOfTheField) {
  const UDFDocument document = formDocument();
  const QStringList untouched = {QStringLiteral("Ahmet"), QStringLiteral("Yılmaz"), QStringLiteral("Ankara")};
  const struct {
    const char *name;
    int caret;
    QStringList values;
    QString line;
  } cases[] = {
      {"end of a field before a space of its own", 14, untouched, QStringLiteral("DAVACI\t: Ahmetx Yılmaz - Ankara")},
      {"end of a field before a run", 21, untouched, QStringLiteral("DAVACI\t: Ahmet Yılmazx - Ankara")},
      {"end of the line's last field", 30, untouched, QStringLiteral("DAVACI\t: Ahmet Yılmaz - Ankarax")},
      {"start of a field", 9, untouched, QStringLiteral("DAVACI\t: xAhmet Yılmaz - Ankara")},
      {"inside a value",
       11,
       {QStringLiteral("Ahxmet"), QStringLiteral("Yılmaz"), QStringLiteral("Ankara")},
       QStringLiteral("DAVACI\t: Ahxmet Yılmaz - Ankara")},
  };
  for (const auto &each : cases) {
    SCOPED_TRACE(each.name);
    const auto [values, line] = fieldValuesAfterTyping(document, each.caret);
    EXPECT_EQ(values.join(QLatin1Char('|')).toStdString(), each.values.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(line.toStdString(), each.line.toStdString());
  }
}

// Text typed before a field's end keeps the run it went into: after the name's last word it
// joins the group's run " - " with that run's attributes.
TEST(EditorPage_formAttributes, textTypedAfterAFieldJoinsTheRunThatFollows) {
  const UDFDocument document = formDocument();
  ASSERT_TRUE(load(document));
  select(kFirstLine, 21);
  pressKeys({{Qt::Key_X, Qt::NoModifier}});
  const UDFDocument after = savedByThePage(document);
  const UDFParagraph &line = paragraphAt(after, 0);
  const UDFParagraph &source = paragraphAt(document, 0);
  ASSERT_EQ(line.plainText().toStdString(), "DAVACI\t: Ahmet Yılmazx - Ankara");
  const UDFTextRun *joined = line.inlines.at(6).asText();
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->text.toStdString(), "x - ");
  EXPECT_EQ(joined->preservedAttributes, source.inlines.at(6).asText()->preservedAttributes);
  // The field is editable again once the key went beside it, and the picture shows the line.
  EXPECT_EQ(run(QStringLiteral("document.querySelectorAll('[data-udf-field-name][contenteditable]').length")).toInt(), 0);
  wait(200);
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  view().grab().toImage().save(folder + QStringLiteral("/editor-form-typed-beside-a-field.png"));
}

}

namespace {

// The fields of each paragraph of `document` and its text, one line per paragraph.
QString fieldsAndText(const UDFDocument &document) {
  QStringList lines;
  for (const UDFBlock &block : document.blocks) {
    const UDFParagraph *paragraph = block.asParagraph();
    if (paragraph == nullptr) {
      continue;
    }
    QStringList values;
    for (const UDFInlineNode &node : paragraph->inlines) {
      if (const UDFField *field = node.asField()) {
        values << field->name + QLatin1Char('=') + field->value;
      }
    }
    lines << paragraph->plainText() + QStringLiteral(" [") + values.join(QLatin1Char('|')) + QLatin1Char(']');
  }
  return lines.join(QLatin1Char('\n'));
}

// Enter at a field's edge leaves the field whole on its line and begins the new line outside
// it: at the end of the line's last field the engine began the new line with an empty copy of
// the field, a second field that the court's system would fill again; after a field followed by
// its space the key typed on the new line went into the space.
TEST(EditorPage_formAttributes, enterAtAFieldsEdgeStartsTheNewLineOutsideTheField) {
  const UDFDocument document = formDocument();
  const QString rest = QStringLiteral("DAVALI\t: Mehmet Kaya - İzmir [adiSoyadi=Mehmet|adiSoyadi=Kaya|adresi=İzmir]\n"
                                      "Duruşma açıldı. []");
  const struct {
    const char *name;
    int caret;
    const char *lines;
  } cases[] = {
      {"end of the line's last field", 30,
       "DAVACI\t: Ahmet Yılmaz - Ankara [adiSoyadi=Ahmet|adiSoyadi=Yılmaz|adresi=Ankara]\nx []"},
      {"end of a field before a space of its own", 14,
       "DAVACI\t: Ahmet [adiSoyadi=Ahmet]\nx Yılmaz - Ankara [adiSoyadi=Yılmaz|adresi=Ankara]"},
      {"start of a field", 9, "DAVACI\t:  []\nxAhmet Yılmaz - Ankara [adiSoyadi=Ahmet|adiSoyadi=Yılmaz|adresi=Ankara]"},
  };
  for (const auto &each : cases) {
    SCOPED_TRACE(each.name);
    ASSERT_TRUE(load(document));
    select(kFirstLine, each.caret);
    pressKeys({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_X, Qt::NoModifier}});
    const UDFDocument after = savedByThePage(document);
    EXPECT_EQ(fieldsAndText(after).toStdString(), (QString::fromUtf8(each.lines) + QLatin1Char('\n') + rest).toStdString());
    expectSpacesHoldOnlyWhiteSpace(after);
  }
}

// The field of `document`'s paragraph at `index` that shows `value`.
UDFField *fieldShowing(UDFDocument &document, std::size_t index, const QString &value) {
  UDFParagraph *paragraph = index < document.blocks.size() ? document.blocks[index].asParagraph() : nullptr;
  for (std::size_t i = 0; paragraph != nullptr && i < paragraph->inlines.size(); ++i) {
    if (UDFField *field = paragraph->inlines[i].asField(); field && field->value == value) {
      return field;
    }
  }
  ADD_FAILURE() << "no field showing " << value.toStdString();
  return nullptr;
}

// The index of the first paragraph of `document` that the court's editor made a party line.
std::size_t firstPartyLine(const UDFDocument &document) {
  std::size_t index = 0;
  while (index < document.blocks.size() && !(document.blocks[index].asParagraph() &&
                                             document.blocks[index].asParagraph()->preservedAttributes.value(u"GroupName"))) {
    ++index;
  }
  return index;
}

// Bold, italic or underline put on a field's value (selected as a double-click selects it) is
// saved as the field's own, with every other attribute of its element as the file had it: the
// file differs from the form only by that. The same key again takes it off.
TEST(EditorPage_formAttributes, formattingPutOnAFieldIsSavedAsTheFields) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument form = formDocument();
  const UDFDocument minutes = sample(QStringLiteral("court-minutes.udf"));
  const std::size_t minutesLine = firstPartyLine(minutes);
  const QString minutesSelector = QStringLiteral("#udf-body-zone [data-udf-load-index=\"%1\"]").arg(minutesLine);
  const struct {
    const char *name;
    const UDFDocument &document;
    std::size_t paragraph;
    QString selector;
    int start;
    QString value;
    Qt::Key key;
    bool UDFField::*flag;
  } cases[] = {
      {"bold on a party line's name", form, 0, kFirstLine, 9, QStringLiteral("Ahmet"), Qt::Key_B, &UDFField::bold},
      {"italic on an address", form, 1, kSecondLine, 23, QStringLiteral("İzmir"), Qt::Key_I, &UDFField::italic},
      {"underline on a name", form, 1, kSecondLine, 9, QStringLiteral("Mehmet"), Qt::Key_U, &UDFField::underline},
      {"bold on the court minutes' name", minutes, minutesLine, minutesSelector, 15, QStringLiteral("NAŞ"), Qt::Key_B,
       &UDFField::bold},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    UDFDocument expected = c.document;
    UDFField *field = fieldShowing(expected, c.paragraph, c.value);
    ASSERT_NE(field, nullptr);
    ASSERT_FALSE(field->*c.flag);
    field->*c.flag = true;
    ASSERT_TRUE(load(c.document));
    select(c.selector, c.start, c.start + int(c.value.size()));
    pressKeys({{c.key, Qt::ControlModifier}});
    EXPECT_EQ(elementsWithoutOffsets(savedByThePage(c.document)).toStdString(), elementsWithoutOffsets(expected).toStdString());
    pressKeys({{c.key, Qt::ControlModifier}});
    EXPECT_EQ(elementsWithoutOffsets(savedByThePage(c.document)).toStdString(), elementsWithoutOffsets(c.document).toStdString());
  }
}

// The text run of `paragraph` that holds `text`.
const UDFTextRun *runHolding(const UDFParagraph &paragraph, const QString &text) {
  for (const UDFInlineNode &node : paragraph.inlines) {
    if (const UDFTextRun *run = node.asText(); run && run->text.contains(text)) {
      return run;
    }
  }
  return nullptr;
}

// A party line set in 11 points with bold fields, in a paragraph of 12: text typed at the end of a
// field takes the field's face, size and weight (not the paragraph's, which prints larger and
// plain), outside the field; typed at a field's start it takes the run's before it. The keys
// after the first go on in the same run.
TEST(EditorPage_formAttributes, textTypedBesideAFieldTakesTheFieldsFace) {
  const UDFDocument document = formDocument({11, true});
  const struct {
    const char *name;
    int caret;
    QString line;
    bool bold;
  } cases[] = {
      {"end of a field before a plain run", 21, QStringLiteral("DAVACI\t: Ahmet Yılmazxy - Ankara"), true},
      {"end of a field before a space of its own", 14, QStringLiteral("DAVACI\t: Ahmetxy Yılmaz - Ankara"), true},
      {"start of a field after a plain run", 9, QStringLiteral("DAVACI\t: xyAhmet Yılmaz - Ankara"), false},
      {"end of the line's last field", 30, QStringLiteral("DAVACI\t: Ahmet Yılmaz - Ankaraxy"), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(document));
    select(kFirstLine, c.caret);
    pressKeys({{Qt::Key_X, Qt::NoModifier}, {Qt::Key_Y, Qt::NoModifier}});
    const UDFDocument after = savedByThePage(document);
    const UDFParagraph &line = paragraphAt(after, 0);
    EXPECT_EQ(line.plainText().toStdString(), c.line.toStdString());
    const UDFTextRun *typed = runHolding(line, QStringLiteral("xy"));
    ASSERT_NE(typed, nullptr) << "typed outside every field, in one run";
    EXPECT_EQ(typed->size, std::optional<double>(11.0));
    EXPECT_EQ(typed->family, std::optional<QString>(QStringLiteral("Times New Roman")));
    EXPECT_EQ(typed->bold, c.bold);
    expectSpacesHoldOnlyWhiteSpace(after);
  }
  // The picture shows the last line's word as the save has it.
  wait(200);
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  view().grab().toImage().save(folder + QStringLiteral("/editor-form-typed-in-a-fields-face.png"));
}

}

namespace {

using namespace EditorPageSupport;

QString bodyLine(int index) { return QStringLiteral("#udf-body-zone [data-udf-load-index=\"%1\"]").arg(index); }

using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;

// Home, then Shift+Down over `lines` lines, then `key`.
Keys wholeLines(int lines, std::pair<Qt::Key, Qt::KeyboardModifiers> key) {
  Keys keys = {{Qt::Key_Home, Qt::NoModifier}};
  keys.insert(keys.end(), std::size_t(lines), {Qt::Key_Down, Qt::ShiftModifier});
  keys.push_back(key);
  return keys;
}

const Keys kBackspace = {{Qt::Key_Backspace, Qt::NoModifier}};
const Keys kDeleteAtLineEnd = {{Qt::Key_End, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier}};

// Where the line feed of a line the lawyer edited stands: a mark folded into the last run stays
// folded, and a line the next one followed straight on gets a line feed of its own.
UDFLineFeedPlacement edited(UDFLineFeedPlacement placement) {
  return placement == UDFLineFeedPlacement::none ? UDFLineFeedPlacement(UDFLineFeedPlacement::afterElements) : placement;
}

// The line at `index` joined with the one after it, as a word processor joins them: the first
// line's paragraph holds its runs and then the second line's, and ends as the second line ended
// (the run over the line feed that is left, and where its file put that line feed). The first
// line's line feed goes, with the run over it or out of the field that holds it.
void joinWithNext(std::vector<UDFBlock> &blocks, std::size_t index) {
  UDFParagraph &first = *blocks.at(index).asParagraph();
  const UDFParagraph &second = *blocks.at(index + 1).asParagraph();
  if (first.closingRun() != nullptr) {
    first.inlines.pop_back();
  } else if (UDFField *field = first.inlines.empty() ? nullptr : first.inlines.back().asField();
             field && field->value.endsWith(u'\n')) {
    field->value.chop(1);
  }
  first.inlines.insert(first.inlines.end(), second.inlines.begin(), second.inlines.end());
  first.lineFeed = edited(second.lineFeed);
  blocks.erase(blocks.begin() + std::ptrdiff_t(index) + 1);
}

// From the caret at a line's start: `head` characters on, Shift+Down over `lines` lines, Shift+Home
// and Shift+Right over `tail` characters, then `last`: a selection from inside a line to inside a
// later one, as a lawyer makes it, and what is done with it.
Keys acrossLines(int head, int lines, int tail, const Keys &last) {
  Keys keys(std::size_t(head), {Qt::Key_Right, Qt::NoModifier});
  keys.insert(keys.end(), std::size_t(lines), {Qt::Key_Down, Qt::ShiftModifier});
  keys.push_back({Qt::Key_Home, Qt::ShiftModifier});
  keys.insert(keys.end(), std::size_t(tail), {Qt::Key_Right, Qt::ShiftModifier});
  keys.insert(keys.end(), last.begin(), last.end());
  return keys;
}

// The inlines of `paragraph` before the text offset `offset` (`before`) or from it, a text run
// there split in two. A run without text (the one that closes the line) stands after the text.
std::vector<UDFInlineNode> inlinesBeside(const UDFParagraph &paragraph, int offset, bool before) {
  std::vector<UDFInlineNode> kept;
  int at = 0;
  for (const UDFInlineNode &node : paragraph.inlines) {
    const int length = int(node.plainText().size());
    const bool wholeBefore = at + length < offset || (at + length == offset && length > 0);
    if (before ? wholeBefore : at >= offset) {
      kept.push_back(node);
    } else if (at < offset && offset < at + length) {
      const UDFTextRun *run = node.asText();
      if (run == nullptr) {
        ADD_FAILURE() << "the offset " << offset << " splits a piece that is no run";
        return kept;
      }
      UDFTextRun piece = *run;
      piece.text = before ? run->text.left(offset - at) : run->text.mid(offset - at);
      kept.push_back(UDFInlineNode::text(piece));
    }
    at += length;
  }
  return kept;
}

// A selection from `head` characters into the line at `index` to `tail` characters into the line
// `lines` lines after it taken out, and `typed` typed over it ("\n": Enter). Where some of the first
// line stays, the lines join as a word processor joins them: the first line's paragraph holds its
// runs before the selection and then the last line's after it, up to the run that closes the last
// line; what is typed joins the run before it (after a field, it is a run in the field's face), and
// Enter splits the joined line there. Where the selection starts at a line's start, the lines it
// holds whole go and the last keeps its paragraph, a letter typed joining the run after it. The lines
// left end as the last line did.
void takeOutAcross(std::vector<UDFBlock> &blocks, std::size_t index, int lines, int head, int tail, const QString &typed) {
  UDFParagraph &first = *blocks.at(index).asParagraph();
  UDFParagraph &last = *blocks.at(index + std::size_t(lines)).asParagraph();
  std::vector<UDFInlineNode> after = inlinesBeside(last, tail, false);
  const auto begin = blocks.begin() + std::ptrdiff_t(index);
  if (head == 0) {
    if (!typed.isEmpty()) {
      after.front().asText()->text.prepend(typed);
    }
    last.inlines = after;
    last.lineFeed = edited(last.lineFeed);
    blocks.erase(begin, begin + lines);
    return;
  }
  std::vector<UDFInlineNode> joined = inlinesBeside(first, head, true);
  UDFParagraph split = first;
  if (typed == QLatin1String("\n")) {
    split.inlines = after;
    split.lineFeed = edited(last.lineFeed);
    joined.push_back(UDFInlineNode::text(*last.closingRun()));
  } else {
    if (const UDFField *field = joined.back().asField(); field && !typed.isEmpty()) {
      joined.push_back(UDFInlineNode::text(field->runOf(typed)));
    } else if (!typed.isEmpty()) {
      joined.back().asText()->text += typed;
    }
    joined.insert(joined.end(), after.begin(), after.end());
  }
  first.inlines = joined;
  first.lineFeed = edited(last.lineFeed);
  blocks.erase(begin + 1, begin + 1 + lines);
  if (typed == QLatin1String("\n")) {
    blocks.insert(begin + 1, UDFBlock::paragraph(split));
  }
}

// The text of the caret's line before the caret; "selection" when more than a caret is selected.
QString textBeforeCaret() {
  return run(QStringLiteral("(function (selection) {"
                            "  if (!selection.isCollapsed) { return 'selection'; }"
                            "  var node = selection.anchorNode;"
                            "  var before = document.createRange();"
                            "  before.setStart((node.nodeType === 1 ? node : node.parentNode).closest('p'), 0);"
                            "  before.setEnd(node, selection.anchorOffset);"
                            "  return before.toString();"
                            "})(getSelection())"))
      .toString();
}

// Whole lines selected with Home and Shift+Down and taken out with Delete, Backspace or Ctrl+X, two
// lines joined with Backspace at a line's start or Delete at a line's end, and a selection from inside
// a line to inside a later one taken out with those keys or typed over, at the body's start and end,
// around empty lines, lines that open with a tab or end in a field and a table, at a field's edges and
// in a table's cell: the save differs from the form only by the lines taken out or joined and what was
// typed. The line after the lines taken out keeps its own attributes and its runs theirs (it took the
// first line's, and its runs lost what the page does not show); the runs of a line joined to the one
// before keep theirs in that line's paragraph (a line of one run lost its style name and bold="false"),
// which ends as the joined line did. Undo gives the form back with the caret or the selection where the
// keys found it (in one step, or two where a key typed over the selection: the typing, then the lines),
// and redo takes the lines out or joins them again.
TEST(EditorPage_formAttributes, linesTakenOutOrJoinedLeaveTheirRunsAsTheyWere) {
  auto parsed = UDFXMLParser::parse(NeighbourLinesForm::contentXML());
  ASSERT_TRUE(parsed.ok());
  const UDFDocument document = *parsed;
  const std::pair<Qt::Key, Qt::KeyboardModifiers> kDelete = {Qt::Key_Delete, Qt::NoModifier};
  const std::pair<Qt::Key, Qt::KeyboardModifiers> kCut = {Qt::Key_X, Qt::ControlModifier};
  const int kAfterTable = NeighbourLinesForm::kTableIndex + 1;
  const QString cellLine = QStringLiteral("#udf-body-zone td p:nth-of-type(%1)");
  const struct {
    const char *name;
    QString line; // where the keys start, at the line's start
    Keys keys;
    int firstBlock;         // the first line they change among the body's blocks, or -1 for the table cell's
    int lines;              // how many lines they take out whole, or how many line ends a selection across lines
                            // holds; none where they join the first line and the next
    int head = -1;          // for a selection across lines, how many characters of the first line it leaves
    int tail = 0;           // and how many of the last line it holds
    const char *typed = ""; // what is typed over it ("\n": Enter)
  } cases[] = {
      {"the body's first line", bodyLine(0), wholeLines(1, kDelete), 0, 1},
      {"a line aligned right before an empty line", bodyLine(1), wholeLines(1, {Qt::Key_Backspace, Qt::NoModifier}), 1, 1},
      {"an empty line before a line that opens with a tab", bodyLine(2), wholeLines(1, kDelete), 2, 1},
      {"a line that opens with a tab", bodyLine(3), wholeLines(1, kCut), 3, 1},
      {"two lines", bodyLine(1), wholeLines(2, kDelete), 1, 2},
      {"a cell's first line", cellLine.arg(1), wholeLines(1, kDelete), -1, 1},
      {"an empty line after a table", bodyLine(kAfterTable), wholeLines(1, kDelete), kAfterTable, 1},
      {"an empty line before the last", bodyLine(kAfterTable + 1), wholeLines(1, kCut), kAfterTable + 1, 1},
      {"a line of one run joined to a party line", bodyLine(1), kBackspace, 0, 0},
      {"a line joined to an empty line after it", bodyLine(1), kDeleteAtLineEnd, 1, 0},
      {"an empty line joined to a line that opens with a tab", bodyLine(3), kBackspace, 2, 0},
      {"a line that ends in a field joined to the line after it", bodyLine(3), kDeleteAtLineEnd, 3, 0},
      {"a cell's lines joined", cellLine.arg(2), kBackspace, -1, 0},
      {"an empty line joined to the last line", bodyLine(kAfterTable + 1), kDeleteAtLineEnd, kAfterTable + 1, 0},
      {"from inside a line over an empty line and a tab's line to inside a line", bodyLine(1), acrossLines(3, 3, 8, {kDelete}), 1,
       3, 3, 8},
      {"from a party line's value to inside the line after it", bodyLine(0), acrossLines(10, 1, 7, kBackspace), 0, 1, 10, 7},
      {"from inside a line to a field's start", bodyLine(1), acrossLines(7, 2, 1, {kCut}), 1, 2, 7, 1},
      {"from a field's end to inside the line after it", bodyLine(3), acrossLines(7, 1, 8, {kDelete}), 3, 1, 7, 8},
      {"from a line's start to a field's start", bodyLine(1), acrossLines(0, 2, 1, {kDelete}), 1, 2, 0, 1},
      {"from inside a cell's line to inside the next", cellLine.arg(1), acrossLines(2, 1, 3, {kDelete}), -1, 1, 2, 3},
      {"a letter typed over a party line's value and the line after it", bodyLine(0),
       acrossLines(12, 1, 3, {{Qt::Key_X, Qt::NoModifier}}), 0, 1, 12, 3, "x"},
      {"a letter typed over a field's end and the whole line after it", bodyLine(3),
       acrossLines(7, 1, 28, {{Qt::Key_X, Qt::NoModifier}}), 3, 1, 7, 28, "x"},
      {"a letter typed over a line from its start to inside the line after it", bodyLine(0),
       acrossLines(0, 1, 3, {{Qt::Key_X, Qt::NoModifier}}), 0, 1, 0, 3, "x"},
      {"Enter over a party line's value and the line after it", bodyLine(0),
       acrossLines(12, 1, 3, {{Qt::Key_Return, Qt::NoModifier}}), 0, 1, 12, 3, "\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    UDFDocument expected = document;
    std::vector<UDFBlock> &blocks = c.firstBlock < 0
                                        ? expected.blocks[NeighbourLinesForm::kTableIndex].asTable()->rows[0].cells[0].blocks
                                        : expected.blocks;
    const std::size_t first = std::size_t(std::max(c.firstBlock, 0));
    const QString typed = QString::fromUtf8(c.typed);
    if (c.head >= 0) {
      takeOutAcross(blocks, first, c.lines, c.head, c.tail, typed);
    } else if (c.lines > 0) {
      blocks.erase(blocks.begin() + std::ptrdiff_t(first), blocks.begin() + std::ptrdiff_t(first) + c.lines);
    } else {
      joinWithNext(blocks, first);
    }
    ASSERT_TRUE(load(document));
    caretAtLineStart(c.line);
    const bool joins = c.lines == 0 || c.head >= 0;
    QString joinedLine;
    if (c.head >= 0) {
      joinedLine = typed == QLatin1String("\n") ? QString()
                                                : run(QStringLiteral("document.querySelector(%1).textContent.slice(0, %2)")
                                                          .arg(UDFEditorScriptText::jsString(c.line))
                                                          .arg(c.head))
                                                          .toString() +
                                                      typed;
    } else if (joins) {
      joinedLine = run(QStringLiteral("(function (line) { return (%1 ? line : line.previousElementSibling)"
                                      ".textContent; })(document.querySelector(%2))")
                           .arg(c.keys == kBackspace ? QStringLiteral("false") : QStringLiteral("true"),
                                UDFEditorScriptText::jsString(c.line)))
                       .toString();
    }
    // A key typed over the selection is a step of its own after the lines are taken out.
    const int steps = typed.isEmpty() ? 1 : 2;
    pressKeys(Keys(c.keys.begin(), c.keys.end() - 1));
    const QString caretBefore = textBeforeCaret();
    pressKeys({c.keys.back()});
    EXPECT_EQ(elementsWithoutOffsets(savedByThePage(document)).toStdString(), elementsWithoutOffsets(expected).toStdString());
    if (joins) {
      EXPECT_EQ(textBeforeCaret().toStdString(), joinedLine.toStdString()) << "the caret where the lines met";
    }
    pressKeys(Keys(std::size_t(steps), {Qt::Key_Z, Qt::ControlModifier}));
    EXPECT_EQ(elementsWithoutOffsets(savedByThePage(document)).toStdString(), elementsWithoutOffsets(document).toStdString())
        << "after undo";
    if (joins) {
      EXPECT_EQ(textBeforeCaret().toStdString(), caretBefore.toStdString()) << "the caret after undo";
    }
    pressKeys(Keys(std::size_t(steps), {Qt::Key_Y, Qt::ControlModifier}));
    EXPECT_EQ(elementsWithoutOffsets(savedByThePage(document)).toStdString(), elementsWithoutOffsets(expected).toStdString())
        << "after redo";
    if (joins) {
      EXPECT_EQ(textBeforeCaret().toStdString(), joinedLine.toStdString()) << "the caret after redo";
    }
  }
}

// A court heading's line that holds only a field over its line feed (FieldLineForm), joined to the
// line before it and the line after it joined to it: the field ends the heading's first line over
// that line feed, or gives it up to the line joined after it and keeps what is left of its value.
TEST(EditorPage_formAttributes, aFieldOverItsLineFeedGivesItUpToTheLineJoinedAfterIt) {
  auto parsed = UDFXMLParser::parse(FieldLineForm::contentXML());
  ASSERT_TRUE(parsed.ok());
  const UDFDocument document = *parsed;
  const QString line = QStringLiteral("#udf-body-zone p:nth-of-type(%1)");
  const struct {
    const char *name;
    QString line;
    Keys keys;
    std::size_t first;
  } cases[] = {
      {"the line before joined to the field's", line.arg(1), kDeleteAtLineEnd, 0},
      {"the line after joined to the field's", line.arg(3), kBackspace, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    UDFDocument expected = document;
    joinWithNext(expected.blocks, c.first);
    ASSERT_TRUE(load(document));
    caretAtLineStart(c.line);
    pressKeys(c.keys);
    const QByteArray saved = UDFXMLSerializer::serializeToData(savedByThePage(document));
    const QByteArray wanted = UDFXMLSerializer::serializeToData(expected);
    EXPECT_EQ(FieldLineForm::pool(saved).toStdString(), FieldLineForm::pool(wanted).toStdString());
    EXPECT_EQ(FieldLineForm::elements(saved).toStdString(), FieldLineForm::elements(wanted).toStdString());
  }
}

// A record whose party line and clerk's line have their marks folded into their last runs, each
// run's element carrying what the page does not show (FoldedMarkForm), typed into, joined with its
// neighbours by Backspace and Delete, a selection across two of its lines taken out, the clerk's
// line copied whole and pasted before the first line and inside the last: the save is the command
// line's save of the same edit, byte for byte. The mark that ends a line as before stays folded into
// that line's last run, one element with every attribute (typed into, joined or pasted it split off
// as an element of its own without bold="false", header="false" and the run's Alignment, LeftIndent,
// LineSpacing and RightIndent). Undo gives the record back, and redo the edit.
TEST(EditorPage_formAttributes, aMarkFoldedIntoItsRunStaysFoldedWithEveryAttribute) {
  auto parsed = UDFXMLParser::parse(FoldedMarkForm::contentXML());
  ASSERT_TRUE(parsed.ok());
  const UDFDocument document = *parsed;
  ASSERT_EQ(document.blocks.at(1).asParagraph()->lineFeed, UDFLineFeedPlacement::inLastRun);
  ASSERT_EQ(document.blocks.at(2).asParagraph()->lineFeed, UDFLineFeedPlacement::inLastRun);
  const auto textOf = [](std::vector<UDFBlock> &blocks, std::size_t line, std::size_t inline_) -> QString & {
    return blocks.at(line).asParagraph()->inlines.at(inline_).asText()->text;
  };
  const auto copyClerksLine = [] {
    caretAtLineStart(bodyLine(2));
    pressKeys({{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_C, Qt::ControlModifier}});
  };
  const struct {
    const char *name;
    std::function<void()> edit;
    std::function<void(std::vector<UDFBlock> &)> expected;
  } cases[] = {
      {"a letter typed inside the party line's value",
       [] {
         select(bodyLine(1), 13);
         pressKeys({{Qt::Key_X, Qt::NoModifier}});
       },
       [&](std::vector<UDFBlock> &blocks) { textOf(blocks, 1, 2) = QStringLiteral(": Ali xKaya"); }},
      {"a digit typed at the clerk's line's end",
       [] {
         caretAtLineStart(bodyLine(2));
         pressKeys({{Qt::Key_End, Qt::NoModifier}, {Qt::Key_5, Qt::NoModifier}});
       },
       [&](std::vector<UDFBlock> &blocks) { textOf(blocks, 2, 0) = QStringLiteral("Katip 1669435"); }},
      {"the party line joined to the line before with Backspace",
       [] {
         caretAtLineStart(bodyLine(1));
         pressKeys(kBackspace);
       },
       [](std::vector<UDFBlock> &blocks) { joinWithNext(blocks, 0); }},
      {"the clerk's line joined to the party line with Backspace",
       [] {
         caretAtLineStart(bodyLine(2));
         pressKeys(kBackspace);
       },
       [](std::vector<UDFBlock> &blocks) { joinWithNext(blocks, 1); }},
      {"the clerk's line joined to the party line with Delete at its end",
       [] {
         caretAtLineStart(bodyLine(1));
         pressKeys(kDeleteAtLineEnd);
       },
       [](std::vector<UDFBlock> &blocks) { joinWithNext(blocks, 1); }},
      {"the last line joined to the clerk's line with Backspace",
       [] {
         caretAtLineStart(bodyLine(3));
         pressKeys(kBackspace);
       },
       [](std::vector<UDFBlock> &blocks) { joinWithNext(blocks, 2); }},
      {"from inside the party line's value to inside the clerk's line",
       [] {
         caretAtLineStart(bodyLine(1));
         pressKeys(acrossLines(9, 1, 6, {{Qt::Key_Delete, Qt::NoModifier}}));
       },
       [](std::vector<UDFBlock> &blocks) { takeOutAcross(blocks, 1, 1, 9, 6, QString()); }},
      {"the clerk's line copied and pasted before the first line",
       [&] {
         copyClerksLine();
         caretAtLineStart(bodyLine(0));
         pressKeys({{Qt::Key_V, Qt::ControlModifier}});
       },
       [](std::vector<UDFBlock> &blocks) { blocks.insert(blocks.begin(), blocks.at(2)); }},
      {"the clerk's line copied and pasted inside the last line",
       [&] {
         copyClerksLine();
         select(bodyLine(3), 9);
         pressKeys({{Qt::Key_V, Qt::ControlModifier}});
       },
       [](std::vector<UDFBlock> &blocks) {
         UDFParagraph pasted = *blocks.at(2).asParagraph();
         UDFParagraph &last = *blocks.at(3).asParagraph();
         const std::vector<UDFInlineNode> head = inlinesBeside(last, 9, true);
         pasted.inlines.insert(pasted.inlines.begin(), head.begin(), head.end());
         last.inlines = inlinesBeside(last, 9, false);
         blocks.insert(blocks.begin() + 3, UDFBlock::paragraph(pasted));
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    UDFDocument expected = document;
    c.expected(expected.blocks);
    ASSERT_TRUE(load(document));
    c.edit();
    EXPECT_EQ(UDFXMLSerializer::serialize(savedByThePage(document)).toStdString(),
              UDFXMLSerializer::serialize(expected).toStdString());
    pressKeys({{Qt::Key_Z, Qt::ControlModifier}});
    EXPECT_EQ(UDFXMLSerializer::serialize(savedByThePage(document)).toStdString(),
              UDFXMLSerializer::serialize(document).toStdString())
        << "after undo";
    pressKeys({{Qt::Key_Y, Qt::ControlModifier}});
    EXPECT_EQ(UDFXMLSerializer::serialize(savedByThePage(document)).toStdString(),
              UDFXMLSerializer::serialize(expected).toStdString())
        << "after redo";
  }
}

// A line cut whole (Home, Shift+Down, Ctrl+X) and pasted at the start of another line moves there
// as it was, and the lines around both places keep theirs.
TEST(EditorPage_formAttributes, aLineCutAndPastedElsewhereMovesAsItWas) {
  auto parsed = UDFXMLParser::parse(NeighbourLinesForm::contentXML());
  ASSERT_TRUE(parsed.ok());
  const UDFDocument document = *parsed;
  UDFDocument expected = document;
  const UDFBlock moved = expected.blocks[1];
  expected.blocks.erase(expected.blocks.begin() + 1);
  expected.blocks.insert(expected.blocks.begin() + 3, moved);
  ASSERT_TRUE(load(document));
  caretAtLineStart(bodyLine(1));
  pressKeys({{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_X, Qt::ControlModifier}});
  caretAtLineStart(bodyLine(4));
  pressKeys({{Qt::Key_V, Qt::ControlModifier}});
  EXPECT_EQ(elementsWithoutOffsets(savedByThePage(document)).toStdString(), elementsWithoutOffsets(expected).toStdString());
}

}

namespace {

using namespace EditorPageSupport;

// `document` with a tab and the word "ek" typed after the run that opens the body's paragraph at
// `index`, as the label's own: the tab states the run's style name, the attributes the model keeps
// unread of it and its weight, and the word is the run again.
UDFDocument withTabAndWordAfterLabel(UDFDocument document, std::size_t index) {
  std::vector<UDFInlineNode> &line = document.blocks.at(index).asParagraph()->inlines;
  const UDFTextRun label = *line.front().asText();
  UDFInlineTab tab;
  tab.family = label.family;
  tab.size = label.size;
  tab.preservedAttributes.entries.push_back({QStringLiteral("resolver"), label.resolver.value_or(QString())});
  for (const UDFPreservedAttributes::Entry &entry : label.preservedAttributes.entries) {
    tab.preservedAttributes.entries.push_back(entry);
  }
  tab.preservedAttributes.entries.push_back({QStringLiteral("bold"), QStringLiteral("true")});
  UDFTextRun word = label;
  word.text = QStringLiteral("ek");
  line.insert(line.begin() + 1, {UDFInlineNode::tab(tab), UDFInlineNode::text(word)});
  return document;
}

// Tab pressed right after a form's bold label, then a word typed: the tab and the word take the
// label run's attributes, the court's header="true" and the style name among them (they went in
// without them, where a letter typed there kept them), and nothing else of the line changes: on the
// court minutes the tab took the line's last run, "\t  ", with it.
TEST(EditorPage_formAttributes, aTabAndAWordTypedAfterALabelTakeTheLabelsRun) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument form = formDocument({11, false});
  const UDFDocument minutes = sample(QStringLiteral("court-minutes.udf"));
  const struct {
    const char *name;
    const UDFDocument &document;
    std::size_t line;
    int labelEnd;
  } cases[] = {
      {"a party line's label before its tab", form, 0, 6},
      {"the court minutes' label before a space", minutes, 5, 9},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QString *header = c.document.blocks.at(c.line).asParagraph()->inlines.front().asText()->preservedAttributes.value(
        u"header");
    ASSERT_TRUE(header && *header == QLatin1String("true")) << "the line opens with a label";
    ASSERT_TRUE(load(c.document));
    select(QStringLiteral("#udf-body-zone [data-udf-load-index=\"%1\"]").arg(c.line), c.labelEnd);
    pressKeys({{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_E, Qt::NoModifier}, {Qt::Key_K, Qt::NoModifier}});
    EXPECT_EQ(elementsWithoutOffsets(savedByThePage(c.document)).toStdString(),
              elementsWithoutOffsets(withTabAndWordAfterLabel(c.document, c.line)).toStdString());
  }
}

}
