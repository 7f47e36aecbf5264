// SPDX-License-Identifier: LicenseRef-Proprietary
// The page's own messages, as the application receives them through the web channel.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorCommand.h"
#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "tests/core/render/RenderFixturesSupport.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace EditorPageSupport;

// The counts of the document the page's content saves as, read afresh.
std::pair<qint64, qint64> renderedCounts() { return savedCounts(); }

// The first change is told at once (the document is unsaved from then on), the rest of a burst
// in one message after it.
TEST(EditorPage_messages, burstOfTypingGivesAtMostTwoContentMessages) {
  ASSERT_TRUE(loadBodyMarkup(QStringLiteral("<p class=\"udf-p\">  abc  defghi  </p>")));
  view().setFocus();
  select(QStringLiteral("#udf-body-zone p"), 0);
  QTest::keyClicks(view().focusProxy(), QStringLiteral("vwxyz"));
  ASSERT_TRUE(QTest::qWaitFor([] { return !messages().content.empty(); }, 5000));
  wait(300);
  ASSERT_LE(messages().content.size(), 2u);
  EXPECT_EQ(messages().modified, std::vector<bool>(messages().content.size(), true));
  EXPECT_EQ(messages().content.front(), (std::pair<qint64, qint64>{3, 20}));
  ASSERT_FALSE(messages().selections.empty());
  EXPECT_EQ(messages().selections.back().wordCount, 3);
  EXPECT_EQ(messages().selections.back().charCount, 20);
}

TEST(EditorPage_messages, countsAsTheSavedDocumentGivesThem) {
  VELK_NEEDS_SAMPLES();
  // Blank text, the example of two words in fifteen characters, markers, tables, breaks.
  const QString markups[] = {
      QString(),
      QStringLiteral("<p class=\"udf-p\">  abc  defghi  </p>"),
      QStringLiteral("<p class=\"udf-p\" data-udf-numbered=\"true\"><span class=\"udf-list-marker\" data-udf-marker=\"true\" "
                     "contenteditable=\"false\">1. </span>bir</p><p class=\"udf-p\"><br></p><p class=\"udf-p\">iki üç</p>"),
      QStringLiteral("<p class=\"udf-p\">a</p><table class=\"udf-table\"><tbody><tr><td><p class=\"udf-p\">x</p></td>"
                     "<td><p class=\"udf-p\">y</p><p class=\"udf-p\">z</p></td></tr></tbody></table>"
                     "<div class=\"udf-page-break\" data-udf-page-break=\"true\" contenteditable=\"false\"></div>"
                     "<p class=\"udf-p\"><br></p><p class=\"udf-p\">son<br>satır</p>"),
      QStringLiteral("gevşek <b>metin</b><div>blok</div>"),
      // The line feeds the renderer writes between blocks render nothing; a no-break space
      // between blocks is a line of its own.
      QStringLiteral("\n<p class=\"udf-p\">bir\u00a0iki<span class=\"udf-tab\" data-udf-tab=\"true\">\t</span>üç</p>\n"
                     "<p class=\"udf-p\"><br></p>\n<p class=\"udf-p\"><span class=\"udf-field\" data-udf-field-name=\"ad\" "
                     "data-udf-field-type=\"text\">{ad}</span>\u00a0son</p>\n"),
      QStringLiteral("<p class=\"udf-p\">a</p>\n\u00a0\n<p class=\"udf-p\">b</p>\n"),
  };
  for (const QString &markup : markups) {
    ASSERT_TRUE(loadBodyMarkup(markup));
    EXPECT_EQ(postedCountsAfterInput(), renderedCounts()) << markup.toStdString();
  }
  for (const char *file : {"court-minutes.udf", "authority-table-image.udf", "fee-letter.udf", "cover-letter.udf"}) {
    const UDFDocument document = sample(QString::fromLatin1(file));
    ASSERT_TRUE(load(document));
    EXPECT_EQ(postedCountsAfterInput(), savedCounts(document)) << file;
    // After an edit in one paragraph the counts follow.
    run(QStringLiteral("var p = document.querySelector('#udf-body-zone p'); p.appendChild(document.createTextNode(' ek söz'));"
                       " p.parentNode.insertBefore(document.createElement('p'), p).className = 'udf-p';"));
    EXPECT_EQ(postedCountsAfterInput(), savedCounts(document)) << file;
  }
  // Letters of several code units, combining marks and header and footer text count as the
  // file's statistics count them.
  UDFDocument zones;
  zones.header = UDFHeader{};
  zones.header->blocks = {UDFBlock::paragraph(RenderFixtures::textParagraph(u"Üst bilgi"))};
  zones.footer = UDFFooter{};
  zones.footer->blocks = {UDFBlock::paragraph(RenderFixtures::textParagraph(u"Alt  bilgi son"))};
  zones.blocks = {UDFBlock::paragraph(RenderFixtures::textParagraph(u"Ayşé 𝐀𝐁 👍🏽 ė")), UDFBlock::pageBreak(),
                  UDFBlock::paragraph(RenderFixtures::textParagraph(u"son"))};
  ASSERT_TRUE(load(zones));
  EXPECT_EQ(postedCountsAfterInput(), savedCounts(zones));
  EXPECT_EQ(postedCountsAfterInput(), (std::pair<qint64, qint64>{zones.stats().wordCount, zones.stats().characterCount}));
}

