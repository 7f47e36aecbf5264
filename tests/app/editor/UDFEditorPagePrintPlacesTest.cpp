// SPDX-License-Identifier: LicenseRef-Proprietary
// Every word of the editor page stands where the print sets it: the same lines, and each word's
// ends within a point of the printed ones. The print is measured in its own page (the measuring
// page that the PDF export lays its pages out from) in the same engine, and the printed PDF is read
// back with pdftotext as a check on that page.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorCommand.h"
#include "app/editor/UDFEditorScriptText.h"
#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "core/convert/pdf/OffscreenPDFRenderer.h"
#include "core/convert/pdf/UDFPDFPageLayout.h"
#include "core/convert/pdf/UDFPDFPrintJob.h"
#include "core/format/UDFDocumentService.h"
#include "core/render/UDFPrintPage.h"
#include "tests/core/convert/pdf/PdfTestSupport.h"
#include "tests/core/render/RenderFixturesSupport.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

// Named rather than anonymous: the test folder is built as one unit, where other files' helpers share
// an anonymous namespace.
namespace PrintPlacesTest {

using namespace EditorPageSupport;

constexpr double kTolerancePt = 1.0;
// On paper the engine spreads the spaces of a justified line a little otherwise than on screen,
// where the page and the print page are laid out: up to 1.2 pt on the samples' lines that set runs
// of 11 pt in a paragraph of 12 pt. The lines break alike.
constexpr double kJustifiedOnPaperTolerancePt = 1.5;

// For each zone named, each paragraph (in document order, table cells included) as
// {"top": its top in points below the zone's, "breaks": the page breaks above it, "height",
// "words": [[text, left, right, line, top in the paragraph]]}, positions in points from the
// zone's left edge. Tab boxes part words as spaces do; a word runs on over run boundaries.
// `scale` is the zoom at which the zones are drawn.
QString wordsScript(const QStringList &zoneIds, const QString &scaleExpression) {
  return QStringLiteral(R"(
(function (zoneIds) {
  var scale = %1;
  var k = 0.75 / scale;
  function round(v) { return Math.round(v * 100) / 100; }
  function isGap(c) { return /[\s\u00a0\u200b\u2002\u2003]/.test(c); }
  function charBox(node, offset) {
    var range = document.createRange();
    range.setStart(node, offset);
    range.setEnd(node, offset + 1);
    var rects = range.getClientRects();
    return rects.length ? rects[0] : range.getBoundingClientRect();
  }
  function paragraphWords(p, origin) {
    var chars = [];
    var walker = document.createTreeWalker(p, NodeFilter.SHOW_TEXT);
    for (var n = walker.nextNode(); n; n = walker.nextNode()) {
      var inTab = n.parentElement.closest('span.udf-tab') !== null;
      for (var i = 0; i < n.length; ++i) chars.push({ node: n, offset: i, c: inTab ? ' ' : n.data[i] });
    }
    var pBox = p.getBoundingClientRect();
    var words = [], line = 0, previous = null;
    for (var i = 0; i < chars.length;) {
      if (isGap(chars[i].c)) { ++i; continue; }
      var j = i, text = '';
      while (j < chars.length && !isGap(chars[j].c)) text += chars[j++].c;
      var first = charBox(chars[i].node, chars[i].offset), last = charBox(chars[j - 1].node, chars[j - 1].offset);
      // A line's boxes overlap the next line's where the line height is less than the font's.
      if (previous !== null && first.top > previous.top + previous.height / 2) ++line;
      previous = first;
      words.push([text, round((first.left - origin.left) * k), round((last.right - origin.left) * k), line,
                  round((first.top - pBox.top) * k)]);
      i = j;
    }
    return words;
  }
  var out = {};
  zoneIds.forEach(function (id) {
    var zone = document.getElementById(id);
    if (!zone) return;
    var origin = zone.getBoundingClientRect();
    var breaks = 0, list = [];
    var blocks = zone.querySelectorAll('p.udf-p, .udf-page-break');
    for (var i = 0; i < blocks.length; ++i) {
      var box = blocks[i].getBoundingClientRect();
      if (blocks[i].classList.contains('udf-page-break')) {
        ++breaks;
        continue;
      }
      list.push({ top: round((box.top - origin.top) * k), breaks: breaks, inTable: !!blocks[i].closest('td, th'),
                  justified: getComputedStyle(blocks[i]).textAlign === 'justify',
                  height: round(box.height * k), words: paragraphWords(blocks[i], origin) });
    }
    out[id] = list;
  });
  return JSON.stringify(out);
})(%2))")
      .arg(scaleExpression,
           QString::fromLatin1(QJsonDocument(QJsonArray::fromStringList(zoneIds)).toJson(QJsonDocument::Compact)));
}

struct Word {
  QString text;
  double left = 0;
  double right = 0;
  int line = 0;
  double top = 0;
};

struct Paragraph {
  double top = 0;
  int breaks = 0;
  bool inTable = false;
  bool justified = false;
  double height = 0;
  std::vector<Word> words;

