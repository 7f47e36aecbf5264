// SPDX-License-Identifier: LicenseRef-Proprietary
// Whole lines copied or cut in the editor page and pasted back, in Chromium, with the keys a
// lawyer uses (Home, Shift+Down, Ctrl+C or Ctrl+X, Ctrl+End, Ctrl+V): the saved file is the
// original with the pasted paragraphs, each the copied one again, and the line the paste went
// into keeps its attributes, the run that closes it and its text. Undo takes the paste back in
// one step and redo gives it again.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorScriptText.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/templates/UDFTemplateLibrary.h"
#include "tests/support/FeeRecordForm.h"
#include "tests/support/PartyLinesForm.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace whole_lines_paste {

using namespace EditorPageSupport;

using Key = std::pair<Qt::Key, Qt::KeyboardModifiers>;
const Key kHome{Qt::Key_Home, Qt::NoModifier};
const Key kSelectDown{Qt::Key_Down, Qt::ShiftModifier};
const Key kCopy{Qt::Key_C, Qt::ControlModifier};
const Key kCut{Qt::Key_X, Qt::ControlModifier};
const Key kPaste{Qt::Key_V, Qt::ControlModifier};
const Key kDocumentEnd{Qt::Key_End, Qt::ControlModifier};
const Key kUndo{Qt::Key_Z, Qt::ControlModifier};
const Key kRedo{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier};

UDFDocument partyLinesForm() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("taraflar.udf"));
  EXPECT_TRUE(PartyLinesForm::write(path));
  auto opened = UDFDocumentService::openFile(path);
  EXPECT_TRUE(opened.ok());
  return opened.ok() ? *opened : UDFDocument{};
}

int blockStartingWith(const UDFDocument &document, const QString &text) {
  for (std::size_t i = 0; i < document.blocks.size(); ++i) {
    if (document.blocks[i].plainText().startsWith(text)) {
      return int(i);
    }
  }
  ADD_FAILURE() << "no block starts with " << text.toStdString();
  return 0;
}

QString loadedBlock(int index) { return QStringLiteral("#udf-body-zone [data-udf-load-index=\"%1\"]").arg(index); }

// Selects from the `startOffset`th character of the text of one loaded block to the `endOffset`th
// of another's.
void selectAcross(int startBlock, int startOffset, int endBlock, int endOffset) {
  EditorPageSupport::selectAcross(loadedBlock(startBlock), startOffset, loadedBlock(endBlock), endOffset);
}

// The elements of the saved content.xml, offsets aside, and the text: what the court's system
// reads, a line each.
QStringList savedForm(const UDFDocument &document) {
  const QString xml = UDFXMLSerializer::serialize(document);
  return (PartyLinesForm::elementsWithoutOffsets(xml) + u'\n' + document.plainText()).split(u'\n');
}

// Empty when the two are the same; else the lines where they part, with their numbers.
std::string difference(const QStringList &saved, const QStringList &expected) {
  std::string out;
  for (qsizetype i = 0; i < std::max(saved.size(), expected.size()); ++i) {
    const QString a = saved.value(i, QStringLiteral("(none)"));
    const QString b = expected.value(i, QStringLiteral("(none)"));
    if (a != b) {
      out += "line " + std::to_string(i) + "\n  saved:    " + a.toStdString() + "\n  expected: " + b.toStdString() + '\n';
    }
  }
  return out;
}

std::vector<UDFInlineNode> withoutClosingRun(const UDFParagraph &paragraph) {
  std::vector<UDFInlineNode> inlines = paragraph.inlines;
  if (paragraph.closingRun() != nullptr) {
    inlines.pop_back();
  }
  return inlines;
}

// The attributes and the closing run of `paragraph` around `runs`.
UDFBlock around(const UDFParagraph &paragraph, const std::vector<UDFInlineNode> &runs) {
  UDFParagraph out = paragraph;
  out.inlines = runs;
  if (const UDFTextRun *closing = paragraph.closingRun()) {
    out.inlines.push_back(UDFInlineNode::text(*closing));
  }
  return UDFBlock::paragraph(out);
}

