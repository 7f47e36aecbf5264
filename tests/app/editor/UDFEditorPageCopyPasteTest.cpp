// SPDX-License-Identifier: LicenseRef-Proprietary
// Copy and paste in the editor page, in Chromium: what the page copies is the selected paragraphs
// and nothing between them, and what it pastes, its own or another program's, is shown as the save
// and a reopening hold it.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorScriptText.h"
#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFDocumentService.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "tests/support/TableCellsText.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace copy_paste_page {

using namespace EditorPageSupport;

// Selects the body paragraphs from the start of the one beginning with `first` to the end of
// the text of the one beginning with `last`, or, with `throughEnd`, on to the start of the
// paragraph after it.
void selectParagraphs(const QString &first, const QString &last, bool throughEnd) {
  run(QStringLiteral(R"(
(function (first, last, throughEnd) {
  var ps = Array.prototype.slice.call(document.querySelectorAll('#udf-body-zone p.udf-p'));
  var from = ps.find(function (p) { return p.textContent.indexOf(first) === 0; });
  var toIndex = ps.findIndex(function (p) { return p.textContent.indexOf(last) === 0; });
  var to = throughEnd ? ps[toIndex + 1] : ps[toIndex];
  document.getElementById('udf-body-zone').focus();
  var range = document.createRange();
  range.setStart(from.firstChild.nodeType === 3 ? from.firstChild : from, 0);
  if (throughEnd) {
    var walker = document.createTreeWalker(to, NodeFilter.SHOW_TEXT);
    var text = walker.nextNode();
    if (text) { range.setEnd(text, 0); } else { range.setEnd(to, 0); }
  } else {
    var walker = document.createTreeWalker(to, NodeFilter.SHOW_TEXT), node, end = null;
    while ((node = walker.nextNode())) { if (!node.parentNode.closest('[data-udf-marker]')) { end = node; } }
    range.setEnd(end, end.nodeValue.length);
  }
  var selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
})(%1, %2, %3))")
          .arg(UDFEditorScriptText::jsString(first), UDFEditorScriptText::jsString(last))
          .arg(throughEnd ? QStringLiteral("true") : QStringLiteral("false")));
}

// Puts the caret at the start of the body paragraph beginning with `text`.
void caretAtStartOf(const QString &text) {
  run(QStringLiteral(R"(
(function (text) {
  var ps = Array.prototype.slice.call(document.querySelectorAll('#udf-body-zone p.udf-p'));
  var p = ps.find(function (p) { return p.textContent.indexOf(text) === 0; });
  document.getElementById('udf-body-zone').focus();
  var walker = document.createTreeWalker(p, NodeFilter.SHOW_TEXT);
  var node = walker.nextNode();
  var range = document.createRange();
  range.setStart(node || p, 0);
  range.collapse(true);
  var selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
})(%1))")
          .arg(UDFEditorScriptText::jsString(text)));
}

std::pair<QString, QString> copied(const QString &before) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::clipboard()->text() != before; }, 5000));
  const QMimeData *data = QApplication::clipboard()->mimeData();
  return {data->text(), data->html()};
}

// A document of plain paragraphs, one for each line.
UDFDocument plainLines(std::initializer_list<const char *> lines) {
  UDFDocument document;
  for (const char *line : lines) {
    UDFParagraph paragraph;
    UDFTextRun run;
    run.text = QString::fromUtf8(line);
    paragraph.inlines.push_back(UDFInlineNode::text(run));
    document.blocks.push_back(UDFBlock::paragraph(paragraph));
  }
  return document;
}

QStringList savedLines(const UDFDocument &document) {
  QStringList lines;
  for (const UDFBlock &block : document.blocks) {
    lines << block.plainText();
  }
  return lines;
}

qsizetype indexOfLineStartingWith(const QStringList &lines, const QString &start) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines.at(i).startsWith(start)) {
      return i;
    }
  }
  return -1;
}

const std::pair<Qt::Key, Qt::KeyboardModifiers> kCopy{Qt::Key_C, Qt::ControlModifier};
const std::pair<Qt::Key, Qt::KeyboardModifiers> kPaste{Qt::Key_V, Qt::ControlModifier};
const std::pair<Qt::Key, Qt::KeyboardModifiers> kPastePlain{Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier};

QString bodyMarkup() { return run(QStringLiteral("document.getElementById('udf-body-zone').innerHTML")).toString(); }

// Pastes another program's clipboard with Ctrl+V and waits until the core's answer is in the page.
void pasteThroughTheCore() {
  const QString before = bodyMarkup();
  pressKeys({kPaste});
  EXPECT_TRUE(QTest::qWaitFor([&] { return bodyMarkup() != before; }, 10000)) << "the paste never came in";
}