  QString text() const {
    QStringList texts;
    for (const Word &word : words) {
      texts << word.text;
    }
    return texts.join(QLatin1Char(' '));
  }
};

using Zones = QHash<QString, std::vector<Paragraph>>;

Zones zonesOf(const QString &json, const QStringList &zoneIds, const QStringList &names) {
  const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
  Zones zones;
  for (qsizetype z = 0; z < zoneIds.size(); ++z) {
    std::vector<Paragraph> paragraphs;
    for (const QJsonValue &p : object.value(zoneIds[z]).toArray()) {
      Paragraph paragraph;
      paragraph.top = p[QLatin1String("top")].toDouble();
      paragraph.breaks = p[QLatin1String("breaks")].toInt();
      paragraph.inTable = p[QLatin1String("inTable")].toBool();
      paragraph.justified = p[QLatin1String("justified")].toBool();
      paragraph.height = p[QLatin1String("height")].toDouble();
      for (const QJsonValue &w : p[QLatin1String("words")].toArray()) {
        const QJsonArray a = w.toArray();
        paragraph.words.push_back({a[0].toString(), a[1].toDouble(), a[2].toDouble(), a[3].toInt(), a[4].toDouble()});
      }
      paragraphs.push_back(std::move(paragraph));
    }
    zones.insert(names[z], std::move(paragraphs));
  }
  return zones;
}

const QStringList kZoneNames = {QStringLiteral("header"), QStringLiteral("body"), QStringLiteral("footer")};

// The words of the editor page as it shows them now.
Zones shownPageWords() {
  // A block group off screen is laid out only when something reads it; opened, all are laid out.
  run(QStringLiteral("document.querySelectorAll('.udf-block-group').forEach(function (g) {"
                     " g.style.contentVisibility = 'visible'; })"));
  const QStringList ids = {QStringLiteral("udf-header-zone"), QStringLiteral("udf-body-zone"), QStringLiteral("udf-footer-zone")};
  return zonesOf(run(wordsScript(ids, QStringLiteral("new DOMMatrix(getComputedStyle("
                                                     "document.getElementById('zoom-stage')).transform).a")))
                     .toString(),
                 ids, kZoneNames);
}

Zones editorPageWords(const UDFDocument &document) {
  EXPECT_TRUE(load(document));
  return shownPageWords();
}

struct Measured {
  Zones page;
  Zones print;
  QByteArray pdf;
};

// The words of the editor page and of the print page of `document`, and its PDF when `printsPDF`:
// the print page loads in the render process of `renderer`, and the PDF prints in its own, while
// the editor page loads.
Measured measured(const UDFDocument &document, OffscreenPDFRenderer &renderer, bool printsPDF) {
  const UDFPrintPage::Content content = UDFPrintPage::contentOf(document);
  const QString page = UDFPrintPage::measuringPage(document, content, 0, int(content.bodyBlocks.size()),
                                                   UDFPDFPageLayout::frame(document.pageFormat), 1);
  const QStringList ids = {QStringLiteral("udf-header"), QStringLiteral("udf-body"), QStringLiteral("udf-footer")};
  std::optional<OffscreenPDFRenderer::Result> result;
  renderer.measure(page, wordsScript(ids, QStringLiteral("1")), std::chrono::seconds(60), std::chrono::seconds(30),
                   [&](OffscreenPDFRenderer::Result words) { result = std::move(words); });
  std::optional<UDFPDFPrintJob::Result> printed;
  UDFPDFPrintJob job(std::make_shared<const UDFDocument>(document), std::chrono::seconds(60));
  if (printsPDF) {
    job.start([&](UDFPDFPrintJob::Result pdf) { printed = std::move(pdf); });
  }
  Measured both;
  both.page = editorPageWords(document);
  EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value() && (printed.has_value() || !printsPDF); }, 90000));
  EXPECT_TRUE(!printsPDF || (printed && printed->ok()));
  if (printed && printed->ok()) {
    both.pdf = printed->value();
  }
  EXPECT_TRUE(result && result->ok());
  if (result && result->ok()) {
    both.print = zonesOf(QString::fromUtf8(result->value()), ids, kZoneNames);
  }
  return both;
}

// The differences of the page from the print, one line each; empty when they agree.
QStringList differences(const Zones &page, const Zones &print, int *comparedWords) {
  QStringList found;
  for (const QString &zone : kZoneNames) {
    const std::vector<Paragraph> &shown = page.value(zone);
    const std::vector<Paragraph> &printed = print.value(zone);
    if (shown.size() != printed.size()) {
      found << QStringLiteral("%1: %2 paragraphs on the page, %3 in print").arg(zone).arg(shown.size()).arg(printed.size());
      continue;
    }
    // Paragraph tops count from the first paragraph after the last page break above them (or the
    // zone's first): a page break takes room on the page and none in print, and the zones stand
    // elsewhere on the sheet.
    double shownBase = 0, printedBase = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
      const Paragraph &a = shown[i];
      const Paragraph &b = printed[i];
      const QString where = QStringLiteral("%1 paragraph %2 \"%3\"").arg(zone).arg(i).arg(b.text().left(40));
      if (i == 0 || a.breaks != shown[i - 1].breaks) {
        shownBase = a.top;
        printedBase = b.top;
      }
      if (a.text() != b.text()) {
        // An empty field shows its name on the page and prints nothing.
        if (!a.text().contains(QLatin1Char('{'))) {
          found << where + QStringLiteral(": the page shows \"%1\"").arg(a.text().left(60));
        }
        continue;
      }
      if (std::abs((a.top - shownBase) - (b.top - printedBase)) > kTolerancePt) {
        found << where + QStringLiteral(": top %1 on the page, %2 in print").arg(a.top - shownBase).arg(b.top - printedBase);
      }
      if (std::abs(a.height - b.height) > kTolerancePt) {
        found << where + QStringLiteral(": height %1 on the page, %2 in print").arg(a.height).arg(b.height);
      }
      for (size_t w = 0; w < a.words.size(); ++w) {
        const Word &x = a.words[w];
        const Word &y = b.words[w];
        ++*comparedWords;
        if (x.line != y.line) {
          found << where + QStringLiteral(": \"%1\" on line %2 on the page, %3 in print").arg(x.text).arg(x.line).arg(y.line);
          break;
        }
        if (std::abs(x.left - y.left) > kTolerancePt || std::abs(x.right - y.right) > kTolerancePt ||
            std::abs(x.top - y.top) > kTolerancePt) {
          found << where + QStringLiteral(": \"%1\" at %2..%3 (%4 down) on the page, %5..%6 (%7 down) in print")
                               .arg(x.text)
                               .arg(x.left)
                               .arg(x.right)
                               .arg(x.top)
                               .arg(y.left)
                               .arg(y.right)
                               .arg(y.top);
        }
      }
    }
  }
  return found;
}