// A body of a few thousand blocks as the renderer writes them (a line feed after each):
// paragraphs, empty ones, list items, tabs, fields and tables.
QString longBodyMarkup(int blocks) {
  QString markup;
  for (int i = 0; i < blocks; ++i) {
    if (i % 97 == 40) {
      markup += QStringLiteral("<table class=\"udf-table\"><tbody><tr><td><p class=\"udf-p\">hücre %1</p></td>"
                               "<td><p class=\"udf-p\">bir iki</p></td></tr></tbody></table>\n")
                    .arg(i);
    } else if (i % 13 == 7) {
      markup += QStringLiteral("<p class=\"udf-p\"><br></p>\n");
    } else if (i % 29 == 3) {
      markup += QStringLiteral("<p class=\"udf-p\" data-udf-numbered=\"true\"><span class=\"udf-list-marker\" "
                               "data-udf-marker=\"true\" contenteditable=\"false\">1. </span>madde bir</p>\n");
    } else {
      markup += QStringLiteral("<p class=\"udf-p\">Paragraf %1 bir<span class=\"udf-tab\" data-udf-tab=\"true\">\t</span>"
                               "<span class=\"udf-field\" data-udf-field-name=\"no\" data-udf-field-type=\"text\">2026/%1</span>"
                               "\u00a0sonu</p>\n")
                    .arg(i);
    }
  }
  return markup;
}

// The counts follow edits anywhere in a long body, those far from the caret and the view
// included (replacing everywhere, renumbering, emptying, removing), as a fresh read of the whole
// rendered text gives them.
TEST(EditorPage_messages, countsFollowEditsAnywhereInALongBody) {
  ASSERT_TRUE(loadBodyMarkup(longBodyMarkup(3000)));
  EXPECT_EQ(postedCountsAfterInput(), renderedCounts());
  const char *const edits[] = {
      "document.querySelectorAll('#udf-body-zone > p')[5].appendChild(document.createTextNode(' ek söz'))",
      "document.querySelectorAll('#udf-body-zone > p')[1500].firstChild.nodeValue += 'uzun'",
      "var ps = document.querySelectorAll('#udf-body-zone > p'); ps[ps.length - 1].innerHTML = '<br>'",
      "var ps = document.querySelectorAll('#udf-body-zone > p'); ps[ps.length - 1].textContent = ''",
      "var ps = document.querySelectorAll('#udf-body-zone > p'); ps[ps.length - 1].textContent = 'yeniden dolu'",
      "document.querySelectorAll('#udf-body-zone > p')[1200].textContent = ''",
      "document.querySelectorAll('#udf-body-zone > p')[7].textContent = 'boş değil artık'",
      "VelkUDF.replaceAll('bir', 'bir iki üç')",
      "VelkUDF.replaceAll('Paragraf 2', '')",
      "var p = document.querySelectorAll('#udf-body-zone > p')[20]; var r = document.createRange();"
      " r.setStart(p, 0); getSelection().removeAllRanges(); getSelection().addRange(r);"
      " VelkUDF.toggleList('numbered', ''); if (!p.hasAttribute('data-udf-numbered')) { throw new Error('no list'); }",
      "document.querySelectorAll('#udf-body-zone td p')[10].textContent = ''",
      "var b = document.querySelectorAll('#udf-body-zone > p')[2000]; b.parentNode.removeChild(b)",
      "var z = document.getElementById('udf-body-zone'); z.insertBefore(document.createTextNode('\\u00a0'), z.children[900])",
  };
  for (const char *edit : edits) {
    run(QString::fromUtf8(edit));
    EXPECT_EQ(postedCountsAfterInput(), renderedCounts()) << edit;
  }
}