// The three party lines of a court minute (a bold label, a tab, ": " and fields), copied up to
// the end of the last one's text and then whole with their paragraph ends: the clipboard's plain
// text has one line feed for each paragraph end copied, its HTML the three paragraphs and nothing
// between them. Pasted back before the line after them, into
// the same minute and into another document, and pasted as plain text, they come in as exactly
// those three paragraphs, as the page shows them and as the save holds them: the same runs,
// fields, tabs and paragraph attributes as the copied ones, and no paragraph between them.
TEST(EditorPage_copyPaste, copiedPartyLinesPasteBackAsExactlyThoseParagraphs) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument minutes = sample(QStringLiteral("court-minutes.udf"));
  ASSERT_TRUE(load(minutes));
  const QStringList loaded = shownLines();
  const qsizetype first = indexOfLineStartingWith(loaded, QStringLiteral("ŞCRŞÇŞ"));
  ASSERT_GE(first, 0);
  const QStringList party = loaded.mid(first, 3);
  ASSERT_TRUE(party.at(2).startsWith(QStringLiteral("NNKPÇİ"))) << party.join(u'|').toStdString();

  // Up to the end of the last line's text: its paragraph end is not copied.
  QApplication::clipboard()->setText(QStringLiteral("önce"));
  selectParagraphs(QStringLiteral("ŞCRŞÇŞ"), QStringLiteral("NNKPÇİ"), false);
  pressKeys({kCopy});
  EXPECT_EQ(copied(QStringLiteral("önce")).first.toStdString(), party.join(u'\n').toStdString());

  selectParagraphs(QStringLiteral("ŞCRŞÇŞ"), QStringLiteral("NNKPÇİ"), true);
  pressKeys({kCopy});
  const auto [text, html] = copied(party.join(u'\n'));
  EXPECT_EQ(text.toStdString(), (party.join(u'\n') + u'\n').toStdString());
  const QString copiedBlocks =
      run(QStringLiteral(
              "(function (html) {"
              "  var t = document.createElement('template'); t.innerHTML = html;"
              "  return Array.prototype.map.call(t.content.childNodes, function (n) {"
              "    return n.nodeType === 1 ? n.tagName + ':' + n.textContent.length : '#' + JSON.stringify(n.nodeValue);"
              "  }).filter(function (n) { return n.indexOf('META') !== 0; }).join(' ');"
              "})(%1)")
              .arg(UDFEditorScriptText::jsString(html)))
          .toString();
  EXPECT_EQ(copiedBlocks.toStdString(), QStringLiteral("P:%1 P:%2 P:%3 BR:0")
                                            .arg(party.at(0).size())
                                            .arg(party.at(1).size())
                                            .arg(party.at(2).size())
                                            .toStdString());

  const UDFDocument &before = minutes;
  // The lines with the party lines put before the one beginning with `start`, and where they went.
  const auto withPartyBefore = [&](QStringList lines, const QString &start) {
    const qsizetype at = indexOfLineStartingWith(lines, start);
    for (qsizetype i = 0; i < party.size(); ++i) {
      lines.insert(at + i, party.at(i));
    }
    return std::make_pair(lines, at);
  };
  // Around the paste, and the count of all: the rest of a long form would hide a difference.
  const auto around = [&](const QStringList &lines, qsizetype at) {
    return QString::number(lines.size()) + u'\n' + lines.mid(at - 1, party.size() + 3).join(u'\n');
  };
  const auto pastedRightBefore = [&](const QString &start, const UDFDocument &into,
                                     const std::pair<Qt::Key, Qt::KeyboardModifiers> &key) {
    const auto [shown, shownAt] = withPartyBefore(shownLines(), start);
    const auto [saved, savedAt] = withPartyBefore(savedLines(savedByThePage(into)), start);
    caretAtStartOf(start);
    pressKeys({key});
    EXPECT_EQ(around(shownLines(), shownAt).toStdString(), around(shown, shownAt).toStdString());
    const UDFDocument document = savedByThePage(into);
    EXPECT_EQ(around(savedLines(document), savedAt).toStdString(), around(saved, savedAt).toStdString());
    return std::make_pair(document, savedAt);
  };

  // Into the same minute, before the line after the party lines' empty line.
  const auto [same, at] = pastedRightBefore(QStringLiteral("İRVH"), minutes, kPaste);
  for (qsizetype i = 0; i < party.size(); ++i) {
    const UDFParagraph *original = before.blocks.at(std::size_t(first + i)).asParagraph();
    const UDFParagraph *pasted = same.blocks.at(std::size_t(at + i)).asParagraph();
    ASSERT_TRUE(original && pasted);
    EXPECT_TRUE(*pasted == *original) << i << ' ' << pasted->plainText().toStdString();
  }

  // Into another document.
  const UDFDocument other = plainLines({"Birinci satır", "İkinci satır"});
  ASSERT_TRUE(load(other));
  const auto [into, otherAt] = pastedRightBefore(QStringLiteral("İkinci"), other, kPaste);
  for (qsizetype i = 0; i < party.size(); ++i) {
    const UDFParagraph *original = before.blocks.at(std::size_t(first + i)).asParagraph();
    const UDFParagraph *pasted = into.blocks.at(std::size_t(otherAt + i)).asParagraph();
    ASSERT_TRUE(original && pasted);
    EXPECT_EQ(pasted->inlines.size(), original->inlines.size()) << i;
    EXPECT_EQ(pasted->tabSet, original->tabSet) << i;
  }

  // As plain text: lines and tabs, no empty line between them.
  ASSERT_TRUE(load(other));
  pastedRightBefore(QStringLiteral("İkinci"), other, kPastePlain);
}

