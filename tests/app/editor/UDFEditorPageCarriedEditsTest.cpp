// SPDX-License-Identifier: LicenseRef-Proprietary
// The page's own structural edits (lines joined, selections across lines taken out, whole lines
// cut and pasted), each one step of the engine's editing history carried by a mark the engine
// inserts, among the engine's own steps, in Chromium.
#include "EditorPageSupport.h"

#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"
#include "tests/support/NeighbourLinesForm.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include <functional>

// A namespace of its own: the page tests share a unity batch, and their helpers share names.
namespace EditorPageCarriedEdits {

using namespace EditorPageSupport;
using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;

const Keys kUndo = {{Qt::Key_Z, Qt::ControlModifier}};
const Keys kRedo = {{Qt::Key_Y, Qt::ControlModifier}};

QString loadedBlock(std::size_t index) { return QStringLiteral("#udf-body-zone [data-udf-load-index=\"%1\"]").arg(index); }

// The body block whose text starts with `start`.
std::size_t blockStartingWith(const UDFDocument &document, const QString &start) {
  for (std::size_t i = 0; i < document.blocks.size(); ++i) {
    if (document.blocks[i].plainText().startsWith(start)) {
      return i;
    }
  }
  ADD_FAILURE() << "no line starts with " << start.toStdString();
  return 0;
}

QString savedAsText(const UDFDocument &document) { return UDFXMLSerializer::serialize(savedByThePage(document)); }

void type(std::initializer_list<Qt::Key> keys) {
  for (const Qt::Key key : keys) {
    pressKeys({{key, Qt::NoModifier}});
  }
}

// Letters typed, two lines joined with Backspace and two with Delete (one of them empty), a selection
// across two lines taken out and one typed over, a whole line cut and pasted elsewhere, on the court
// minutes, whose lines end in marks folded into their runs: undo, pressed until nothing is left to
// undo, gives back the file exactly, and redo, pressed as long, the last state. Each of the page's
// edits is one step among the engine's, whichever came before it.
TEST(EditorPage_carriedEdits, undoAndRedoThroughJoinsSelectionsAndTypingComeBackExactly) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument minutes = sample(QStringLiteral("court-minutes.udf"));
  ASSERT_TRUE(load(minutes));
  const auto line = [&](const char *start) { return loadedBlock(blockStartingWith(minutes, QString::fromUtf8(start))); };
  select(line("ORİFŞZ"), 3);
  type({Qt::Key_A, Qt::Key_B});
  caretAtLineStart(line("9-Koedjfü"));
  pressKeys({{Qt::Key_Backspace, Qt::NoModifier}});
  type({Qt::Key_C});
  selectAcross(line("6-Öchizih"), 3, line("0-Lşlız"), 2);
  pressKeys({{Qt::Key_Delete, Qt::NoModifier}});
  selectAcross(line("3-Öhkfnh"), 2, line("4-OVC"), 2);
  type({Qt::Key_X});
  caretAtLineStart(line("DCDB NPNMCK"));
  pressKeys({{Qt::Key_End, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier}});
  caretAtLineStart(line("İRVH"));
  pressKeys({{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_X, Qt::ControlModifier}});
  caretAtLineStart(line("Vyuuş"));
  pressKeys({{Qt::Key_V, Qt::ControlModifier}});
  type({Qt::Key_E});
  const QString edited = savedAsText(minutes);
  ASSERT_NE(edited, UDFXMLSerializer::serialize(minutes));
  pressKeys(Keys(30, kUndo.front()));
  EXPECT_EQ(savedAsText(minutes).toStdString(), UDFXMLSerializer::serialize(minutes).toStdString()) << "undone";
  pressKeys(Keys(30, kRedo.front()));
  EXPECT_EQ(savedAsText(minutes).toStdString(), edited.toStdString()) << "redone";
}

// The engine made to refuse the mark that carries the page's edits (as it would where it could not
// put a block before the line): two lines joined with Backspace, a selection across lines from
// inside a line or from a line's start taken out with Delete or cut, and whole lines pasted, are the
// engine's own edits then, one step each, and the letter typed before stays (an undo meant for a
// misplaced mark took it back). Undo takes back the edit and then the letter.
TEST(EditorPage_carriedEdits, whereTheEngineWouldNotCarryAnEditItMakesItsOwn) {
  auto parsed = UDFXMLParser::parse(NeighbourLinesForm::contentXML());
  ASSERT_TRUE(parsed.ok());
  const UDFDocument document = *parsed;
  const QString last = loadedBlock(NeighbourLinesForm::kTableIndex + 3);
  const QString taken = QStringLiteral("Taraflar duruşmaya çağrıldı.");
  const struct {
    const char *name;
    std::function<void()> edit;
    int at;            // the first line of the body it changes
    QStringList shown; // those lines after the edit
  } cases[] = {
      {"two lines joined with Backspace",
       [] {
         caretAtLineStart(loadedBlock(4));
         pressKeys({{Qt::Key_Backspace, Qt::NoModifier}});
       },
       3,
       {QStringLiteral("\tANKARA") + taken}},
      {"from inside a line to inside the next, with Delete",
       [] {
         selectAcross(loadedBlock(0), 3, loadedBlock(1), 7);
         pressKeys({{Qt::Key_Delete, Qt::NoModifier}});
       },
       0,
       {QStringLiteral("DAV sağa dayalı satır")}},
      {"from a line's start to inside the next, cut",
       [] {
         selectAcross(loadedBlock(0), 0, loadedBlock(1), 8);
         pressKeys({{Qt::Key_X, Qt::ControlModifier}});
       },
       0,
       {QStringLiteral("sağa dayalı satır")}},
      {"whole lines pasted",
       [] {
         QApplication::clipboard()->setText(QStringLiteral("bir\niki\n"));
         caretAtLineStart(loadedBlock(4));
         pressKeys({{Qt::Key_V, Qt::ControlModifier}});
       },
       3,
       {QStringLiteral("\tANKARA"), QStringLiteral("bir"), QStringLiteral("iki"), taken}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(document));
    select(last, 0);
    type({Qt::Key_Y});
    const QStringList typed = shownLines();
    run(QStringLiteral("(function () {"
                       "  var plain = document.execCommand.bind(document);"
                       "  document.execCommand = function (name, ui, value) {"
                       "    return name === 'insertHTML' && String(value).indexOf('udf-edit-mark') >= 0 ? false"
                       "      : plain(name, ui, value);"
                       "  };"
                       "})()"));
    c.edit();
    const QStringList shown = shownLines();
    EXPECT_EQ(shown.mid(c.at, c.shown.size()).join(u'|').toStdString(), c.shown.join(u'|').toStdString());
    EXPECT_EQ(shown.last().toStdString(), "yDuruşmaya son verildi.") << "the letter typed before";
    EXPECT_EQ(run(QStringLiteral("document.querySelectorAll('.udf-edit-mark').length")).toInt(), 0);
    pressKeys(kUndo);
    EXPECT_EQ(shownLines().join(u'|').toStdString(), typed.join(u'|').toStdString()) << "undone once";
    pressKeys(kUndo);
    EXPECT_EQ(shownLines().last().toStdString(), "Duruşmaya son verildi.") << "undone twice";
  }
}

}