struct PrintedWord {
  QString text;
  int line = 0; // counted over all pages
  double left = 0;
  double right = 0;
  int page = 0;
  double top = 0;
};

// The PDF's words in reading order, line by line: a word belongs to the line whose box it overlaps
// by more than half its height (a superscript or a larger run stands on its line).
std::vector<PrintedWord> printedWords(const QByteArray &pdf) {
  QList<PdfTestSupport::Word> words = PdfTestSupport::pdfWords(pdf).words;
  std::stable_sort(words.begin(), words.end(), [](const PdfTestSupport::Word &a, const PdfTestSupport::Word &b) {
    return a.page != b.page ? a.page < b.page : a.box.center().y() < b.box.center().y();
  });
  std::vector<std::vector<PdfTestSupport::Word>> lines;
  for (const PdfTestSupport::Word &word : words) {
    const bool sameLine = !lines.empty() && lines.back().front().page == word.page && [&] {
      const QRectF &line = lines.back().front().box;
      const double overlap = std::min(line.bottom(), word.box.bottom()) - std::max(line.top(), word.box.top());
      return overlap > 0.5 * std::min(line.height(), word.box.height());
    }();
    if (!sameLine) {
      lines.emplace_back();
    }
    lines.back().push_back(word);
  }
  std::vector<PrintedWord> ordered;
  for (size_t l = 0; l < lines.size(); ++l) {
    std::sort(lines[l].begin(), lines[l].end(),
              [](const PdfTestSupport::Word &a, const PdfTestSupport::Word &b) { return a.box.left() < b.box.left(); });
    for (const PdfTestSupport::Word &word : lines[l]) {
      ordered.push_back({word.text, int(l), word.box.left(), word.box.right(), word.page, word.box.top()});
    }
  }
  return ordered;
}

// The differences of the page's body from the printed PDF, one line each. The PDF's words are
// taken line by line, passing over those of the header, the footer and the page numbers; the
// words of tables are left out, which share their lines with the other cells of their row. A word
// that the PDF splits (at a superscript) is matched by its parts. Each line stands as far below
// the first line of its printed page as it does in the body's flow: a page that opens with the
// rest of a paragraph begun on the page before sets the lines after it as the flow does.
QStringList pdfDifferences(const std::vector<Paragraph> &body, const QByteArray &pdf, double textLeft, int *comparedWords) {
  const std::vector<PrintedWord> printed = printedWords(pdf);
  QStringList found;
  size_t next = 0;
  int previousLine = -1;
  int page = -1;
  double printedPageTop = 0;
  double flowPageTop = 0;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i].inTable) {
      continue;
    }
    for (size_t w = 0; w < body[i].words.size(); ++w) {
      const Word &word = body[i].words[w];
      size_t at = next;
      size_t end = next;
      for (; at < printed.size(); ++at) {
        QString joined;
        for (end = at; end < printed.size() && word.text.startsWith(joined + printed[end].text); ++end) {
          joined += printed[end].text;
          if (joined == word.text) {
            break;
          }
        }
        if (joined == word.text) {
          break;
        }
      }
      if (at == printed.size()) {
        found << QStringLiteral("body paragraph %1: \"%2\" is not printed after \"%3\"")
                     .arg(i)
                     .arg(word.text, next > 0 ? printed[next - 1].text : QString());
        return found;
      }
      next = end + 1;
      ++*comparedWords;
      const bool startsLine = w == 0 || body[i].words[w - 1].line != word.line;
      const bool startsPrintedLine = printed[at].line != previousLine;
      previousLine = printed[end].line;
      const QString where = QStringLiteral("body paragraph %1 \"%2\"").arg(i).arg(word.text);
      const double flowTop = body[i].top + word.top;
      if (printed[at].page != page) {
        page = printed[at].page;
        printedPageTop = printed[at].top;
        flowPageTop = flowTop;
      }
      // A glyph another font stands in for (a list's bullet) has that font's height, which the PDF
      // gives its box otherwise than the engine does.
      const bool inTextFont = std::any_of(word.text.begin(), word.text.end(), [](QChar c) { return c.isLetterOrNumber(); });
      if (startsLine && inTextFont && std::abs((printed[at].top - printedPageTop) - (flowTop - flowPageTop)) > kTolerancePt) {
        found << where + QStringLiteral(": %1 below the first line of printed page %2 in the flow, %3 in the PDF")
                             .arg(flowTop - flowPageTop)
                             .arg(page + 1)
                             .arg(printed[at].top - printedPageTop);
      }
      if (startsLine != startsPrintedLine) {
        found << where + QLatin1String(startsLine ? ": starts a line on the page, not in the PDF"
                                                  : ": starts a line in the PDF, not on the page");
      } else if (const double tolerance = body[i].justified ? kJustifiedOnPaperTolerancePt : kTolerancePt;
                 std::abs(printed[at].left - textLeft - word.left) > tolerance ||
                 std::abs(printed[end].right - textLeft - word.right) > tolerance) {
        found << where + QStringLiteral(": at %1..%2 on the page, %3..%4 in the PDF")
                             .arg(word.left)
                             .arg(word.right)
                             .arg(printed[at].left - textLeft)
                             .arg(printed[end].right - textLeft);
      }
    }
  }
  return found;
}