// What the page shows of each body paragraph, one line each: its spacing above and below, its
// line height and where it starts from the body's left edge, then each piece of text in one look
// (family, size, bold, italic, underline, colour, highlight, and where it starts on the line), a
// tab box as a tab, read from the engine's computed styles.
QStringList shownLooks() {
  return run(QStringLiteral(R"(
(function () {
  var zone = document.getElementById('udf-body-zone');
  var blocks = Array.prototype.filter.call(zone.querySelectorAll('p, li, div'), function (b) {
    return !b.classList.contains('udf-block-group') && b.querySelector('p, li, div') === null;
  });
  function look(element, block) {
    var style = getComputedStyle(element), underline = false, background = 'none';
    for (var up = element; up && up !== zone; up = up.parentNode) {
      var s = getComputedStyle(up);
      underline = underline || s.textDecorationLine.indexOf('underline') >= 0;
      if (background === 'none' && s.backgroundColor !== 'rgba(0, 0, 0, 0)') { background = s.backgroundColor; }
      if (up === block) { break; }
    }
    return [style.fontFamily.split(',')[0].replace(/["']/g, ''), Math.round(parseFloat(style.fontSize) * 0.75 * 10) / 10 + 'pt',
            Number(style.fontWeight) >= 600 ? 'bold' : '', style.fontStyle === 'italic' ? 'italic' : '', underline ? 'underline' : '',
            style.color, background].join(' ');
  }
  return blocks.map(function (block) {
    var style = getComputedStyle(block), left = block.getBoundingClientRect().left;
    var scale = block.getBoundingClientRect().width / parseFloat(style.width);
    var pieces = [], walker = document.createTreeWalker(block, NodeFilter.SHOW_TEXT);
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      var box = node.parentNode.closest('.udf-tab');
      var text = box ? '\t' : node.nodeValue;
      var range = document.createRange();
      range.setStart(node, 0); range.setEnd(node, Math.min(1, node.nodeValue.length));
      var x = Math.round((range.getBoundingClientRect().left - left) / scale * 0.75);
      var key = box ? 'tab' : look(node.parentNode, block);
      var last = pieces[pieces.length - 1];
      if (last && last.key === key && !box) { last.text += text; continue; }
      pieces.push({ key: key, text: text, x: x });
    }
    var indent = Math.round((left - zone.getBoundingClientRect().left) / scale * 0.75 * 10) / 10;
    return 'spacing ' + style.marginTop + ' ' + style.marginBottom + ' line ' + style.lineHeight + ' at ' + indent +
      'pt | ' + pieces.map(function (p) {
      return JSON.stringify(p.text) + ' @' + p.x + ' ' + p.key;
    }).join(' | ');
  }).join('\n');
})())"))
      .toString()
      .split(QLatin1Char('\n'));
}

// Counts, in the page it runs in, the pastes it hands to the core to read, and records the clipboard
// types of every paste the page hears of, in alphabetical order.
const QString kWatchPastes = QStringLiteral(R"(
(function () {
  window.__toCore = 0;
  window.__pastedTypes = [];
  var handler = window.webkit.messageHandlers.pasteHTML;
  var post = handler.postMessage;
  handler.postMessage = function (body) { window.__toCore++; post.call(handler, body); };
  document.addEventListener('paste', function (event) {
    window.__pastedTypes.push(Array.prototype.slice.call(event.clipboardData.types).sort().join(' '));
  }, true);
})())");

// The party lines of a court minute copied whole in one page and pasted with Ctrl+V in another
// page (a second editor view) before the line after them: the clipboard gives the second page the
// copy's own type beside its HTML and plain text, through the engine's mapping of web types onto
// the system clipboard, and the page puts the copied paragraphs in as they are, without the core.
// Our HTML export of the same minute put on the clipboard as plain markup, attributes and tab boxes
// and all, is another program's: the page hands it to the core's reader.
TEST(EditorPage_copyPaste, onlyOurOwnCopyIsPastedAsOursAlsoInAnotherPage) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument minutes = sample(QStringLiteral("court-minutes.udf"));
  ASSERT_TRUE(load(minutes));
  const QStringList loaded = shownLines();
  const qsizetype first = indexOfLineStartingWith(loaded, QStringLiteral("ŞCRŞÇŞ"));
  ASSERT_GE(first, 0);
  const QStringList party = loaded.mid(first, 3);
  QApplication::clipboard()->setText(QStringLiteral("önce"));
  selectParagraphs(QStringLiteral("ŞCRŞÇŞ"), QStringLiteral("NNKPÇİ"), true);
  pressKeys({kCopy});
  copied(QStringLiteral("önce"));

  UDFEditorWebView other;
  other.resize(1000, 900);
  other.show();
  QSignalSpy loadedOther(&other, &UDFEditorWebView::pageLoaded);
  other.showTab(QUuid::createUuid(), 0, std::make_shared<const UDFDocument>(minutes), 100, false, true);
  ASSERT_TRUE(loadedOther.wait(30000));
  runIn(other, kWatchPastes);
  const QStringList before = shownLinesIn(other);
  runIn(other, QStringLiteral(R"(
(function () {
  var p = Array.prototype.find.call(document.querySelectorAll('#udf-body-zone p.udf-p'), function (p) {
    return p.textContent.indexOf('İRVH') === 0;
  });
  document.getElementById('udf-body-zone').focus();
  var range = document.createRange();
  range.setStart(p.firstChild, 0);
  window.getSelection().removeAllRanges();
  window.getSelection().addRange(range);
})())"));
  other.setFocus();
  QTest::keyClick(other.focusProxy(), kPaste.first, kPaste.second);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownLinesIn(other) != before; }, 10000));
  EXPECT_EQ(runIn(other, QStringLiteral("window.__pastedTypes.join('|')")).toString().toStdString(),
            "application/x-velkudf-blocks text/html text/plain");
  EXPECT_EQ(runIn(other, QStringLiteral("window.__toCore")).toInt(), 0);
  const QStringList shown = shownLinesIn(other);
  const qsizetype at = indexOfLineStartingWith(shown, QStringLiteral("İRVH"));
  ASSERT_GE(at, party.size());
  EXPECT_EQ(shown.mid(at - party.size(), party.size()).join(u'|').toStdString(), party.join(u'|').toStdString());

  run(kWatchPastes);
  auto *data = new QMimeData;
  data->setHtml(UDFDocumentConverter::exportHTML(minutes, QStringLiteral("Tutanak")));
  data->setText(loaded.join(u'\n'));
  QApplication::clipboard()->setMimeData(data);
  caretAtStartOf(QStringLiteral("İRVH"));
  pasteThroughTheCore();
  EXPECT_EQ(run(QStringLiteral("window.__toCore")).toInt(), 1);
  EXPECT_EQ(run(QStringLiteral("window.__pastedTypes.join('|')")).toString().toStdString(), "text/html text/plain");
}

// The engine's clipboard form of a page's own types (`chromium/x-web-custom-data`): a count, then
// each type and its value as a length and UTF-16 units padded to four bytes, behind the payload's
// size.
QByteArray webCustomData(const QString &type, const QString &value) {
  QByteArray payload;
  const auto appendUInt32 = [&payload](quint32 number) { payload.append(reinterpret_cast<const char *>(&number), 4); };
  const auto appendString = [&](const QString &text) {
    appendUInt32(quint32(text.size()));
    payload.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    payload.append(QByteArray((4 - payload.size() % 4) % 4, '\0'));
  };
  appendUInt32(1);
  appendString(type);
  appendString(value);
  QByteArray pickle;
  const quint32 size = quint32(payload.size());
  pickle.append(reinterpret_cast<const char *>(&size), 4);
  return pickle + payload;
}