// Real keys in the middle of a long body: typing within a paragraph, splitting it, joining it
// back and deleting a selection across blocks; after each, the counts the page posts by itself
// are those of the whole rendered text.
TEST(EditorPage_messages, countsFollowRealKeysInALongBody) {
  ASSERT_TRUE(loadBodyMarkup(longBodyMarkup(600)));
  view().setFocus();
  select(QStringLiteral("#udf-body-zone > p:nth-of-type(300)"), 4);
  const auto postedCounts = [] {
    run(QStringLiteral("0"));
    EXPECT_TRUE(QTest::qWaitFor([] { return !messages().content.empty(); }, 5000));
    wait(300); // a later message of the same keys, if the keys came slowly
    return messages().content.empty() ? std::pair<qint64, qint64>{-1, -1} : messages().content.back();
  };
  const std::vector<std::pair<const char *, std::vector<Qt::Key>>> steps = {
      {"typing", {Qt::Key_K, Qt::Key_E, Qt::Key_Space, Qt::Key_L}},
      {"splitting", {Qt::Key_Return}},
      {"joining", {Qt::Key_Backspace}},
      {"emptying a new paragraph", {Qt::Key_End, Qt::Key_Return, Qt::Key_A, Qt::Key_Backspace}},
  };
  std::pair<qint64, qint64> before = renderedCounts();
  for (const auto &[name, keys] : steps) {
    messages() = {};
    for (const Qt::Key key : keys) {
      QTest::keyClick(view().focusProxy(), key);
    }
    const std::pair<qint64, qint64> posted = postedCounts();
    const std::pair<qint64, qint64> after = renderedCounts();
    EXPECT_NE(after, before) << name << ": the keys changed nothing";
    EXPECT_EQ(posted, after) << name;
    before = after;
  }
  messages() = {};
  run(QStringLiteral("var ps = Array.prototype.filter.call(document.querySelectorAll('#udf-body-zone > p'),"
                     " function (p) { return p.firstChild && p.firstChild.nodeType === 3; });"
                     " var r = document.createRange(); r.setStart(ps[300].firstChild, 3); r.setEnd(ps[304].firstChild, 2);"
                     " var s = getSelection(); s.removeAllRanges(); s.addRange(r);"));
  QTest::keyClick(view().focusProxy(), Qt::Key_Delete);
  const std::pair<qint64, qint64> posted = postedCounts();
  const std::pair<qint64, qint64> after = renderedCounts();
  EXPECT_LT(after.first, before.first - 10) << "deleting across blocks took too little";
  EXPECT_EQ(posted, after) << "deleting across blocks";
}

// One way of counting: a real file shows the same words and characters when it opens, while it
// is typed in and after it is saved, the file's statistics.
TEST(EditorPage_messages, countsOnOpeningTypingAndSavingAgree) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument document = sample(QStringLiteral("court-minutes.udf"));
  const UDFDocumentStats opened = document.stats();
  ASSERT_TRUE(load(document));
  EXPECT_EQ(postedCountsAfterInput(), (std::pair<qint64, qint64>{opened.wordCount, opened.characterCount}));
  messages() = {};
  view().setFocus();
  select(QStringLiteral("#udf-body-zone p"), 5); // after "\tÖ.Ü."
  QTest::keyClicks(view().focusProxy(), QStringLiteral(" Ek soz yazildi burada."));
  ASSERT_TRUE(QTest::qWaitFor([] { return !messages().content.empty(); }, 5000));
  wait(300);
  const std::pair<qint64, qint64> typed = messages().content.back();
  EXPECT_EQ(typed, (std::pair<qint64, qint64>{opened.wordCount + 4, opened.characterCount + 23}));
  // What a save writes is counted by the core.
  const auto loaded = view().controller()->loadedPage();
  ASSERT_TRUE(loaded.has_value());
  const auto saved = UDFEditorBridgeCodec::apply(changedBlocksSnapshot().value_or(QString()), document, &*loaded);
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(typed, (std::pair<qint64, qint64>{saved->stats().wordCount, saved->stats().characterCount}));
}