UDFTextRun runOf(const QString &text, bool bold = false) {
  UDFTextRun run;
  run.text = text;
  run.bold = bold;
  return run;
}

UDFInlineNode text(const QString &text, bool bold = false) { return UDFInlineNode::text(runOf(text, bold)); }

UDFInlineNode field(const QString &name, const QString &value, bool bold = false) {
  UDFField field;
  field.name = name;
  field.value = value;
  field.bold = bold;
  return UDFInlineNode::field(field);
}

UDFParagraph paragraphOf(std::vector<UDFInlineNode> inlines, UDFAlignment alignment = UDFAlignment::left) {
  UDFParagraph paragraph;
  paragraph.alignment = alignment;
  paragraph.inlines = std::move(inlines);
  return paragraph;
}

// A label, a tab to the column at 183 pt and the value's fields, wrapped lines standing under the value.
UDFParagraph partyLine(const QString &label, std::vector<UDFInlineNode> value) {
  UDFParagraph line = paragraphOf({text(label, true), UDFInlineNode::tab(), text(QStringLiteral(": "))});
  line.tabSet = {UDFTabStop{183.0, 0, 0}};
  line.hanging = 188.0;
  line.spaceAbove = 1.0;
  line.spaceBelow = 1.0;
  for (UDFInlineNode &node : value) {
    line.inlines.push_back(std::move(node));
  }
  return line;
}

// A mediation record as a court's form fills it in: a heading whose unit name is a field set
// right after a word, party lines of several fields each, and justified text with fields in its
// sentences, some followed at once by a suffix; a table of fields closes it.
UDFDocument fieldDenseForm() {
  UDFDocument document;
  std::vector<UDFBlock> &blocks = document.blocks;
  const auto add = [&](UDFParagraph paragraph) { blocks.push_back(UDFBlock::paragraph(std::move(paragraph))); };
  add(paragraphOf({text(QStringLiteral("T.C."))}, UDFAlignment::center));
  add(paragraphOf({field(QStringLiteral("birimAdi"), QStringLiteral("ANKARA 3. İCRA DAİRESİ"), true),
                   text(QStringLiteral(" MÜDÜRLÜĞÜ"), true), field(QStringLiteral("yonelme"), QStringLiteral("NE"), true)},
                  UDFAlignment::center));
  add(partyLine(QStringLiteral("DOSYA NO"),
                {field(QStringLiteral("dosyaNo"), QStringLiteral("2026/1432")), text(QStringLiteral(" Esas")),
                 text(QStringLiteral(" - ")), field(QStringLiteral("kararNo"), QStringLiteral("2026/88")),
                 text(QStringLiteral(" Karar"))}));
  // Its fields fill the line all but a few points: a field that took room of its own would wrap it.
  add(partyLine(QStringLiteral("İLGİ"),
                {field(QStringLiteral("dosyaNo"), QStringLiteral("2026/1432")), text(QStringLiteral(" E. ")),
                 field(QStringLiteral("kararNo"), QStringLiteral("2026/88")), text(QStringLiteral(" K. ")),
                 field(QStringLiteral("tarih"), QStringLiteral("14.03.2026")), text(QStringLiteral(" ")),
                 field(QStringLiteral("il"), QStringLiteral("ANKARA")), text(QStringLiteral(" / ")),
                 field(QStringLiteral("ilce"), QStringLiteral("Ulus"))}));
  const QStringList names = {QStringLiteral("Ahmet Kemal"), QStringLiteral("Zeynep"), QStringLiteral("Mustafa Çağrı")};
  const QStringList surnames = {QStringLiteral("YILMAZ"), QStringLiteral("ÖZTÜRK"), QStringLiteral("ŞAHİNOĞLU")};
  const QStringList labels = {QStringLiteral("BAŞVURUCU"), QStringLiteral("KARŞI TARAF"), QStringLiteral("VEKİLİ")};
  for (qsizetype i = 0; i < names.size(); ++i) {
    add(partyLine(
        labels[i],
        {field(QStringLiteral("adi"), names[i]), text(QStringLiteral(" ")), field(QStringLiteral("soyadi"), surnames[i]),
         text(QStringLiteral(" (T.C. Kimlik No: ")), field(QStringLiteral("tcKimlikNo"), QStringLiteral("1234567890%1").arg(i)),
         text(QStringLiteral(") - ")),
         field(QStringLiteral("adres"), QStringLiteral("Kızılay Mah. Atatürk Bulvarı No: %1/4 Çankaya / ANKARA").arg(12 + i)),
         text(QStringLiteral(" - Tel: ")), field(QStringLiteral("telefon"), QStringLiteral("0312 555 12 %1").arg(30 + i))}));
  }
  for (int round = 0; round < 3; ++round) {
    add(paragraphOf({text(QStringLiteral("Arabulucu ")),
                     field(QStringLiteral("arabulucu"), QStringLiteral("Av. Selin Demir"), true),
                     text(QStringLiteral(" huzurunda ")), field(QStringLiteral("tarih"), QStringLiteral("14.03.2026")),
                     text(QStringLiteral(" tarihinde yapılan görüşmede, ")), field(QStringLiteral("adi"), names[round]),
                     text(QStringLiteral(" ")), field(QStringLiteral("soyadi"), surnames[round]),
                     text(QStringLiteral("'ın işçilik alacağı ile ")),
                     field(QStringLiteral("karsiTaraf"), QStringLiteral("Anadolu Lojistik A.Ş.")),
                     text(QStringLiteral("'nin ödeme önerisi tartışılmış, taraflar ")),
                     field(QStringLiteral("tutar"), QStringLiteral("125.000,00 TL")), text(QStringLiteral(" bedel üzerinde, ")),
                     field(QStringLiteral("odemeTarihi"), QStringLiteral("30.04.2026")), text(QStringLiteral(" tarihine kadar ")),
                     field(QStringLiteral("banka"), QStringLiteral("TR12 0001 0000 0000 1234 5678 90")),
                     text(QStringLiteral(" numaralı hesaba ödenmesi koşuluyla anlaşmışlardır."))},
                    UDFAlignment::justify));
  }
  UDFTableRow header;
  UDFTableRow values;
  const QStringList columns = {QStringLiteral("Taraf"), QStringLiteral("Adı Soyadı"), QStringLiteral("Adresi")};
  for (const QString &column : columns) {
    header.cells.push_back(RenderFixtures::plainCell({UDFBlock::paragraph(paragraphOf({text(column, true)}))}));
  }
  values.cells.push_back(
      RenderFixtures::plainCell({UDFBlock::paragraph(paragraphOf({field(QStringLiteral("taraf"), labels[0])}))}));
  values.cells.push_back(RenderFixtures::plainCell({UDFBlock::paragraph(paragraphOf(
      {field(QStringLiteral("adi"), names[0]), text(QStringLiteral(" ")), field(QStringLiteral("soyadi"), surnames[0])}))}));
  values.cells.push_back(RenderFixtures::plainCell({UDFBlock::paragraph(
      paragraphOf({field(QStringLiteral("adres"), QStringLiteral("Kızılay Mah. Atatürk Bulvarı No: 12/4 Çankaya / ANKARA"))}))}));
  blocks.push_back(
      UDFBlock::table(UDFTable::make(QStringLiteral("Sabit"), 3, {}, QStringLiteral("borderCell"), {header, values})));
  add(paragraphOf(
      {text(QStringLiteral("Okundu, imza altına alındı. ")), field(QStringLiteral("tarih"), QStringLiteral("14.03.2026"))},
      UDFAlignment::right));
  return document;
}