// Our copy's type holds the length of the HTML beside it. Two lines copied in the page, then put
// back on the clipboard with our type beside that HTML: with the HTML's length, or the HTML
// itself (a copy of an earlier build, whose type held its markup), the page pastes them as its
// own; with a length the HTML does not have (another program's HTML beside a mark left there),
// or with none, the core reads the HTML.
TEST(EditorPage_copyPaste, ourTypePastesAsOursOnlyBesideTheHTMLWhoseLengthItHolds) {
  ASSERT_TRUE(load(plainLines({"Birinci satır", "İkinci satır", "Son satır"})));
  QApplication::clipboard()->setText(QStringLiteral("önce"));
  selectParagraphs(QStringLiteral("Birinci"), QStringLiteral("İkinci"), true);
  pressKeys({kCopy});
  const auto [text, html] = copied(QStringLiteral("önce"));
  ASSERT_FALSE(html.isEmpty());
  struct Case {
    const char *name;
    std::optional<QString> ours;
    bool ownPaste;
  };
  const Case cases[] = {
      {"the HTML's length", QString::number(html.size()), true},
      {"the HTML itself", html, true},
      {"another length", QString::number(html.size() + 1), false},
      {"an empty value", QString(), false},
      {"no type of ours", std::nullopt, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(plainLines({"Birinci satır", "İkinci satır", "Son satır"})));
    run(kWatchPastes);
    auto *data = new QMimeData;
    data->setHtml(html);
    data->setText(text);
    if (c.ours) {
      data->setData(QStringLiteral("chromium/x-web-custom-data"),
                    webCustomData(QStringLiteral("application/x-velkudf-blocks"), *c.ours));
    }
    QApplication::clipboard()->setMimeData(data);
    caretAtStartOf(QStringLiteral("Son"));
    pasteThroughTheCore();
    EXPECT_EQ(run(QStringLiteral("window.__toCore")).toInt(), c.ownPaste ? 0 : 1);
    if (c.ownPaste) {
      EXPECT_EQ(shownLines().join(u'|').toStdString(), "Birinci satır|İkinci satır|Birinci satır|İkinci satır|Son satır");
    }
  }
}

// Markup of another program with the plain text beside it, as a browser or a word processor
// puts them on the clipboard: a paragraph in 14 points Arial with a bold label and a tab, one
// that starts with a tab, a list, red text with a yellow highlight. Pasted into a paragraph of
// the page, what the page shows is what the save holds: a reopening of the saved document shows
// every piece of text in the same look at the same place, with the same spacing, and the save
// holds the colour and the highlight as the runs' foreground and background, the tab as a tab.
// The spacing is the markup's (its style sheet's), and so are the tab stops: it states none, and
// the paragraph it went into does not lend its own.
TEST(EditorPage_copyPaste, anotherProgramsMarkupIsShownAsTheSaveHoldsIt) {
  UDFDocument document = plainLines({"Önceki paragraf", "Sonraki paragraf"});
  for (UDFBlock &block : document.blocks) {
    block.asParagraph()->tabSet = {{144.0, 0, 0}};
    block.asParagraph()->spaceBelow = 6.0;
  }
  ASSERT_TRUE(load(document));
  auto *data = new QMimeData;
  data->setHtml(QStringLiteral("<html><head><style>p { margin: 12pt 0; }</style></head><body>\n"
                               "<p style=\"font-family:Arial;font-size:14pt\"><b>Dava Konusu:</b>\tAlacak davası</p>\n"
                               "<p>\tSekmeyle başlayan satır</p>\n"
                               "<ul>\n  <li>Birinci madde</li>\n  <li>İkinci madde</li>\n</ul>\n"
                               "<p style=\"color:red\">Kırmızı <span style=\"background:yellow\">vurgulu</span> metin</p>\n"
                               "</body></html>"));
  data->setText(QStringLiteral("Dava Konusu:\tAlacak davası\n\tSekmeyle başlayan satır\nBirinci madde\nİkinci madde\n"
                               "Kırmızı vurgulu metin"));
  QApplication::clipboard()->setMimeData(data);
  caretAtStartOf(QStringLiteral("Sonraki"));
  pasteThroughTheCore();
  const QStringList pasted = shownLooks();

  const UDFDocument saved = savedByThePage(document);
  ASSERT_TRUE(load(saved));
  EXPECT_EQ(shownLooks().join(u'\n').toStdString(), pasted.join(u'\n').toStdString());

  const QStringList lines = savedLines(saved);
  EXPECT_EQ(lines.join(u'|').toStdString(), "Önceki paragraf|Dava Konusu:\tAlacak davası|\tSekmeyle başlayan satır|"
                                            "Birinci madde|İkinci madde|Kırmızı vurgulu metinSonraki paragraf");
  ASSERT_EQ(saved.blocks.size(), 6U);
  const UDFParagraph &labelled = *saved.blocks.at(1).asParagraph();
  EXPECT_EQ(labelled.spaceBelow, 12.0);
  EXPECT_TRUE(labelled.tabSet.empty());
  bool tab = false;
  for (const UDFInlineNode &node : labelled.inlines) {
    if (const UDFTextRun *run = node.asText()) {
      EXPECT_EQ(run->family.value_or(QString()).toStdString(), "Arial") << run->text.toStdString();
      EXPECT_EQ(run->size.value_or(0), 14.0) << run->text.toStdString();
      EXPECT_EQ(run->bold, run->text.startsWith(QStringLiteral("Dava"))) << run->text.toStdString();
    }
    tab = tab || node.asTab() != nullptr;
  }
  EXPECT_TRUE(tab);
  const UDFParagraph &coloured = *saved.blocks.at(5).asParagraph();
  QStringList colours;
  for (const UDFInlineNode &node : coloured.inlines) {
    if (const UDFTextRun *run = node.asText()) {
      colours << run->text + u':' + (run->foreground ? run->foreground->cssHex() : QStringLiteral("-")) + u'/' +
                     (run->background ? run->background->cssHex() : QStringLiteral("-"));
    }
  }
  EXPECT_EQ(colours.join(u'|').toStdString(), "Kırmızı :#FF0000/-|vurgulu:#FF0000/#FFFF00| metin:#FF0000/-|Sonraki paragraf:-/-");
}