TEST(EditorPage_messages, selectionReportsTheCaretsFormatting) {
  ASSERT_TRUE(loadBodyMarkup(
      QStringLiteral("<p class=\"udf-p\" style=\"text-align: center\" data-udf-line-spacing=\"1.5\" data-udf-bulleted=\"true\">"
                     "<b><span style=\"font-family: 'Arial'; font-size: 14pt\">kalın</span></b></p>"
                     "<table class=\"udf-table\"><tbody><tr><td><p class=\"udf-p\">hücre</p></td></tr></tbody></table>")));
  select(QStringLiteral("#udf-body-zone span"), 2);
  ASSERT_TRUE(QTest::qWaitFor([] { return !messages().selections.empty(); }, 5000));
  const UDFEditorSelectionState state = messages().selections.back();
  EXPECT_TRUE(state.bold);
  EXPECT_FALSE(state.italic);
  EXPECT_EQ(state.alignment, UDFAlignment::center);
  EXPECT_EQ(state.fontFamily, QLatin1String("Arial"));
  EXPECT_EQ(state.fontSize, 14);
  EXPECT_EQ(state.lineSpacing, 1.5);
  EXPECT_TRUE(state.bulleted);
  EXPECT_FALSE(state.inTable);

  messages() = {};
  select(QStringLiteral("#udf-body-zone td p"), 1);
  ASSERT_TRUE(QTest::qWaitFor([] { return !messages().selections.empty(); }, 5000));
  EXPECT_TRUE(messages().selections.back().inTable);
  EXPECT_FALSE(messages().selections.back().bold);
}

// Real keys, one message after each: the bold state follows a style command given at the caret,
// the letters typed with it and the caret moved away from it, while letters typed into the same
// text cost no new look at the caret's formatting (six style queries, most of a message's cost).
TEST(EditorPage_messages, selectionFollowsTheFormattingTypedWith) {
  ASSERT_TRUE(loadBodyMarkup(QStringLiteral("<p class=\"udf-p\">düz metin</p>")));
  select(QStringLiteral("#udf-body-zone p"), 3);
  run(QStringLiteral("window.__styleQueries = 0; var ask = document.queryCommandState.bind(document);"
                     "document.queryCommandState = function (name) { window.__styleQueries++; return ask(name); };"));
  struct Step {
    const char *name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    bool bold;
  };
  const Step steps[] = {
      {"a letter", {{Qt::Key_A, Qt::NoModifier}}, false},
      {"Control+B at the caret", {{Qt::Key_B, Qt::ControlModifier}}, true},
      {"the caret moved on in the same text", {{Qt::Key_Right, Qt::NoModifier}}, false},
      {"Control+B again", {{Qt::Key_B, Qt::ControlModifier}}, true},
      {"a letter typed bold", {{Qt::Key_C, Qt::NoModifier}}, true},
      {"another one after it", {{Qt::Key_D, Qt::NoModifier}}, true},
      {"Control+B at the end of the bold letters", {{Qt::Key_B, Qt::ControlModifier}}, false},
      {"a letter typed plain after them", {{Qt::Key_E, Qt::NoModifier}}, false},
  };
  for (const Step &step : steps) {
    SCOPED_TRACE(step.name);
    messages() = {};
    pressKeys(step.keys);
    ASSERT_TRUE(QTest::qWaitFor([] { return !messages().selections.empty(); }, 5000));
    wait(100);
    EXPECT_EQ(messages().selections.back().bold, step.bold);
  }
  const int asked = run(QStringLiteral("window.__styleQueries")).toInt();
  for (const Qt::Key letter : {Qt::Key_F, Qt::Key_G, Qt::Key_H}) {
    messages() = {};
    pressKeys({{letter, Qt::NoModifier}});
    ASSERT_TRUE(QTest::qWaitFor([] { return !messages().selections.empty(); }, 5000));
  }
  EXPECT_LE(run(QStringLiteral("window.__styleQueries")).toInt() - asked, 6);
  EXPECT_EQ(bodyText(snapshot().value_or(QString())), QStringLiteral("düza cdefghmetin"));
}