// A script for the editor page of a document whose first body paragraph is one text run: it
// lengthens that paragraph by a letter at a time, drawn from a fixed stream of words, until its last
// line ends past the measure by less than 0.05 pt (the engine keeps such a line whole: it allows a
// line its rounding), and returns the paragraph's last two lines then ("" when none came within the
// bound). It lays out a copy of the paragraph apart from the sheet one line at a time (a line breaks
// where it would in the whole paragraph, whatever came before it), and of each line it looks at the
// longest text that stays on it: the letters before that end shorter of the measure.
QString fillingRunScript() {
  return QStringLiteral(R"(
(function () {
  var zone = document.getElementById('udf-body-zone');
  var measure = zone.getBoundingClientRect().width;
  var box = document.createElement('div');
  box.style.cssText = 'position: absolute; left: 0; top: 0; height: 10em; contain: strict; visibility: hidden; width: ' +
                      measure + 'px';
  var probe = zone.querySelector('p.udf-p').cloneNode(true);
  box.appendChild(probe);
  zone.parentNode.appendChild(box);
  var text = probe.firstChild;
  var words = ['dava', 'davacı', 'vekili', 'mahkemenin', 'kararı', 'usul', 've', 'yasaya', 'aykırı', 'olup',
               'bozulması', 'gerekir', 'tarafından', 'ileri', 'sürülen', 'itirazlar', 'yerinde', 'görülmemiş',
               'bilirkişi', 'raporu', 'dosyaya', 'sunulmuş', 'taraflar', 'arasındaki', 'sözleşme', 'gereği',
               'alacağın', 'faiziyle', 'birlikte', 'tahsiline', 'karar', 'verilmesi', 'talep', 'olunur',
               'işçilik', 'alacağı', 'ödeme', 'emri', 'tebliğ', 'edilmiş', 'süresinde', 'itiraz', 'etmiştir'];
  var seed = 7, stream = '';
  function streamTo(length) {
    while (stream.length < length) {
      seed = (seed * 16807) % 2147483647;
      stream += (stream ? ' ' : '') + words[seed % words.length];
    }
  }
  text.data = 'x';
  var oneLine = probe.offsetHeight;
  function fits(from, to) {
    text.data = stream.slice(from, to);
    return probe.offsetHeight === oneLine;
  }
  var range = document.createRange();
  function end() {
    range.selectNodeContents(text);
    var boxes = range.getClientRects();
    return boxes[boxes.length - 1].right - probe.getBoundingClientRect().left;
  }
  var found = '', lineStart = 0, previousStart = 0, length = 80;
  for (var line = 0; line < 5000 && !found; ++line) {
    streamTo(lineStart + 400);
    // The longest text from the line's start that stays on one line, found by halving between a
    // length that fits and one that does not, both near the line before's.
    var lo = lineStart + length - 8, hi = lineStart + length + 8;
    while (lo > lineStart + 1 && !fits(lineStart, lo)) lo -= 16;
    while (fits(lineStart, hi)) hi += 16;
    while (hi - lo > 1) {
      var mid = (lo + hi) >> 1;
      if (fits(lineStart, mid)) lo = mid; else hi = mid;
    }
    if (line > 0 && stream[lo - 1] !== ' ') {
      fits(lineStart, lo);
      var past = end() - measure;
      if (past > 0 && past < 0.05 / 0.75) found = stream.slice(previousStart, lo);
    }
    length = lo - lineStart;
    previousStart = lineStart;
    lineStart = stream.lastIndexOf(' ', lo) + 1;
    stream = stream.slice(previousStart);
    lineStart -= previousStart;
    previousStart = 0;
  }
  box.remove();
  return found;
})())");
}