// Other programs' clipboards as they come: a web page's copy (each piece in the styles it was
// shown in, a white background, a line break, a non-breaking space), a word processor's (its
// own elements and styles, a heading, an empty paragraph, a numbered list) and a few words of a
// web page, pasted into the middle of a bold run. The paste is one edit, which undo takes back
// and redo puts in again whole. A reopening of the save shows each piece of text as the page
// showed it after the paste, at the same place, and the save holds the text that was shown.
TEST(EditorPage_copyPaste, otherProgramsClipboardsAreShownAsTheSaveHoldsThem) {
  struct Case {
    const char *what;
    const char *html;
    const char *savedText; // the body's paragraphs, '|' between them
  };
  const Case cases[] = {
      {"web page",
       "<meta charset='utf-8'><h2 style=\"color: rgb(32, 33, 34); font-family: 'Linux Libertine', Georgia, serif; "
       "font-weight: normal; font-size: 28.8px;\">Başlık</h2><p style=\"color: rgb(32, 33, 34); font-family: sans-serif; "
       "font-size: 14px; background-color: rgb(255, 255, 255);\">Birinci&nbsp;satır <i>eğik</i><br>ikinci "
       "<a href=\"https://example.org\">bağlantı</a>\n   devam</p>",
       "KalBaşlık|Birinci\u00a0satır eğik|ikinci bağlantı devamın satır"},
      {"word processor",
       "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><head><style><!-- p.MsoNormal {margin:0cm; "
       "font-size:11.0pt;} --></style></head><body lang=TR><div class=WordSection1>\n"
       "<p class=MsoNormal><b><span style='font-size:12.0pt;font-family:\"Times New Roman\",serif'>SONUÇ "
       "VE İSTEM<o:p></o:p></span></b></p>\n<p class=MsoNormal><o:p>&nbsp;</o:p></p>\n"
       "<ol style='margin-top:0cm' start=1 type=1>\n <li class=MsoNormal style='mso-list:l0 level1 lfo1'><span "
       "style='font-size:12.0pt;font-family:\"Arial\",sans-serif;color:#1F3864'>Davanın kabulüne,<o:p></o:p></span></li>\n"
       " <li class=MsoNormal><u><span style='font-size:12.0pt'>Masrafların</span></u> davalıya yüklenmesine<o:p></o:p></li>\n"
       "</ol>\n</div></body></html>",
       "KalSONUÇ VE İSTEM||Davanın kabulüne,|Masrafların davalıya yüklenmesineın satır"},
      {"a few words of a web page",
       "<meta charset='utf-8'><span style=\"color: rgb(0, 0, 0); font-family: Arial; font-size: 13.3333px; "
       "font-weight: 400; white-space: normal; background-color: rgb(255, 255, 255); display: inline !important;\">"
       "birkaç <em>kelime</em></span>",
       "Kalbirkaç kelimeın satır"},
  };
  for (const Case &c : cases) {
    UDFDocument document;
    UDFParagraph paragraph;
    UDFTextRun run;
    run.text = QStringLiteral("Kalın satır");
    run.bold = true;
    paragraph.inlines.push_back(UDFInlineNode::text(run));
    paragraph.spaceBelow = 6.0;
    document.blocks.push_back(UDFBlock::paragraph(paragraph));
    ASSERT_TRUE(load(document));
    auto *data = new QMimeData;
    data->setHtml(QString::fromUtf8(c.html));
    data->setText(QStringLiteral("metin"));
    QApplication::clipboard()->setMimeData(data);
    select(QStringLiteral("#udf-body-zone p.udf-p"), 3);
    pasteThroughTheCore();
    const QStringList pasted = shownLooks();
    // One edit: undo takes all of it back, redo puts it all in again.
    pressKeys({{Qt::Key_Z, Qt::ControlModifier}});
    EXPECT_EQ(shownLines().join(u'|').toStdString(), "Kalın satır") << c.what;
    pressKeys({{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}});
    EXPECT_EQ(shownLooks().join(u'\n').toStdString(), pasted.join(u'\n').toStdString()) << c.what;
    const UDFDocument saved = savedByThePage(document);
    EXPECT_EQ(savedLines(saved).join(u'|').toStdString(), c.savedText) << c.what;
    ASSERT_TRUE(load(saved));
    EXPECT_EQ(shownLooks().join(u'\n').toStdString(), pasted.join(u'\n').toStdString()) << c.what;
  }
}