// The style states of the selection message over a selection are the engine's own answers for
// that selection, whatever the selection starts and ends in.
TEST(EditorPage_messages, selectionStatesOverASelectionAreTheEnginesOwn) {
  struct Case {
    const char *name;
    const char *body;
    const char *first;
    int start;
    const char *last;
    int end;
  };
  const Case cases[] = {
      {"plain lines", "<p class=\"udf-p\">bir</p><p class=\"udf-p\">iki</p>", "p", 0, "p:last-child", 3},
      {"bold lines", "<p class=\"udf-p\"><b>bir</b></p><p class=\"udf-p\"><b>iki</b></p>", "p", 0, "p:last-child", 3},
      {"bold, then plain", "<p class=\"udf-p\"><b>bir</b> iki</p>", "p", 0, "p", 7},
      {"plain, then bold", "<p class=\"udf-p\">bir <b>iki</b></p>", "p", 0, "p", 7},
      {"from the end of a plain text into bold", "<p class=\"udf-p\">bir<b>iki</b></p>", "p", 3, "p", 6},
      {"from the end of a bold text into plain", "<p class=\"udf-p\"><b>bir</b>iki</p>", "p", 3, "p", 6},
      {"bold by a weight", "<p class=\"udf-p\"><span style=\"font-weight: 700\">bir iki</span></p>", "p", 0, "p", 7},
      {"italic", "<p class=\"udf-p\"><i>bir iki</i></p>", "p", 0, "p", 7},
      {"underlined by the paragraph", "<p class=\"udf-p\" style=\"text-decoration: underline\">bir <b>iki</b></p>", "p", 0, "p",
       7},
      {"struck through", "<p class=\"udf-p\"><s>bir</s></p><p class=\"udf-p\"><s>iki</s></p>", "p", 0, "p:last-child", 3},
      {"lowered", "<p class=\"udf-p\">H<sub>2</sub></p>", "sub", 0, "sub", 1},
      {"raised by a style", "<p class=\"udf-p\">m<span style=\"vertical-align: super\">2</span></p>", "span", 0, "span", 1},
      {"raised, then plain", "<p class=\"udf-p\"><sup>2</sup> metre</p>", "p", 0, "p", 7},
      {"across a table",
       "<p class=\"udf-p\"><u>bir</u></p><table class=\"udf-table\"><tbody><tr><td><p class=\"udf-p\"><u>hücre</u>"
       "</p></td></tr></tbody></table><p class=\"udf-p\"><u>iki</u></p>",
       "p", 0, "p:last-child", 3},
  };
  const QStringList commands{"bold", "italic", "underline", "strikeThrough", "subscript", "superscript"};
  for (const Case &each : cases) {
    SCOPED_TRACE(each.name);
    ASSERT_TRUE(loadBodyMarkup(QString::fromUtf8(each.body)));
    messages() = {};
    selectAcross(QStringLiteral("#udf-body-zone ") + QLatin1String(each.first), each.start,
                 QStringLiteral("#udf-body-zone ") + QLatin1String(each.last), each.end);
    ASSERT_TRUE(QTest::qWaitFor([] { return !messages().selections.empty(); }, 5000));
    const UDFEditorSelectionState state = messages().selections.back();
    const bool told[] = {state.bold, state.italic, state.underline, state.strikethrough, state.isSubscript, state.isSuperscript};
    for (qsizetype i = 0; i < commands.size(); ++i) {
      EXPECT_EQ(told[i], run(QStringLiteral("document.queryCommandState('%1')").arg(commands[i])).toBool())
          << commands[i].toStdString();
    }
  }
}

// Over a long body in one style, the engine's state of a style command walks every node the
// selection holds, seconds for each of the six: after Select All of a body that is plain
// throughout, the selection message tells every state off without asking the engine.
TEST(EditorPage_messages, selectAllOverAPlainBodyAsksTheEngineForNoStyleState) {
  QString body;
  for (int i = 0; i < 400; ++i) {
    body += QStringLiteral("<p class=\"udf-p\">Davacı vekili <span style=\"font-family: 'Arial'\">%1</span> sayılı dilekçe</p>")
                .arg(i);
  }
  ASSERT_TRUE(loadBodyMarkup(body));
  run(QStringLiteral("window.__styleQueries = 0; var ask = document.queryCommandState.bind(document);"
                     "document.queryCommandState = function (name) { window.__styleQueries++; return ask(name); };"));
  messages() = {};
  view().selectAllText();
  ASSERT_TRUE(QTest::qWaitFor([] { return !messages().selections.empty(); }, 5000));
  EXPECT_TRUE(
      run(QStringLiteral(
              "var lines = document.querySelectorAll('#udf-body-zone p');"
              "getSelection().containsNode(lines[0], true) && getSelection().containsNode(lines[lines.length - 1], true)"))
          .toBool());
  const UDFEditorSelectionState state = messages().selections.back();
  EXPECT_FALSE(state.bold || state.italic || state.underline || state.strikethrough || state.isSubscript || state.isSuperscript);
  EXPECT_EQ(run(QStringLiteral("window.__styleQueries")).toInt(), 0);
}