// How far the last line of the editor page's first body paragraph ends past the measure, in CSS
// pixels, and how many lines the paragraph has.
std::pair<double, int> firstParagraphsLastLine() {
  const QString script = QStringLiteral(R"(
(function () {
  var zone = document.getElementById('udf-body-zone');
  var range = document.createRange();
  range.selectNodeContents(zone.querySelector('p.udf-p'));
  var boxes = range.getClientRects(), tops = {};
  for (var i = 0; i < boxes.length; ++i) tops[boxes[i].top] = true;
  var bounds = zone.getBoundingClientRect();
  return JSON.stringify([boxes[boxes.length - 1].right - bounds.left - bounds.width, Object.keys(tops).length]);
})())");
  const QJsonArray result = QJsonDocument::fromJson(run(script).toString().toUtf8()).array();
  return {result.at(0).toDouble(), result.at(1).toInt()};
}

// A justified paragraph whose last line ends past the measure by less than 0.05 pt, which the page
// keeps on the line, with paragraphs after it: a last word that wraps in print moves every line
// below it.
UDFDocument fillingLastLine() {
  UDFDocument document;
  // An A4 petition's margins: the text is 453.54 pt wide.
  document.pageFormat.leftMargin = 70.87;
  document.pageFormat.rightMargin = 70.87;
  const auto add = [&](const QString &line, UDFAlignment alignment) {
    document.blocks.push_back(UDFBlock::paragraph(paragraphOf({text(line)}, alignment)));
  };
  add(QStringLiteral("Davacı vekili"), UDFAlignment::justify);
  add(QStringLiteral("Sonuç ve istem: yukarıda açıklanan nedenlerle davanın kabulüne karar verilmesini arz ederim."),
      UDFAlignment::justify);
  add(QStringLiteral("Davacı Vekili"), UDFAlignment::right);
  EXPECT_TRUE(load(document));
  const QString filling = run(fillingRunScript()).toString();
  EXPECT_FALSE(filling.isEmpty()) << "no line came within 0.05 pt past the measure";
  document.blocks.front() = UDFBlock::paragraph(paragraphOf({text(filling)}, UDFAlignment::justify));
  // The paragraph as the page shows it, not only its copy beside the sheet.
  EXPECT_TRUE(load(document));
  const auto [past, lines] = firstParagraphsLastLine();
  EXPECT_EQ(lines, 2);
  EXPECT_GT(past, 0.0);
  EXPECT_LT(past, 0.05 / 0.75);
  return document;
}

// Party lines whose name, in bold, ends in a space that a run of spaces carries on past the end of
// the justified line, so that the address starts the next line: the spaces a run of their own, and
// the spaces leading the address's run.
UDFDocument partyLinesCarriedOnBySpaces() {
  UDFDocument document;
  document.pageFormat.leftMargin = 70.87;
  document.pageFormat.rightMargin = 70.87;
  const QString spaces(60, QLatin1Char(' '));
  const auto add = [&](UDFParagraph line) {
    line.alignment = UDFAlignment::justify;
    document.blocks.push_back(UDFBlock::paragraph(std::move(line)));
  };
  add(partyLine(QStringLiteral("DAVACI"), {text(QStringLiteral("Ahmet Kemal YILMAZ (T.C. 12345678901) "), true), text(spaces),
                                           text(QStringLiteral("Kızılay Mah. Atatürk Bulvarı No: 12/4 Çankaya ANKARA"))}));
  add(partyLine(QStringLiteral("VEKİLİ"), {text(QStringLiteral("Av. Selin Demir (Ankara Barosu 12345) "), true),
                                           text(spaces + QStringLiteral("Atatürk Bulvarı No: 5 Çankaya ANKARA"))}));
  // Each address starts the line after its name's.
  const std::vector<Paragraph> shown = editorPageWords(document).value(QStringLiteral("body"));
  const QStringList addresses = {QStringLiteral("Kızılay"), QStringLiteral("Atatürk")};
  EXPECT_EQ(shown.size(), size_t(addresses.size()));
  for (size_t i = 0; i < std::min(shown.size(), size_t(addresses.size())); ++i) {
    const std::vector<Word> &words = shown[i].words;
    const auto address = std::find_if(words.begin(), words.end(), [&](const Word &w) { return w.text == addresses[int(i)]; });
    const bool startsSecondLine = address != words.begin() && address != words.end() && address->line == 1 &&
                                  std::prev(address)->line == 0;
    EXPECT_TRUE(startsSecondLine) << addresses[int(i)].toStdString();
  }
  return document;
}

// A paragraph at single spacing whose last line begins the second page, and paragraphs after it on
// that page. The paragraph's lines are the lines of one run, each ended by a line feed of the run: as
// many as the first page holds, and one more. The body is sixty lines of 12 points high and half a line
// more, so that the sixtieth line's glyphs end well above its foot and the sixty-first's well below.
UDFDocument lastLineOnTheNextPage() {
  UDFDocument document;
  const double body = 60 * 12.0 + 6.0;
  document.pageFormat.topMargin = (document.pageFormat.pageHeightPt() - body) / 2.0;
  document.pageFormat.bottomMargin = document.pageFormat.topMargin;
  QStringList texts;
  for (int line = 1; line <= 61; ++line) {
    texts << QStringLiteral("Satır %1: davacı vekili duruşmada hazır.").arg(line);
  }
  UDFParagraph first = paragraphOf({text(texts.join(QLatin1Char('\n')))});
  first.spaceBelow = 1.0;
  document.blocks.push_back(UDFBlock::paragraph(first));
  for (const QString &after :
       {QStringLiteral("Sonraki paragraf, ikinci sayfanın ikinci satırı."), QStringLiteral("Duruşmaya son verildi.")}) {
    UDFParagraph paragraph = paragraphOf({text(after)});
    paragraph.spaceAbove = 1.0;
    document.blocks.push_back(UDFBlock::paragraph(paragraph));
  }
  return document;
}