// What the page shows of the body's tables, one line per cell: its box from the body's top left
// corner and its size, each side's border (width, style, colour), its fill and its vertical
// alignment, in points.
QStringList shownTables() {
  return run(QStringLiteral(R"(
(function () {
  var zone = document.getElementById('udf-body-zone');
  var origin = zone.getBoundingClientRect();
  var scale = origin.width / zone.offsetWidth;
  function pt(px) { return Math.round(px / scale * 0.75 * 10) / 10; }
  return Array.prototype.map.call(zone.querySelectorAll('table'), function (table) {
    return Array.prototype.map.call(table.querySelectorAll('td, th'), function (cell) {
      var box = cell.getBoundingClientRect(), style = getComputedStyle(cell);
      var sides = ['top', 'right', 'bottom', 'left'].map(function (side) {
        var line = style.getPropertyValue('border-' + side + '-style');
        return line === 'none' ? 'none' : [parseFloat(style.getPropertyValue('border-' + side + '-width')) * 0.75 + 'pt', line,
                                          style.getPropertyValue('border-' + side + '-color')].join(' ');
      });
      return [pt(box.left - origin.left), pt(box.top - origin.top), pt(box.width), pt(box.height)].join(' ') + ' | ' +
        sides.join(' / ') + ' | ' + style.backgroundColor + ' ' + style.verticalAlign;
    }).join('\n');
  }).join('\n--\n');
})())"))
      .toString()
      .split(QLatin1Char('\n'));
}

// The saved document as a reopening reads it: its content.xml opened again.
UDFDocument reopened(const UDFDocument &saved) {
  const auto opened = UDFDocumentService::openData(saved.rawContentXML.value_or(QString()).toUtf8());
  EXPECT_TRUE(opened.ok());
  return opened.ok() ? *opened : UDFDocument{};
}

QString repositoryText(const char *path) {
  return QString::fromUtf8(TestPaths::readFile(TestPaths::sourceDir() + u'/' + QLatin1String(path)));
}

// What the page shows of its paragraphs and of its tables.
std::string shownParagraphsAndTables() {
  return (shownLooks() + QStringList{QStringLiteral("--")} + shownTables()).join(u'\n').toStdString();
}

// Puts `html` with `text` beside it on the clipboard and pastes it at the start of the body
// paragraph beginning with `before`; what the page shows then.
std::string pastedAtStartOf(const QString &before, const QString &html, const QString &text) {
  auto *data = new QMimeData;
  data->setHtml(html);
  data->setText(text);
  QApplication::clipboard()->setMimeData(data);
  caretAtStartOf(before);
  pasteThroughTheCore();
  return shownParagraphsAndTables();
}

// LibreOffice's clipboard of a petition (tests/fixtures/paste: its HTML, with an indented head,
// list items that hold paragraphs, source lines wrapped and indented with tabs; and its text),
// pasted into an indented paragraph with its own spacing. The page shows the lists as the page's
// lists (one paragraph and one label per item), no line of the markup's white space, the tabs
// where the other program put them, and the table as the page's own, with the borders and fills
// the other program stated; a reopening of the saved file shows every piece of text, every label
// and every cell in the same place and look. The paste is one edit for undo and redo. The items
// stand where the other program put them, not at the indent of the paragraph they went into.
TEST(EditorPage_copyPaste, aWordProcessorsListsTableAndTabsArePastedAsTheFileHoldsThem) {
  UDFDocument document = plainLines({"Önceki paragraf", "Sonraki paragraf"});
  for (UDFBlock &block : document.blocks) {
    block.asParagraph()->leftIndent = 18.0;
    block.asParagraph()->spaceBelow = 6.0;
  }
  ASSERT_TRUE(load(document));
  const std::string pasted = pastedAtStartOf(QStringLiteral("Sonraki"),
                                             repositoryText("tests/fixtures/paste/libreoffice-petition.html"),
                                             repositoryText("tests/fixtures/paste/libreoffice-petition.txt"));
  // One edit, the table's included: undo takes all of it back, redo puts it all in again.
  pressKeys({{Qt::Key_Z, Qt::ControlModifier}});
  EXPECT_EQ(shownLines().join(u'|').toStdString(), "Önceki paragraf|Sonraki paragraf");
  pressKeys({{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}});
  EXPECT_EQ(shownParagraphsAndTables(), pasted);
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  view().grab().toImage().save(folder + QStringLiteral("/editor-word-processor-paste.png"));

  const UDFDocument saved = reopened(savedByThePage(document));
  ASSERT_TRUE(load(saved));
  EXPECT_EQ(shownParagraphsAndTables(), pasted);

  EXPECT_EQ(savedLines(saved).join(u'|').toStdString(),
            "Önceki paragraf|ANKARA 5. ASLİYE HUKUK MAHKEMESİ'NE|Dava Konusu:\tAlacak|\tSekmeyle başlayan satır|"
            "Birinci madde|Kırmızı ikinci madde|"
            "Üçüncü madde, satırı uzun tutan birkaç kelimeyle birlikte yazılmış ve böylece kaydırılmış|"
            "Davanın kabulüne,|Masrafların davalıya yüklenmesine|"
            "Taraf\tBilgi\nDavacı\tDava Konusu:\tAlacak\nDavalı\tÜmit Işık \tİkinci satır|"
            "Sonuç: vurgulu lacivert metin.Sonraki paragraf");
  ASSERT_EQ(saved.blocks.size(), 11U);
  QString lists;
  for (std::size_t i = 4; i < 9; ++i) {
    const UDFParagraph &item = *saved.blocks.at(i).asParagraph();
    lists += item.bulleted ? u'•' : (item.numbered ? u'1' : u'-');
    EXPECT_EQ(item.leftIndent, 0.0) << i << " the source's indent, not the paragraph's it went into";
  }
  EXPECT_EQ(lists.toStdString(), "•••11");
  const UDFTable *table = saved.blocks.at(9).asTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(TableCellsText::of(*table).toStdString(), "borderCell 15 borderStyle-solid 0.75 #000000 #DDDDDD Taraf|"
                                                      "borderCell 15 borderStyle-solid 0.75 #000000 #DDDDDD Bilgi|"
                                                      "borderCell 15 borderStyle-solid 0.75 #000000 - Davacı|"
                                                      "borderCell 15 borderStyle-solid 0.75 #000000 - Dava Konusu:\tAlacak|"
                                                      "borderCell 15 borderStyle-solid 0.75 #000000 - Davalı|"
                                                      "borderCell 15 borderStyle-solid 0.75 #000000 - Ümit Işık\n\tİkinci satır");
  ASSERT_EQ(table->columnSpans.size(), 2U);
  EXPECT_EQ(table->columnSpans.at(0), table->columnSpans.at(1));
}

// Tables of other programs, each with the borders it states: a word processor's double grey
// lines whose cells below the first row leave their top to the row above, another's lines
// stated in points with the columns' widths, lines from the table's border attribute where a
// cell states none, a table that states borders off, and one that states nothing of borders (it
// takes the page's usual black lines) and has a heading row. Pasted between two paragraphs, one
// after another, each shows the borders the saved file holds, as a reopening shows them, and its
// columns in the widths the other program gave them (equal ones where it gave none); a heading
// row stays one, in bold.
TEST(EditorPage_copyPaste, pastedTablesShowTheBordersTheFileHolds) {
  struct Case {
    const char *what;
    QString html;
    const char *cells; // as TableCellsText::of gives them
    std::vector<double> columnShares;
    const char *firstRow; // its type, and whether its text is bold
  };
  const Case cases[] = {
      {"LibreOffice's letter",
       repositoryText("tests/fixtures/convert/libreoffice-letter.html"),
       "borderCell 15 borderStyle-double 0.75 #808080 - Dosya No|borderCell 15 borderStyle-double 0.75 #808080 - 2024/123 Esas|"
       "borderCell 14 borderStyle-double 0.75 #808080 - Taraf|borderCell 14 borderStyle-double 0.75 #808080 - Ümit Işık",
       {67.0 / 163.0, 96.0 / 163.0},
       "dataRow"},
      {"a word processor's lines in points",
       QStringLiteral(
           "<table class=MsoTableGrid border=1 cellspacing=0 cellpadding=0 style='border-collapse:collapse;border:none'>"
           "<tr><td width=100 valign=top style='width:75.0pt;border:solid windowtext 1.0pt;padding:0cm 5.4pt'>"
           "<p class=MsoNormal>Esas</p></td><td width=300 valign=top style='width:225.0pt;border:solid windowtext "
           "1.0pt;border-left:none;padding:0cm 5.4pt'><p class=MsoNormal>2025/7</p></td></tr></table>"),
       "borderCell 15 borderStyle-solid 1 #000000 - Esas|borderCell 7 borderStyle-solid 1 #000000 - 2025/7",
       {0.25, 0.75},
       "dataRow"},
      {"the table's border attribute",
       QStringLiteral("<table border=\"1\"><tr><td>Bir</td><td style=\"border-right:none\">İki</td></tr></table>"),
       "borderCell 15 borderStyle-solid 0.75 #000000 - Bir|borderCell 13 borderStyle-solid 0.75 #000000 - İki",
       {0.5, 0.5},
       "dataRow"},
      {"borders off",
       QStringLiteral("<table border=\"0\"><tr><td>Bir</td><td style=\"background:#ffff00\">İki</td></tr></table>"),
       "borderNone 0 borderStyle-solid 0.75 #000000 - Bir|borderNone 0 borderStyle-solid 0.75 #000000 #FFFF00 İki",
       {0.5, 0.5},
       "dataRow"},
      {"no borders stated, a heading row",
       QStringLiteral("<table><thead><tr><th>Ad</th><th>Soyad</th></tr></thead><tr><td>Bir</td><td>İki</td></tr></table>"),
       "borderCell 15 borderStyle-solid 0.75 #000000 - Ad|borderCell 15 borderStyle-solid 0.75 #000000 - Soyad|"
       "borderCell 15 borderStyle-solid 0.75 #000000 - Bir|borderCell 15 borderStyle-solid 0.75 #000000 - İki",
       {0.5, 0.5},
       "headerRow bold"},
  };
  // One after another into one document: a page load is the slow part.
  const UDFDocument document = plainLines({"Önceki paragraf", "Sonraki paragraf"});
  ASSERT_TRUE(load(document));
  std::string pasted;
  for (const Case &c : cases) {
    pasted = pastedAtStartOf(QStringLiteral("Sonraki"), c.html, QStringLiteral("Bir\tİki"));
  }
  const UDFDocument saved = reopened(savedByThePage(document));
  ASSERT_TRUE(load(saved));
  EXPECT_EQ(shownParagraphsAndTables(), pasted);
  std::vector<const UDFTable *> tables;
  for (const UDFBlock &block : saved.blocks) {
    if (const UDFTable *table = block.asTable()) {
      tables.push_back(table);
    }
  }
  ASSERT_EQ(tables.size(), std::size(cases));
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const Case &c = cases[t];
    const UDFTable &table = *tables.at(t);
    EXPECT_EQ(TableCellsText::of(table).toStdString(), c.cells) << c.what;
    const UDFTableRow &first = table.rows.front();
    const UDFParagraph *heading = first.cells.front().blocks.front().asParagraph();
    ASSERT_TRUE(heading && !heading->inlines.empty()) << c.what;
    const bool bold = heading->inlines.front().asText() && heading->inlines.front().asText()->bold;
    EXPECT_EQ((first.rowType + (bold ? QStringLiteral(" bold") : QString())).toStdString(), c.firstRow) << c.what;
    double sum = 0.0;
    for (double span : table.columnSpans) {
      sum += span;
    }
    ASSERT_EQ(table.columnSpans.size(), c.columnShares.size()) << c.what;
    for (std::size_t i = 0; i < c.columnShares.size(); ++i) {
      EXPECT_NEAR(table.columnSpans.at(i) / sum, c.columnShares.at(i), 0.001) << c.what << ' ' << i;
    }
  }
}