using Key = std::pair<Qt::Key, Qt::KeyboardModifiers>;
const Key kUndoKey{Qt::Key_Z, Qt::ControlModifier};
const Key kRedoKey{Qt::Key_Y, Qt::ControlModifier};

// Whether the content message that `action` makes the page post says the content differs from
// what the file holds.
bool reportsModified(const std::function<void()> &action) {
  messages() = {};
  action();
  EXPECT_TRUE(QTest::qWaitFor([] { return !messages().modified.empty(); }, 5000));
  wait(200); // a later message of the same keys, if the keys came slowly
  return messages().modified.empty() || messages().modified.back();
}

bool afterKeys(const std::vector<Key> &keys) {
  return reportsModified([&] { pressKeys(keys); });
}

// Undo back to the content as opened leaves the document unmodified, whatever the edit was, and
// a save then writes exactly the file opened; redo makes it modified again. The edits, one after
// the other on one page of the court minutes: a letter typed, a paragraph split and two joined
// by keys, a word made bold, a word typed after a party line's field, lines pasted.
TEST(EditorPage_messages, undoBackToTheContentAsOpenedLeavesItUnmodified) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument document = sample(QStringLiteral("court-minutes.udf"));
  const QString asOpened = UDFXMLSerializer::serialize(document);
  const auto firstBlock = [&](const std::function<bool(const UDFParagraph &)> &wanted) {
    std::size_t index = 0;
    while (!document.blocks.at(index).asParagraph() || !wanted(*document.blocks.at(index).asParagraph())) {
      ++index;
    }
    return int(index);
  };
  const int partyLine = firstBlock([](const UDFParagraph &p) { return p.preservedAttributes.value(u"GroupName") != nullptr; });
  const int prose = firstBlock([](const UDFParagraph &p) { return p.plainText().startsWith(QStringLiteral("Ödıbzetzpae")); });
  const QString block = QStringLiteral("#udf-body-zone [data-udf-load-index=\"%1\"]");
  const struct {
    const char *name;
    std::function<void()> edit;
    int undos;
  } edits[] = {
      {"a letter typed",
       [&] {
         select(block.arg(0), 3);
         pressKeys({{Qt::Key_Q, Qt::NoModifier}});
       },
       1},
      {"a paragraph split",
       [&] {
         select(block.arg(0), 3);
         pressKeys({{Qt::Key_Return, Qt::NoModifier}});
       },
       1},
      {"two paragraphs joined",
       [&] {
         select(block.arg(prose), 0);
         pressKeys({{Qt::Key_Backspace, Qt::NoModifier}});
       },
       1},
      {"a word made bold",
       [&] {
         select(block.arg(prose), 0, 11);
         pressKeys({{Qt::Key_B, Qt::ControlModifier}});
       },
       1},
      {"a word typed after a field",
       [&] {
         select(block.arg(partyLine), 14);
         pressKeys({{Qt::Key_X, Qt::NoModifier}, {Qt::Key_Y, Qt::NoModifier}});
       },
       2},
      {"lines pasted",
       [&] {
         select(block.arg(0), 3);
         QApplication::clipboard()->setText(QStringLiteral("bir\niki"));
         pressKeys({{Qt::Key_V, Qt::ControlModifier}});
       },
       1},
  };
  ASSERT_TRUE(load(document));
  view().setFocus();
  for (const auto &each : edits) {
    SCOPED_TRACE(each.name);
    EXPECT_TRUE(reportsModified(each.edit));
    for (int undo = 1; undo < each.undos; ++undo) {
      EXPECT_TRUE(afterKeys({kUndoKey})) << "undo " << undo;
    }
    EXPECT_FALSE(afterKeys({kUndoKey}));
    EXPECT_EQ(UDFXMLSerializer::serialize(savedByThePage(document)).toStdString(), asOpened.toStdString());
    EXPECT_TRUE(afterKeys({kRedoKey}));
    EXPECT_FALSE(afterKeys({kUndoKey}));
  }
}