std::vector<UDFInlineNode> operator+(std::vector<UDFInlineNode> first, const std::vector<UDFInlineNode> &second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const UDFParagraph &paragraphOf(const UDFDocument &document, int index) {
  return *document.blocks.at(std::size_t(index)).asParagraph();
}

// Runs `from` to `to` (not the closing run) of the paragraph at `index`.
std::vector<UDFInlineNode> runsOf(const UDFDocument &document, int index, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  const std::vector<UDFInlineNode> all = withoutClosingRun(paragraphOf(document, index));
  return {all.begin() + qsizetype(std::min(from, all.size())), all.begin() + qsizetype(std::min(to, all.size()))};
}

// The text run of `paragraph` holding `text`: its first `at` characters, or the rest.
std::vector<UDFInlineNode> runPart(const UDFParagraph &paragraph, const QString &text, qsizetype at, bool before) {
  for (const UDFInlineNode &node : paragraph.inlines) {
    if (const UDFTextRun *run = node.asText(); run && run->text == text) {
      UDFTextRun part = *run;
      part.text = before ? text.left(at) : text.mid(at);
      return {UDFInlineNode::text(part)};
    }
  }
  ADD_FAILURE() << "no run " << text.toStdString();
  return {};
}

UDFDocument withBlocks(UDFDocument document, int at, const std::vector<UDFBlock> &blocks) {
  document.blocks.insert(document.blocks.begin() + at, blocks.begin(), blocks.end());
  return document;
}

UDFDocument withoutBlocks(UDFDocument document, int first, int count) {
  document.blocks.erase(document.blocks.begin() + first, document.blocks.begin() + first + count);
  return document;
}

std::vector<UDFBlock> blocksOf(const UDFDocument &document, int first, int count) {
  return {document.blocks.begin() + first, document.blocks.begin() + first + count};
}

// Copies (or cuts) whole lines from the start of loaded block `first`: Home, then Shift+Down
// `count` times.
void copyLines(int first, int count, const Key &key = kCopy) {
  select(loadedBlock(first), 0);
  std::vector<Key> keys = {kHome};
  keys.insert(keys.end(), std::size_t(count), kSelectDown);
  keys.push_back(key);
  pressKeys(keys);
}

UDFDocument courtMinutes() { return sample(QStringLiteral("court-minutes.udf")); }

UDFDocument parsed(const QByteArray &contentXML) {
  auto document = UDFXMLParser::parse(contentXML);
  EXPECT_TRUE(document.ok());
  return document.ok() ? *document : UDFDocument{};
}

UDFDocument feeRecord() { return parsed(FeeRecordForm::contentXML()); }

// The fee record's label lines (blocks 2 and 3) stand right above `below`.
std::function<UDFDocument()> feeRecordWithLabelLinesAbove(FeeRecordForm::Below below) {
  return [below] { return parsed(FeeRecordForm::withLabelLinesAbove(below)); };
}

// The caret at the end of the text of loaded block `index` of `form`.
void atLineEnd(const UDFDocument &form, int index) {
  select(loadedBlock(index), int(paragraphOf(form, index).plainText().size()));
}

// The court minute's first party line; its party lines end in a field.
int partyLine(const UDFDocument &minutes) { return blockStartingWith(minutes, QStringLiteral("ŞCRŞÇŞ")); }

// The empty line after a paragraph of the court minute.
int emptyLine(const UDFDocument &minutes) { return blockStartingWith(minutes, QStringLiteral("22-RÇĞ")) + 1; }

// That paragraph ends in a run of a lone line feed, whose empty line the page shows before the empty
// line after it.
int runsEmptyLine(const UDFDocument &minutes) { return emptyLine(minutes) - 1; }

struct Case {
  const char *what;
  std::function<UDFDocument()> form;
  // Copies or cuts in the loaded form; then puts the caret where the paste goes.
  std::function<void(const UDFDocument &form)> copy;
  std::function<void(const UDFDocument &form)> place;
  // What the document pasted into holds before the paste and after it.
  std::function<UDFDocument(const UDFDocument &form, const UDFDocument &target)> before;
  std::function<UDFDocument(const UDFDocument &form, const UDFDocument &target)> after;
  // The document pasted into, when not the form.
  std::function<UDFDocument()> into = nullptr;
};

UDFDocument unchanged(const UDFDocument &, const UDFDocument &target) { return target; }

void nowhere(const UDFDocument &) {}

// Lines of the court minute (they end in fields) and of a small form made as the court's editor
// writes party lines, pasted where a lawyer pastes them: onto an empty line, at the end of the
// last line (one that ends in a field without a line feed among them), at the end of a line in
// the middle, into a new document, into the middle of a line, over a selection, and cut and
// pasted back in place; and a copy that reaches the end of the form, which holds its last line's
// end. The saved file is the command line's save of the original with the pasted paragraphs, each
// the copied one again (its runs, fields, tab, attributes and closing run); a line the paste
// starts inside joins the first of them, unless the paste starts at the end of its text, and the
// line the caret was in keeps its attributes, closing run and text. No U+200B, no empty field, no
// paragraph of the engine's making. One undo takes the paste back, redo gives it again.
TEST(EditorPage_wholeLinesPaste, pastedLinesAreSavedAsTheCopiedParagraphsAndTheLineKeepsItsEnd) {
  VELK_NEEDS_SAMPLES();
  const Case cases[] = {
      {"two party lines of the court minute onto an empty line", courtMinutes,
       [](const UDFDocument &minutes) { copyLines(partyLine(minutes), 2); },
       [](const UDFDocument &minutes) { select(loadedBlock(emptyLine(minutes)), 0); }, unchanged,
       [](const UDFDocument &minutes, const UDFDocument &) {
         return withBlocks(minutes, emptyLine(minutes), blocksOf(minutes, partyLine(minutes), 2));
       }},
      // As the court's editor has every line feed end a line: the lines go after the paragraph's
      // text, which the run's line feed now ends, and before the empty line it made.
      {"two party lines of the court minute onto the empty line a run's line feed makes", courtMinutes,
       [](const UDFDocument &minutes) { copyLines(partyLine(minutes), 2); },
       [](const UDFDocument &minutes) {
         const int line = runsEmptyLine(minutes);
         select(loadedBlock(line), int(paragraphOf(minutes, line).plainText().size()));
       },
       unchanged,
       [](const UDFDocument &minutes, const UDFDocument &) {
         const int line = runsEmptyLine(minutes);
         const UDFParagraph &paragraph = paragraphOf(minutes, line);
         std::vector<UDFInlineNode> text = runsOf(minutes, line);
         EXPECT_EQ(text.back().plainText(), QStringLiteral("\n"));
         text.pop_back();
         UDFDocument out = minutes;
         out.blocks[std::size_t(line)] = around(paragraph, text);
         std::vector<UDFBlock> after = blocksOf(minutes, partyLine(minutes), 2);
         after.push_back(around(paragraph, {}));
         return withBlocks(out, line + 1, after);
       }},
      // The third party line takes two lines on the sheet.
      {"the party lines of the court minute cut with Shift+Down four times and pasted back in place", courtMinutes,
       [](const UDFDocument &minutes) { copyLines(partyLine(minutes), 4, kCut); }, nowhere,
       [](const UDFDocument &minutes, const UDFDocument &) { return withoutBlocks(minutes, partyLine(minutes), 3); }, unchanged},
      // Whole lines pasted at the end of a line's text come after that line, which keeps its own
      // layout and closing run (it took the first pasted line's layout, and its own went to an
      // empty line after the paste).
      {"two party lines at the end of the court minute's last line", courtMinutes,
       [](const UDFDocument &minutes) { copyLines(partyLine(minutes), 2); },
       [](const UDFDocument &) { pressKeys({kDocumentEnd}); }, unchanged,
       [](const UDFDocument &minutes, const UDFDocument &) {
         return withBlocks(minutes, int(minutes.blocks.size()), blocksOf(minutes, partyLine(minutes), 2));
       }},
      // The last line ends in a field with no line feed of its own: the file got a paragraph of
      // U+200B alone, a line feed no element covered, and the line glued to the centred heading.
      {"a fee record's heading and line at the end of its last line, a field without a line feed", feeRecord,
       [](const UDFDocument &) { copyLines(0, 2); }, [](const UDFDocument &) { pressKeys({kDocumentEnd}); }, unchanged,
       [](const UDFDocument &record, const UDFDocument &) { return withBlocks(record, 3, blocksOf(record, 0, 2)); }},
      // Shift+Down from the second label line ends the selection where the table begins, in its first
      // cell: the lines are copied whole, without an empty piece of the table, and go after the last
      // line, which keeps its text and layout (it joined the first label line and took its layout,
      // and an empty one-cell table and an empty line came after). A selection that ends on a page
      // break (Shift+Down passes over one) is whole lines likewise.
      {"a fee record's label lines right above its table, at the end of its last line",
       feeRecordWithLabelLinesAbove(FeeRecordForm::Below::table), [](const UDFDocument &) { copyLines(2, 2); },
       [](const UDFDocument &) { pressKeys({kDocumentEnd}); }, unchanged,
       [](const UDFDocument &record, const UDFDocument &) {
         return withBlocks(record, int(record.blocks.size()), blocksOf(record, 2, 2));
       }},
      {"a fee record's label lines right above a page break, selected up to it, at the end of its last line",
       feeRecordWithLabelLinesAbove(FeeRecordForm::Below::pageBreak),
       [](const UDFDocument &) {
         selectAcross(2, 0, 4, 0);
         pressKeys({kCopy});
       },
       [](const UDFDocument &) { pressKeys({kDocumentEnd}); }, unchanged,
       [](const UDFDocument &record, const UDFDocument &) {
         return withBlocks(record, int(record.blocks.size()), blocksOf(record, 2, 2));
       }},
      {"the label line right above the table alone, at the end of its last line",
       feeRecordWithLabelLinesAbove(FeeRecordForm::Below::table), [](const UDFDocument &) { copyLines(3, 1); },
       [](const UDFDocument &) { pressKeys({kDocumentEnd}); }, unchanged,
       [](const UDFDocument &record, const UDFDocument &) {
         return withBlocks(record, int(record.blocks.size()), blocksOf(record, 3, 1));
       }},
      {"a form's two party lines at the end of its first line, which ends in a field", partyLinesForm,
       [](const UDFDocument &) { copyLines(0, 2); }, [](const UDFDocument &form) { atLineEnd(form, 0); }, unchanged,
       [](const UDFDocument &form, const UDFDocument &) { return withBlocks(form, 1, blocksOf(form, 0, 2)); }},
      // What the selection leaves of its first line keeps that line's paragraph; nothing is left of
      // the line it ends in.
      {"a form's two party lines over a selection from its first line's name to its second line's end", partyLinesForm,
       [](const UDFDocument &) { copyLines(0, 2); },
       [](const UDFDocument &form) { selectAcross(0, 9, 1, int(paragraphOf(form, 1).plainText().size())); }, unchanged,
       [](const UDFDocument &form, const UDFDocument &) {
         UDFDocument out = form;
         out.blocks[0] = around(paragraphOf(form, 0), runsOf(form, 0, 0, 3));
         out.blocks[1] = form.blocks[0];
         return withBlocks(out, 2, {form.blocks[1]});
       }},
      {"two party lines of the court minute into a new document", courtMinutes,
       [](const UDFDocument &minutes) { copyLines(partyLine(minutes), 2); },
       [](const UDFDocument &) { select(QStringLiteral("#udf-body-zone p"), 0); }, unchanged,
       [](const UDFDocument &minutes, const UDFDocument &blank) {
         return withBlocks(blank, 0, blocksOf(minutes, partyLine(minutes), 2));
       },
       UDFTemplateLibrary::makeBlankA4},
      {"a form's two party lines cut and pasted back", partyLinesForm, [](const UDFDocument &) { copyLines(0, 2, kCut); },
       nowhere, [](const UDFDocument &form, const UDFDocument &) { return withoutBlocks(form, 0, 2); }, unchanged},
      {"a form's two party lines into the middle of its last line", partyLinesForm, [](const UDFDocument &) { copyLines(0, 2); },
       [](const UDFDocument &) { select(loadedBlock(2), 7); }, unchanged,
       [](const UDFDocument &form, const UDFDocument &) {
         const UDFParagraph &last = paragraphOf(form, 2);
         const QString text = QStringLiteral("Duruşma açıldı.");
         UDFDocument out = form;
         out.blocks[2] = around(last, runPart(last, text, 7, false));
         return withBlocks(out, 2,
                           {around(paragraphOf(form, 0), runPart(last, text, 7, true) + runsOf(form, 0)), form.blocks[1]});
       }},
      {"a form's lines from the first one's name to the second one's label, into the middle of its last line", partyLinesForm,
       [](const UDFDocument &) {
         selectAcross(0, 9, 1, 6);
         pressKeys({kCopy});
       },
       [](const UDFDocument &) { select(loadedBlock(2), 7); }, unchanged,
       [](const UDFDocument &form, const UDFDocument &) {
         const UDFParagraph &last = paragraphOf(form, 2);
         const QString text = QStringLiteral("Duruşma açıldı.");
         UDFDocument out = form;
         out.blocks[2] = around(last, runsOf(form, 1, 0, 1) + runPart(last, text, 7, false));
         return withBlocks(out, 2, {around(paragraphOf(form, 0), runPart(last, text, 7, true) + runsOf(form, 0, 3))});
       }},
      {"a form's two party lines over a selection from its first line's name to the middle of its last line", partyLinesForm,
       [](const UDFDocument &) { copyLines(0, 2); }, [](const UDFDocument &) { selectAcross(0, 9, 2, 7); }, unchanged,
       [](const UDFDocument &form, const UDFDocument &) {
         const UDFParagraph &last = paragraphOf(form, 2);
         return UDFDocument(withBlocks(withoutBlocks(form, 0, 3), 0,
                                       {around(paragraphOf(form, 0), runsOf(form, 0, 0, 3) + runsOf(form, 0)), form.blocks[1],
                                        around(last, runPart(last, QStringLiteral("Duruşma açıldı."), 7, false))}));
       }},
      {"a form's lines copied to the end of the form and pasted at its start", partyLinesForm,
       [](const UDFDocument &) {
         select(loadedBlock(0), 0);
         pressKeys({{Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier}, kCopy});
       },
       [](const UDFDocument &) {
         pressKeys({{Qt::Key_Home, Qt::ControlModifier}});
       },
       unchanged, [](const UDFDocument &form, const UDFDocument &) { return withBlocks(form, 0, blocksOf(form, 0, 3)); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const UDFDocument form = c.form();
    ASSERT_TRUE(load(form));
    c.copy(form);
    const UDFDocument target = c.into ? c.into() : form;
    if (c.into) {
      ASSERT_TRUE(load(target));
    }
    c.place(form);
    const QStringList before = savedForm(c.before(form, target));
    EXPECT_EQ(difference(savedForm(savedByThePage(target)), before), "");
    pressKeys({kPaste});
    const QStringList after = savedForm(c.after(form, target));
    EXPECT_EQ(difference(savedForm(savedByThePage(target)), after), "");
    EXPECT_FALSE(run(QStringLiteral("document.getElementById('udf-body-zone').textContent.indexOf('\\u200b') >= 0")).toBool());
    pressKeys({kUndo});
    EXPECT_EQ(difference(savedForm(savedByThePage(target)), before), "") << "undone";
    pressKeys({kRedo});
    EXPECT_EQ(difference(savedForm(savedByThePage(target)), after), "") << "redone";
  }
}

// Lines the page put in itself stand with nothing between them, so the last one taken out of a
// later cut stood right before the mark that carries the cut in the editing history; the engine
// takes that mark out before the page puts the lines back. Pasted lines cut again, and whole lines
// taken out with Delete, come back with undo as they were, and go again with redo.
TEST(EditorPage_wholeLinesPaste, linesPastedAndTakenOutAgainComeBackWithUndo) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument minutes = courtMinutes();
  const Key takers[] = {{Qt::Key_Delete, Qt::NoModifier}, kCut};
  for (const Key &taker : takers) {
    SCOPED_TRACE(taker == kCut ? "cut" : "Delete");
    ASSERT_TRUE(load(minutes));
    copyLines(partyLine(minutes), 2);
    select(loadedBlock(emptyLine(minutes)), 0);
    pressKeys({kPaste});
    const QStringList pasted = savedForm(savedByThePage(minutes));
    // From the first pasted line's start to the start of the line pasted onto, as Shift+Down from
    // Home selects them.
    run(QStringLiteral("(function (line) { var first = line.previousElementSibling.previousElementSibling;"
                       " var range = document.createRange(); range.setStart(first, 0);"
                       " range.setEnd(line, 0); getSelection().removeAllRanges(); getSelection().addRange(range);"
                       " })(document.querySelector(%1))")
            .arg(UDFEditorScriptText::jsString(loadedBlock(emptyLine(minutes)))));
    pressKeys({taker});
    const QStringList takenOut = savedForm(savedByThePage(minutes));
    EXPECT_EQ(difference(takenOut, savedForm(minutes)), "") << "the pasted lines taken out again";
    pressKeys({kUndo});
    EXPECT_EQ(difference(savedForm(savedByThePage(minutes)), pasted), "") << "undone once";
    pressKeys({kUndo});
    EXPECT_EQ(difference(savedForm(savedByThePage(minutes)), savedForm(minutes)), "") << "undone twice";
    pressKeys({kRedo, kRedo});
    EXPECT_EQ(difference(savedForm(savedByThePage(minutes)), takenOut), "") << "redone";
  }
}

// Pastes and a cut of whole lines among typed letters, Enter and a paste of plain lines, each
// one step of the editing history among the engine's own: undo, pressed until nothing is left to
// undo, gives back the file exactly, and redo, pressed as long, the last state.
TEST(EditorPage_wholeLinesPaste, undoAndRedoThroughPastesAndTypingComeBackExactly) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument minutes = courtMinutes();
  ASSERT_TRUE(load(minutes));
  const int party = partyLine(minutes);
  const auto type = [](std::initializer_list<Qt::Key> keys) {
    for (const Qt::Key key : keys) {
      pressKeys({{key, Qt::NoModifier}});
    }
  };
  select(loadedBlock(party + 1), 3);
  type({Qt::Key_A, Qt::Key_B});
  copyLines(party, 2);
  select(loadedBlock(emptyLine(minutes)), 0);
  pressKeys({kPaste});
  pressKeys({{Qt::Key_Return, Qt::NoModifier}});
  type({Qt::Key_C, Qt::Key_D});
  copyLines(blockStartingWith(minutes, QStringLiteral("İRVH")), 2, kCut);
  QApplication::clipboard()->setText(QStringLiteral("bir\niki\tüç\n"));
  select(loadedBlock(party + 2), 5);
  pressKeys({kPaste});
  type({Qt::Key_E});
  const QStringList edited = savedForm(savedByThePage(minutes));
  ASSERT_NE(difference(edited, savedForm(minutes)), "");
  pressKeys(std::vector<Key>(30, kUndo));
  EXPECT_EQ(difference(savedForm(savedByThePage(minutes)), savedForm(minutes)), "") << "undone";
  pressKeys(std::vector<Key>(30, kRedo));
  EXPECT_EQ(difference(savedForm(savedByThePage(minutes)), edited), "") << "redone";
}

}