// Other programs' clipboards pasted with Ctrl+V, one after another, at the start of a line: the
// page hands each to the core and puts in the blocks the core's reader and renderer give back
// (here LibreOffice's petition and Word's, with a centred heading, a justified paragraph with its
// first-line indent, tab stops, lists, a table and a page break, and a web page's picture named by
// its address). Each paste is one step for undo and redo. The page shows what the save holds: a
// reopening of the saved document shows every line, list item and cell in the same place and look,
// and the paragraphs keep the alignment, indents and tab stops their program gave them. The
// pictures named by an address (Word's temporary file, which is not here, and the web page's) are
// left out and told to the window, and nothing is fetched for them.
TEST(EditorPage_copyPaste, anotherProgramsClipboardReadByTheCoreShowsAsTheSaveHoldsIt) {
  QTcpServer web;
  ASSERT_TRUE(web.listen(QHostAddress::LocalHost));
  const UDFDocument document = plainLines({"Önceki paragraf", "Birinci yer", "İkinci yer", "Üçüncü yer"});
  ASSERT_TRUE(load(document));
  qint64 leftOut = 0;
  const QMetaObject::Connection told = QObject::connect(view().controller(), &UDFEditorWebViewController::picturesLeftOut,
                                                        &view(), [&leftOut](qint64 count) { leftOut += count; });
  const std::pair<const char *, QString> clipboards[] = {
      {"Birinci", repositoryText("tests/fixtures/paste/libreoffice-petition.html")},
      {"İkinci", repositoryText("tests/fixtures/paste/word-petition.html")},
      {"Üçüncü", QStringLiteral("<p>Web sayfası <img src=\"http://127.0.0.1:%1/logo.png\"> resmi</p>").arg(web.serverPort())},
  };
  for (const auto &[place, html] : clipboards) {
    auto *data = new QMimeData;
    data->setHtml(html);
    QApplication::clipboard()->setMimeData(data);
    caretAtStartOf(QString::fromUtf8(place));
    const QStringList before = shownLines();
    pasteThroughTheCore();
    const std::string pasted = shownParagraphsAndTables();
    pressKeys({{Qt::Key_Z, Qt::ControlModifier}});
    EXPECT_EQ(shownLines(), before);
    pressKeys({{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}});
    EXPECT_EQ(shownParagraphsAndTables(), pasted);
  }
  EXPECT_TRUE(QTest::qWaitFor([&leftOut] { return leftOut == 2; }, 5000)) << leftOut;
  QObject::disconnect(told);
  EXPECT_FALSE(web.waitForNewConnection(200)) << "a picture was fetched";
  const std::string pasted = shownParagraphsAndTables();
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  view().grab().toImage().save(folder + QStringLiteral("/editor-core-read-paste.png"));

  const UDFDocument saved = reopened(savedByThePage(document));
  ASSERT_TRUE(load(saved));
  EXPECT_EQ(shownParagraphsAndTables(), pasted);
  QString kinds;
  QStringList layouts;
  for (const UDFBlock &block : saved.blocks) {
    const UDFParagraph *p = block.asParagraph();
    kinds += block.isPageBreak() ? u'/' : (block.asTable() ? u'T' : (p->bulleted ? u'•' : (p->numbered ? u'1' : u'-')));
    if (p && (p->alignment != UDFAlignment::left || p->firstLineIndent != 0 || !p->tabSet.empty())) {
      layouts << QStringLiteral("%1: %2 first %3 tabs %4")
                     .arg(p->plainText().left(12))
                     .arg(p->alignment.rawValue())
                     .arg(p->firstLineIndent)
                     .arg(p->tabSet.empty() ? 0.0 : p->tabSet.front().position);
    }
  }
  // Word's last paragraph held only the picture left out: its line goes, and "EKLER" joins the line.
  EXPECT_EQ(kinds.toStdString(), "----•••11T----11-T/--") << savedLines(saved).join(u'|').toStdString();
  EXPECT_EQ(layouts.join(u'\n').toStdString(), "ANKARA 5. AS: 1 first 0 tabs 0\n"
                                               "ANKARA 5. AS: 1 first 0 tabs 0\n"
                                               "DAVACI\t: Ayş: 0 first 0 tabs 70.9\n"
                                               "Müvekkil ile: 3 first 35.4 tabs 0");
}

}