// A save is the point undo comes back to: the page is told that the content its last pull read
// is saved. Edits made after that pull leave no such point, nor does a page of content that is not
// what the file holds.
TEST(EditorPage_messages, aSaveIsThePointUndoComesBackTo) {
  UDFDocument document;
  document.blocks = {UDFBlock::paragraph(RenderFixtures::textParagraph(u"Dilekçe metni"))};
  const auto typeAndSave = [](Qt::Key key, const std::vector<Qt::Key> &keysBeforeSaving) {
    select(QStringLiteral("#udf-body-zone p"), 0);
    pressKeys({{key, Qt::NoModifier}});
    EXPECT_TRUE(changedBlocksSnapshot().has_value());
    for (const Qt::Key later : keysBeforeSaving) {
      pressKeys({{later, Qt::NoModifier}});
    }
    view().controller()->execute(UDFEditorCommand::plain(UDFEditorCommand::Kind::markSaved));
  };

  ASSERT_TRUE(load(document));
  view().setFocus();
  typeAndSave(Qt::Key_A, {});
  EXPECT_TRUE(afterKeys({{Qt::Key_B, Qt::NoModifier}}));
  EXPECT_FALSE(afterKeys({kUndoKey})) << "back to the saved content";
  EXPECT_TRUE(afterKeys({kUndoKey})) << "back before the save";
  EXPECT_FALSE(afterKeys({kRedoKey}));

  ASSERT_TRUE(load(document));
  typeAndSave(Qt::Key_A, {Qt::Key_C});
  EXPECT_TRUE(afterKeys({kUndoKey})) << "the file holds the A the pull read, the page now neither";

  ASSERT_TRUE(load(document, 100, false, false));
  EXPECT_TRUE(afterKeys({{Qt::Key_A, Qt::NoModifier}}));
  EXPECT_TRUE(afterKeys({kUndoKey})) << "the page never showed what the file holds";
}

}

namespace {

// The page's own account of its content, as the application asks for it before closing.
std::optional<UDFEditorContentState> contentState() {
  QFuture<std::optional<UDFEditorContentState>> asked = view().controller()->captureContentState();
  EXPECT_TRUE(QTest::qWaitFor([&] { return asked.isFinished(); }, 15000));
  return asked.isFinished() ? asked.result() : std::nullopt;
}

} // namespace

// A save right after typing holds the typing: the report still waiting for it must not call the
// saved document unsaved again. Typing after the save's pull, which the file does not hold, is
// told at once. Each step runs as one script, so that no report falls between its parts.
TEST(EditorPage_messages, aSaveDropsTheReportOfWhatItHoldsAndTellsWhatItDoesNot) {
  UDFDocument document;
  document.blocks = {UDFBlock::paragraph(RenderFixtures::textParagraph(u"Dilekçe metni"))};
  ASSERT_TRUE(load(document));
  EXPECT_EQ(contentState(), UDFEditorContentState{}) << "nothing changed since the load";
  select(QStringLiteral("#udf-body-zone p"), 0);
  run(QStringLiteral("document.execCommand('insertText', false, 'A')"));
  ASSERT_TRUE(QTest::qWaitFor([] { return !messages().modified.empty(); }, 5000));
  EXPECT_TRUE(messages().modified.back());

  messages() = {};
  run(QStringLiteral("document.execCommand('insertText', false, 'B'); VelkUDF.serializeChangedBlocks(); VelkUDF.markSaved()"));
  wait(1500);
  EXPECT_TRUE(messages().modified.empty()) << "the saved document was called unsaved";
  const std::optional<UDFEditorContentState> saved = contentState();
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->edited);

  run(QStringLiteral("VelkUDF.serializeChangedBlocks(); document.execCommand('insertText', false, 'C'); VelkUDF.markSaved()"));
  ASSERT_TRUE(QTest::qWaitFor([] { return !messages().modified.empty(); }, 5000));
  EXPECT_TRUE(messages().modified.back());
  const std::optional<UDFEditorContentState> after = contentState();
  ASSERT_TRUE(after);
  EXPECT_TRUE(after->edited);
  EXPECT_TRUE(after->modified);
  EXPECT_EQ(after->chars, savedCounts(document).second);
}