struct Case {
  QString name;
  UDFDocument document;
  // Whether its PDF is read as well: the earlier versions of a sample print as their latest does,
  // and a broken file's layout is no other than a sound one's.
  bool printsPDF = true;
};

std::vector<Case> cases() {
  std::vector<Case> all;
  const QDir samples(QFileInfo(TestPaths::sample(QStringLiteral("court-minutes.udf"))).absolutePath());
  for (const QString &file : samples.entryList({QStringLiteral("*.udf")}, QDir::Files, QDir::Name)) {
    const bool earlierVersion = file.count(QLatin1Char('.')) > 1;
    all.push_back({file, sample(file), !earlierVersion && !file.startsWith(QLatin1String("broken-"))});
  }
  all.push_back({QStringLiteral("a form dense with fields"), fieldDenseForm()});
  all.push_back({QStringLiteral("every kind of content"), RenderFixtures::richDocument()});
  all.push_back({QStringLiteral("a justified line that fills the measure"), fillingLastLine()});
  all.push_back({QStringLiteral("justified party lines carried on by spaces"), partyLinesCarriedOnBySpaces()});
  all.push_back({QStringLiteral("a paragraph's last line on the next page"), lastLineOnTheNextPage()});
  return all;
}

} // namespace PrintPlacesTest

TEST(EditorPagePrintPlaces, everyWordStandsOnThePageWhereItPrints) {
  VELK_NEEDS_SAMPLES();
  using namespace PrintPlacesTest;
  // One render process for every print page: starting one takes longer than measuring a page.
  OffscreenPDFRenderer renderer;
  renderer.allowPageScript(UDFPrintPage::pageScript());
  for (const Case &c : PrintPlacesTest::cases()) {
    SCOPED_TRACE(c.name.toStdString());
    int compared = 0;
    const Measured words = measured(c.document, renderer, c.printsPDF);
    const QStringList found = differences(words.page, words.print, &compared);
    EXPECT_TRUE(found.isEmpty()) << found.size() << " differences, the first:\n"
                                 << found.mid(0, 12).join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(compared, 0);
    if (!c.printsPDF) {
      continue;
    }
    int comparedInPDF = 0;
    const QStringList fromPDF = pdfDifferences(words.print.value(QStringLiteral("body")), words.pdf,
                                               UDFPDFPageLayout::margins(c.document.pageFormat).left(), &comparedInPDF);
    EXPECT_TRUE(fromPDF.isEmpty()) << fromPDF.size() << " differences from the PDF, the first:\n"
                                   << fromPDF.mid(0, 12).join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(comparedInPDF, 0);
  }
  // The picture shows the fields marked where they print.
  ASSERT_TRUE(load(fieldDenseForm()));
  wait(200);
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  view().grab().toImage().save(folder + QStringLiteral("/editor-fields-marked.png"));
}