namespace copy_paste_page {

// Puts another program's markup alone on the clipboard.
void putMarkupOnClipboard(const QString &html) {
  auto *data = new QMimeData;
  data->setHtml(html);
  QApplication::clipboard()->setMimeData(data);
}

// A word processor's centred heading and justified paragraph (indented on its first line), and the
// heading alone, pasted onto an empty line or at the start of a line. Onto the empty line they come
// in as exactly those paragraphs, in their layout, and the line they went onto is theirs: no empty
// line is left. At the start of a line the paragraph's text joins the line, which keeps its own
// layout, as a word processor pastes paragraphs without the last one's end. The save holds what the
// page showed.
TEST(EditorPage_copyPaste, pastedParagraphsOntoAnEmptyLineKeepTheirLayout) {
  const QString heading = QStringLiteral("<p align=center style='margin:0'><b>BAŞLIK</b></p>");
  const QString body = QStringLiteral("<p style='text-align:justify;text-indent:36pt;margin:0'>Gövde metni.</p>");
  const struct {
    const char *what;
    QString html;
    bool ontoTheEmptyLine; // else at the start of "Sonraki"
    const char *saved;     // each body paragraph: its text, alignment and first-line indent
  } cases[] = {
      {"heading and body onto the empty line", heading + body, true, "Önceki:0:0|BAŞLIK:1:0|Gövde metni.:3:36|Sonraki:0:0"},
      {"the heading alone onto the empty line", heading, true, "Önceki:0:0|BAŞLIK:1:0|Sonraki:0:0"},
      {"heading and body at the start of a line", heading + body, false, "Önceki:0:0|:0:0|BAŞLIK:1:0|Gövde metni.Sonraki:0:0"},
  };
  for (const auto &c : cases) {
    const UDFDocument document = plainLines({"Önceki", "", "Sonraki"});
    ASSERT_TRUE(load(document));
    putMarkupOnClipboard(c.html);
    if (c.ontoTheEmptyLine) {
      caretAtLineStart(QStringLiteral("#udf-body-zone p.udf-p:nth-of-type(2)"));
    } else {
      caretAtStartOf(QStringLiteral("Sonraki"));
    }
    pasteThroughTheCore();
    const QStringList looks = shownLooks();
    const UDFDocument saved = reopened(savedByThePage(document));
    QStringList paragraphs;
    for (const UDFBlock &block : saved.blocks) {
      const UDFParagraph &p = *block.asParagraph();
      paragraphs << QStringLiteral("%1:%2:%3").arg(p.plainText()).arg(p.alignment.rawValue()).arg(p.firstLineIndent);
    }
    EXPECT_EQ(paragraphs.join(u'|').toStdString(), c.saved) << c.what;
    ASSERT_TRUE(load(saved));
    EXPECT_EQ(shownLooks().join(u'\n').toStdString(), looks.join(u'\n').toStdString()) << c.what;
  }
}

// The core answers a moment after Ctrl+V, and the lawyer may go on meanwhile: press Ctrl+V again,
// put the caret on another line and type there. Each paste goes in where it was asked, the word
// typed stays where it was typed, and two pastes asked at one place go in there in the order they
// were asked, even when the second answer comes first. Each is one step for undo, and the save holds
// what the page shows.
TEST(EditorPage_copyPaste, aPasteGoesWhereItWasAskedWhateverWasDoneBeforeTheAnswer) {
  const UDFDocument document = plainLines({"Önceki paragraf", "Sonraki paragraf"});
  ASSERT_TRUE(load(document));
  // The page's requests wait here until they are let through to the application.
  run(QStringLiteral(
      "window.__held = []; window.__application = window.webkit.messageHandlers.pasteHTML;"
      "window.webkit.messageHandlers.pasteHTML = { postMessage: function (body) { window.__held.push(body); } };"));
  const auto held = [] { return run(QStringLiteral("window.__held.length")).toInt(); };
  const auto letThrough = [](int index) {
    run(QStringLiteral("window.__application.postMessage(window.__held[%1])").arg(index));
  };
  caretAtStartOf(QStringLiteral("Sonraki"));
  putMarkupOnClipboard(QStringLiteral("<p>A1</p><p>A2</p>"));
  pressKeys({kPaste});
  ASSERT_TRUE(QTest::qWaitFor([&] { return held() == 1; }, 5000));
  putMarkupOnClipboard(QStringLiteral("<p>B1</p><p><i>B2</i></p>"));
  pressKeys({kPaste});
  ASSERT_TRUE(QTest::qWaitFor([&] { return held() == 2; }, 5000));
  select(QStringLiteral("#udf-body-zone p.udf-p"), 15);
  pressKeys({{Qt::Key_X, Qt::NoModifier}});

  letThrough(1);
  wait(500);
  EXPECT_EQ(shownLines().join(u'|').toStdString(), "Önceki paragrafx|Sonraki paragraf") << "the second waits for the first";
  const QString before = bodyMarkup();
  letThrough(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bodyMarkup() != before; }, 10000));
  EXPECT_EQ(shownLines().join(u'|').toStdString(), "Önceki paragrafx|A1|A2B1|B2Sonraki paragraf");
  const UDFDocument saved = savedByThePage(document);
  EXPECT_EQ(savedLines(saved).join(u'|').toStdString(), "Önceki paragrafx|A1|A2B1|B2Sonraki paragraf");

  pressKeys({{Qt::Key_Z, Qt::ControlModifier}});
  EXPECT_EQ(shownLines().join(u'|').toStdString(), "Önceki paragrafx|A1|A2Sonraki paragraf");
  pressKeys({{Qt::Key_Z, Qt::ControlModifier}});
  EXPECT_EQ(shownLines().join(u'|').toStdString(), "Önceki paragrafx|Sonraki paragraf");
  run(QStringLiteral("window.webkit.messageHandlers.pasteHTML = window.__application;"));
}

}