namespace PrintPlacesTest {

// The saved document as a reopening reads it: its content.xml opened again.
UDFDocument reopened(const UDFDocument &saved) {
  const auto opened = UDFDocumentService::openData(saved.rawContentXML.value_or(QString()).toUtf8());
  EXPECT_TRUE(opened.ok());
  return opened.ok() ? *opened : UDFDocument{};
}

// A list of three items of `type`, the second indented `secondIndent` points of its own, between two
// plain paragraphs.
UDFDocument threeItems(UDFNumberType type, double secondIndent) {
  UDFDocument document;
  document.blocks.push_back(UDFBlock::paragraph(paragraphOf({text(QStringLiteral("Talepler:"))})));
  const QStringList items = {QStringLiteral("Davanın kabulüne,"),
                             QStringLiteral("Yargılama giderlerinin davalıya yükletilmesine,"),
                             QStringLiteral("Vekâlet ücretine hükmedilmesine.")};
  for (qsizetype i = 0; i < items.size(); ++i) {
    UDFParagraph item = paragraphOf({text(items[i])});
    item.numbered = true;
    item.numberType = type;
    item.listId = 1;
    item.leftIndent = i == 1 ? secondIndent : 0.0;
    document.blocks.push_back(UDFBlock::paragraph(item));
  }
  document.blocks.push_back(UDFBlock::paragraph(paragraphOf({text(QStringLiteral("Saygılarımla."))})));
  return document;
}

// Clicks the indent commands in the second item, as the toolbar sends them: +1 "Girintiyi Artır",
// -1 "Girintiyi Azalt".
void indentSecondItem(const std::vector<int> &clicks) {
  select(QStringLiteral("#udf-body-zone p.udf-p:nth-of-type(3)"), 4);
  for (const int click : clicks) {
    view().controller()->execute(
        UDFEditorCommand::plain(click > 0 ? UDFEditorCommand::Kind::increaseIndent : UDFEditorCommand::Kind::decreaseIndent));
  }
  run(QStringLiteral("0")); // the commands ran before this answer arrives
}

QString secondItemsIndent(const UDFDocument &saved) { return QString::number(saved.blocks.at(2).asParagraph()->leftIndent); }

// Puts the caret at the end of the text of the body paragraph that holds `text`.
void caretAtEndOf(const QString &text) {
  run(QStringLiteral(R"(
(function (text) {
  var p = Array.prototype.find.call(document.querySelectorAll('#udf-body-zone p.udf-p'), function (p) {
    return p.textContent.indexOf(text) >= 0;
  });
  var walker = document.createTreeWalker(p, NodeFilter.SHOW_TEXT), last = null;
  for (var node = walker.nextNode(); node; node = walker.nextNode()) { if (/\S/.test(node.nodeValue)) { last = node; } }
  document.getElementById('udf-body-zone').focus();
  var range = document.createRange();
  range.setStart(last, last.nodeValue.replace(/\s+$/, '').length);
  var selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
})(%1))")
          .arg(UDFEditorScriptText::jsString(text)));
}

// Pastes `html`, another program's clipboard, with Ctrl+V and waits until the core's answer is in.
void pasteThroughTheCore(const QString &html) {
  auto *data = new QMimeData;
  data->setHtml(html);
  QApplication::clipboard()->setMimeData(data);
  const QString script = QStringLiteral("document.getElementById('udf-body-zone').innerHTML");
  const QString before = run(script).toString();
  pressKeys({{Qt::Key_V, Qt::ControlModifier}});
  EXPECT_TRUE(QTest::qWaitFor([&] { return run(script).toString() != before; }, 10000)) << "the paste never came in";
}

const QString kLetterLine = QStringLiteral("bilgilerinize sunulmaktadır.");

// The size and family of the saved runs holding the pasted words, against those of the run they
// were pasted after.
QString pastedWordsFace(const UDFDocument &saved) {
  for (const UDFBlock &block : saved.blocks) {
    const UDFParagraph *p = block.asParagraph();
    if (p == nullptr || !p->plainText().contains(kLetterLine)) {
      continue;
    }
    const auto face = [p](const UDFTextRun &run) {
      return QStringLiteral("%1 %2")
          .arg(run.family.value_or(p->family.value_or(QString())))
          .arg(run.size.value_or(p->size.value_or(0)));
    };
    QStringList found;
    const UDFTextRun *caret = nullptr;
    for (const UDFInlineNode &node : p->inlines) {
      const UDFTextRun *run = node.asText();
      if (run == nullptr) {
        continue;
      }
      if (run->text.contains(QStringLiteral("önemle")) || run->text.contains(QStringLiteral("saygıyla"))) {
        found << run->text.trimmed() + u':' + (caret && face(*run) == face(*caret) ? QStringLiteral("caret's") : face(*run));
      } else if (found.isEmpty()) {
        caret = run;
      }
    }
    return found.join(u'|');
  }
  return QStringLiteral("(no such line)");
}

struct Edit {
  QString name;
  UDFDocument document;
  std::function<void()> make;
  // What the saved document holds of the edit, and what it should.
  std::function<QString(const UDFDocument &saved)> saved;
  QString expected;
};

std::vector<Edit> edits() {
  std::vector<Edit> all;
  const struct {
    const char *name;
    UDFNumberType type;
    double fileIndent;
    std::vector<int> clicks;
    const char *indent;
  } indents[] = {
      {"a numbered item indented once", UDFNumberType::numberDot, 0, {1}, "18"},
      {"a lettered item indented twice", UDFNumberType::charSmallParenthesis, 0, {1, 1}, "36"},
      {"a Roman item indented twice and back once", UDFNumberType::romanBigDot, 0, {1, 1, -1}, "18"},
      {"an item the file indents, back once", UDFNumberType::numberDot, 18, {-1}, "0"},
  };
  for (const auto &c : indents) {
    const std::vector<int> clicks = c.clicks;
    all.push_back({QString::fromUtf8(c.name), threeItems(c.type, c.fileIndent), [clicks] { indentSecondItem(clicks); },
                   secondItemsIndent, QString::fromUtf8(c.indent)});
  }
  all.push_back({QStringLiteral("a word processor's paragraph pasted at the end of a line of 11 pt"),
                 sample(QStringLiteral("cover-letter.udf")),
                 [] {
                   caretAtEndOf(kLetterLine);
                   pasteThroughTheCore(QStringLiteral("<html><body><!--StartFragment--><p class=\"MsoNormal\"><b>önemle</b> ve "
                                                      "saygıyla</p><!--EndFragment--></body></html>"));
                 },
                 pastedWordsFace, QStringLiteral("önemle:caret's|ve saygıyla:caret's")});
  return all;
}

} // namespace PrintPlacesTest

// A list item indented or brought back with the indent commands, and text pasted where the markup
// states no font, stand on the page where a reopening of the saved document shows them and where
// its print sets them, after each edit; the save holds the indent given and the pasted words in the
// face of the text they were pasted after.
TEST(EditorPagePrintPlaces, anEditedPageStandsWhereItsSaveOpensAndPrints) {
  VELK_NEEDS_SAMPLES();
  using namespace PrintPlacesTest;
  OffscreenPDFRenderer renderer;
  renderer.allowPageScript(UDFPrintPage::pageScript());
  for (const Edit &edit : edits()) {
    SCOPED_TRACE(edit.name.toStdString());
    ASSERT_TRUE(load(edit.document));
    edit.make();
    const Zones edited = shownPageWords();
    const UDFDocument saved = reopened(savedByThePage(edit.document));
    EXPECT_EQ(edit.saved(saved).toStdString(), edit.expected.toStdString());
    const Measured again = measured(saved, renderer, false);
    int compared = 0;
    const QStringList fromReopened = differences(edited, again.page, &compared);
    EXPECT_TRUE(fromReopened.isEmpty()) << "the page after the edit against the reopened page:\n"
                                        << fromReopened.mid(0, 12).join(QLatin1Char('\n')).toStdString();
    const QStringList fromPrint = differences(edited, again.print, &compared);
    EXPECT_TRUE(fromPrint.isEmpty()) << "the page after the edit against the print:\n"
                                     << fromPrint.mid(0, 12).join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(compared, 0);
  }
}
