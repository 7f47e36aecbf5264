// SPDX-License-Identifier: LicenseRef-Proprietary
// What the printed page shows, read back with poppler (pdftotext -bbox, pdffonts) and QtPdf.
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"
#include "tests/core/convert/pdf/PdfTestSupport.h"
#include "tests/support/LibreOfficeOracle.h"
#include "tests/support/MarginStopForm.h"
#include "tests/support/ReceiptForm.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <algorithm>

using namespace PdfTestSupport;

namespace {

QByteArray exported(const UDFDocument &document) {
  auto pdf = UDFDocumentConverter::exportVectorPDF(document, QStringLiteral("Belge"));
  EXPECT_TRUE(pdf.ok()) << (pdf.ok() ? "" : pdf.error().describe().toStdString());
  return pdf.ok() ? *pdf : QByteArray();
}

UDFInlineNode run(const QString &text, bool bold = false) {
  UDFTextRun r;
  r.text = text;
  r.bold = bold;
  return UDFInlineNode::text(r);
}

UDFInlineNode tab() { return UDFInlineNode::tab(); }

UDFParagraph paragraphWith(std::vector<UDFInlineNode> inlines, std::vector<double> stops = {}) {
  UDFParagraph paragraph;
  paragraph.inlines = std::move(inlines);
  for (double stop : stops) {
    paragraph.tabSet.push_back(UDFTabStop{stop, 0, 0});
  }
  return paragraph;
}

const Word *find(const QList<Word> &words, const QString &text, int page = -1) {
  for (const Word &word : words) {
    if (word.text == text && (page < 0 || word.page == page)) {
      return &word;
    }
  }
  return nullptr;
}

// pdffonts' font names of the document.
QString fontNames(const QByteArray &pdf) {
  QTemporaryFile file(QDir::tempPath() + QStringLiteral("/velkudf-XXXXXX.pdf"));
  EXPECT_TRUE(file.open());
  file.write(pdf);
  file.flush();
  QProcess process;
  process.start(QStringLiteral("pdffonts"), {file.fileName()});
  process.waitForFinished(-1);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Words of one line that overlap one another, as "a/b" pairs.
QStringList overlappingWords(const Pages &pages) {
  QStringList overlaps;
  for (qsizetype i = 0; i < pages.words.size(); ++i) {
    for (qsizetype j = i + 1; j < pages.words.size(); ++j) {
      const Word &a = pages.words[i];
      const Word &b = pages.words[j];
      const bool sameLine = a.page == b.page && std::abs(a.box.center().y() - b.box.center().y()) < 2.0;
      if (sameLine && a.box.intersected(b.box).width() > 0.5) {
        overlaps << a.text + QLatin1Char('/') + b.text;
      }
    }
  }
  return overlaps;
}

}

// A field prints as its value in its own font, bold and colour, without the editor's blue
// background or the "{name}" placeholder.
TEST(UDFPDFPrintForm, fieldsPrintAsPlainTextInTheirOwnFormat) {
  UDFField field;
  field.name = QStringLiteral("mahkeme");
  field.value = QStringLiteral("ANKARA");
  field.bold = true;
  UDFField empty;
  empty.name = QStringLiteral("bos");
  UDFDocument document;
  document.blocks.push_back(UDFBlock::paragraph(paragraphWith({run(QStringLiteral("Mahkeme: ")), UDFInlineNode::field(field),
                                                               run(QStringLiteral(" son")), UDFInlineNode::field(empty)})));
  const QByteArray pdf = exported(document);

  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Mahkeme: ANKARA son"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("{bos}")));
  EXPECT_TRUE(fontNames(pdf).contains(QStringLiteral("Bold"))) << fontNames(pdf).toStdString();

  QTemporaryFile file(QDir::tempPath() + QStringLiteral("/velkudf-XXXXXX.pdf"));
  ASSERT_TRUE(file.open());
  file.write(pdf);
  file.flush();
  QPdfDocument reader;
  ASSERT_EQ(reader.load(file.fileName()), QPdfDocument::Error::None);
  const QImage page = reader.render(0, QSize(595, 842)).convertToFormat(QImage::Format_RGB32);
  int bluish = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      bluish += c.blue() > c.red() + 12 ? 1 : 0;
    }
  }
  EXPECT_EQ(bluish, 0);
}

// Text after a tab starts within a point of the paragraph's next stop, measured from its left
// edge (indent included), every 72 points where the paragraph has no tab set, and five points on
// where none of its stops is left; a bold label with a tab and a colon never runs into the field
// after it.
TEST(UDFPDFPrintForm, textAfterATabStartsAtTheNextStop) {
  UDFField clerk;
  clerk.name = QStringLiteral("katip");
  clerk.value = QStringLiteral("Zeynep");
  clerk.bold = true;
  struct Case {
    UDFParagraph paragraph;
    const char *word;
    double expectedX;           // from the left margin
    const char *from = nullptr; // or from this word's right edge
  };
  UDFParagraph indented = paragraphWith({run(QStringLiteral("İçeride")), tab(), run(QStringLiteral("girinti"))}, {100.0});
  indented.leftIndent = 40.0;
  const Case cases[] = {
      {paragraphWith({run(QStringLiteral("ESAS NO")), tab(), run(QStringLiteral(": 2024/17"))}, {183.0}), ":", 183.0},
      {paragraphWith({run(QStringLiteral("HAKİM\t: Ali"))}, {183.0}), ":", 183.0},
      {paragraphWith({run(QStringLiteral("A")), tab(), run(QStringLiteral("Bir"))}), "Bir", 72.0},
      {paragraphWith({run(QStringLiteral("Uzunca bir etiket metni")), tab(), run(QStringLiteral("Sonra"))}), "Sonra", 144.0},
      {paragraphWith({tab(), run(QStringLiteral("İlk")), tab(), run(QStringLiteral("İkinci"))}, {50.0, 300.0}), "İkinci", 300.0},
      {paragraphWith({run(QStringLiteral("x")), tab(), run(QStringLiteral("y")), tab(), run(QStringLiteral("Üçüncü"))}, {60.0}),
       "Üçüncü", 5.0, "y"},
      {indented, "girinti", 140.0},
      {paragraphWith({run(QStringLiteral("KATİP"), true), tab(), run(QStringLiteral(":"), true), UDFInlineNode::field(clerk)},
                     {60.0}),
       ":Zeynep", 60.0},
  };
  UDFDocument document;
  document.pageFormat.leftMargin = 70.0;
  for (const Case &c : cases) {
    document.blocks.push_back(UDFBlock::paragraph(c.paragraph));
  }
  const Pages pages = pdfWords(exported(document));
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    SCOPED_TRACE(i);
    // The i-th paragraph is the i-th line from the top.
    QList<Word> line;
    QList<double> tops;
    for (const Word &word : pages.words) {
      if (std::none_of(tops.begin(), tops.end(), [&](double t) { return std::abs(t - word.box.top()) < 2.0; })) {
        tops << word.box.top();
      }
    }
    std::sort(tops.begin(), tops.end());
    ASSERT_GT(tops.size(), i);
    for (const Word &word : pages.words) {
      if (std::abs(word.box.top() - tops[i]) < 2.0) {
        line << word;
      }
    }
    const Word *word = find(line, QString::fromUtf8(cases[i].word));
    ASSERT_NE(word, nullptr) << cases[i].word;
    const Word *from = cases[i].from ? find(line, QString::fromUtf8(cases[i].from)) : nullptr;
    ASSERT_EQ(from == nullptr, cases[i].from == nullptr) << cases[i].from;
    EXPECT_NEAR(word->box.left(), (from ? from->box.right() : 70.0) + cases[i].expectedX, 1.0) << cases[i].word;
  }
  EXPECT_TRUE(overlappingWords(pages).isEmpty()) << overlappingWords(pages).join(QLatin1Char(' ')).toStdString();
}

// Text after a right stop ends at the stop, on the tab's line, also where the stop stands at
// the right margin or half a point before it: its right edge within 0.1 point of the stop. A
// right, centre or decimal stop past the text area ends the text at the margin, however far
// past, as LibreOffice prints our DOCX of it: a stop 0.02 point past the text width no longer
// wraps the last word, nor does one a point, 1.57 points or 40 points past it.
TEST(UDFPDFPrintForm, textAfterARightStopEndsAtTheStopOrAtTheMarginPastIt) {
  constexpr double textWidth = 453.5;
  UDFDocument document;
  document.pageFormat.leftMargin = 70.0;
  document.pageFormat.rightMargin = document.pageFormat.pageWidthPt() - 70.0 - textWidth;
  const struct {
    const char *label;
    const char *name;
    double stop;
    double textEnd;
    qint64 alignment = 1;
  } cases[] = {{"Davacı", "Kaya", 453.0, 453.0},
               {"Davalı", "Demir", textWidth, textWidth},
               {"Katılan", "Yıldız", 300.0, 300.0},
               {"Tanık", "Şahin", 400.25, 400.25},
               {"Müdahil", "Koç", textWidth + 0.02, textWidth},
               {"Bilirkişi", "Aydın", textWidth + 1.0, textWidth},
               {"Şikayetçi", "Öztürk", textWidth + 1.57, textWidth},
               {"Sanık", "Arslan", textWidth + 40.0, textWidth},
               {"Mağdur", "Doğan", textWidth + 60.0, textWidth, 2},
               {"Tutar", "1.250,00", textWidth + 25.0, textWidth, 4}};
  for (const auto &c : cases) {
    UDFParagraph paragraph = paragraphWith({run(QString::fromUtf8(c.label) + QStringLiteral(" Vekili")), tab(),
                                            run(QStringLiteral("Av. Ali ") + QString::fromUtf8(c.name))});
    paragraph.tabSet = {UDFTabStop{c.stop, c.alignment, 0}};
    document.blocks.push_back(UDFBlock::paragraph(paragraph));
  }
  const Pages pages = pdfWords(exported(document));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Word *label = find(pages.words, QString::fromUtf8(c.label));
    const Word *name = find(pages.words, QString::fromUtf8(c.name));
    ASSERT_TRUE(label && name);
    EXPECT_NEAR(name->box.top(), label->box.top(), 1.0) << "on the tab's line";
    EXPECT_NEAR(name->box.right(), 70.0 + c.textEnd, 0.1);
  }
}

// An A5 landscape form whose last stop stands on its text width, given to more decimals than
// one: the save keeps the stop as the file gave it, and the re-opened file prints the text
// after the tab at the margin, on the tab's line.
TEST(UDFPDFPrintForm, aStopOnTheTextWidthOfAFormStaysAtTheMarginAfterASave) {
  const std::optional<UDFDocument> saved = MarginStopForm::savedAndOpenedAgain();
  ASSERT_TRUE(saved.has_value());
  const QString written = UDFXMLSerializer::serialize(*saved);
  EXPECT_TRUE(written.contains(QLatin1String("TabSet=\"538.58709:1:0\""))) << written.toStdString();

  const Pages pages = pdfWords(exported(*saved));
  ASSERT_FALSE(pages.sizes.isEmpty());
  EXPECT_NEAR(pages.sizes.first().width(), 595.28, 0.5) << "landscape";
  const Word *label = find(pages.words, QStringLiteral("Davacı"));
  const Word *name = find(pages.words, QStringLiteral("Kaya"));
  ASSERT_TRUE(label && name);
  EXPECT_NEAR(name->box.top(), label->box.top(), 1.0) << "on the tab's line";
  EXPECT_NEAR(name->box.right(), saved->pageFormat.pageWidthPt() - saved->pageFormat.rightMargin, 0.1);
}

// A receipt's label lines whose tab set holds no stop print each value beside its label, every
// tab five points on from where it stands, as the editor page shows them; the signature line
// led by 15 tabs starts 75 points in.
TEST(UDFPDFPrintForm, receiptValuesStandBesideTheirLabels) {
  const std::optional<UDFDocument> receipt = ReceiptForm::opened();
  ASSERT_TRUE(receipt.has_value());
  const Pages pages = pdfWords(exported(*receipt));
  const double margin = receipt->pageFormat.leftMargin;
  for (const ReceiptForm::Line &line : ReceiptForm::lines()) {
    SCOPED_TRACE(line.value.toStdString());
    if (line.label.isEmpty()) {
      const Word *signature = find(pages.words, line.value);
      ASSERT_NE(signature, nullptr);
      EXPECT_NEAR(signature->box.left() - margin, 5.0 * line.tabs, 0.5);
      continue;
    }
    // The value's colon is the first word after the label on the label's line.
    const Word *label = find(pages.words, line.label.split(QLatin1Char(' ')).last());
    ASSERT_NE(label, nullptr);
    const Word *colon = nullptr;
    for (const Word &word : pages.words) {
      const bool after = std::abs(word.box.top() - label->box.top()) < 1.0 && word.box.left() > label->box.right();
      if (after && (!colon || word.box.left() < colon->box.left())) {
        colon = &word;
      }
    }
    ASSERT_NE(colon, nullptr) << "the value beside the label";
    EXPECT_EQ(colon->text, QStringLiteral(":"));
    EXPECT_NEAR(colon->box.left() - label->box.right(), 5.0 * line.tabs, 0.5);
  }
}

// The header stands at the top and the footer at the foot of every page, the header from the
// page its start page names; the page number (text before it, number, separator, count) stands
// where its code puts it.
TEST(UDFPDFPrintForm, headerFooterAndPageNumberOnEveryPage) {
  struct Case {
    const char *code;
    std::optional<QString> startPage;
    int firstWithHeader;
    Qt::Alignment placement;
  };
  const Case cases[] = {
      {"BSP32_2120", std::nullopt, 1, Qt::AlignHCenter},
      {"BSP33_2120", QStringLiteral("2"), 2, Qt::AlignRight},
      {"BSP31_2120", QStringLiteral("3"), 3, Qt::AlignLeft},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    UDFDocument document;
    for (int i = 0; i < 200; ++i) {
      document.blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("Gövde satırı %1").arg(i))));
    }
    UDFHeader header;
    header.blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("ÜSTBİLGİ"))));
    header.startPage = c.startPage;
    document.header = header;
    UDFFooter footer;
    footer.blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("ALTBİLGİ"))));
    footer.pageNumberSpec = QString::fromLatin1(c.code);
    footer.pageNumberForeStr = QStringLiteral("Sayfa ");
    footer.pageNumberSeparator = QStringLiteral("/");
    footer.pageNumberFontSize = 9.0;
    document.footer = footer;
    const UDFPageFormat &format = document.pageFormat;
    const Pages pages = pdfWords(exported(document));
    const int count = static_cast<int>(pages.sizes.size());
    ASSERT_GE(count, 4);
    for (int page = 0; page < count; ++page) {
      SCOPED_TRACE(page + 1);
      const Word *top = find(pages.words, QStringLiteral("ÜSTBİLGİ"), page);
      if (page + 1 >= c.firstWithHeader) {
        ASSERT_NE(top, nullptr);
        EXPECT_NEAR(top->box.top(), format.topMargin, 4.0);
      } else {
        EXPECT_EQ(top, nullptr);
      }
      const Word *bottom = find(pages.words, QStringLiteral("ALTBİLGİ"), page);
      ASSERT_NE(bottom, nullptr);
      const Word *number = find(pages.words, QStringLiteral("%1/%2").arg(page + 1).arg(count), page);
      ASSERT_NE(number, nullptr);
      const Word *label = find(pages.words, QStringLiteral("Sayfa"), page);
      ASSERT_NE(label, nullptr);
      EXPECT_NEAR(number->box.bottom(), pages.sizes[page].height() - format.bottomMargin, 4.0);
      EXPECT_LT(bottom->box.bottom(), number->box.top());
      const double left = format.leftMargin;
      const double right = pages.sizes[page].width() - format.rightMargin;
      if (c.placement == Qt::AlignLeft) {
        EXPECT_NEAR(label->box.left(), left, 1.5);
      } else if (c.placement == Qt::AlignRight) {
        EXPECT_NEAR(number->box.right(), right, 1.5);
      } else {
        EXPECT_NEAR((label->box.left() + number->box.right()) / 2.0, (left + right) / 2.0, 2.0);
      }
      // The body stays between header and footer.
      for (const Word &word : pages.words) {
        if (word.page == page && word.text.startsWith(QStringLiteral("Gövde"))) {
          EXPECT_LT(word.box.bottom(), bottom->box.top());
          if (top) {
            EXPECT_GT(word.box.top(), top->box.bottom());
          }
        }
      }
    }
  }
}

// A long document with paragraphs of several lines, justified and indented, breaks over its
// pages without losing or repeating a word, and with no page that shows a line twice, not even the
// descenders of a line that ended the page before (the words end in "gjy" for that).
TEST(UDFPDFPrintForm, longDocumentKeepsEveryWordOnce) {
  UDFDocument document;
  QString text;
  for (int i = 0; i < 400; ++i) {
    text.clear();
    for (int w = 0; w < (i % 7) * 9 + 3; ++w) {
      text += QStringLiteral("k%1x%2gjy ").arg(i).arg(w);
    }
    UDFParagraph paragraph = paragraphOf(text.trimmed(), i % 3 == 0 ? UDFAlignment::justify : UDFAlignment::left);
    paragraph.firstLineIndent = i % 2 ? 35.0 : 0.0;
    paragraph.spaceBelow = (i % 4) * 2.0;
    document.blocks.push_back(UDFBlock::paragraph(paragraph));
    if (i == 200) {
      document.blocks.push_back(UDFBlock::pageBreak());
    }
  }
  document.blocks.push_back(UDFBlock::pageBreak());
  const QByteArray pdf = exported(document);
  const Pages pages = pdfWords(pdf);
  ASSERT_GT(pages.sizes.size(), 10);
  QHash<QString, int> seen;
  for (const Word &word : pages.words) {
    ++seen[word.text];
    EXPECT_LE(word.box.bottom(), pages.sizes[word.page].height() - document.pageFormat.bottomMargin + 1.0);
  }
  int expected = 0;
  for (int i = 0; i < 400; ++i) {
    for (int w = 0; w < (i % 7) * 9 + 3; ++w, ++expected) {
      EXPECT_EQ(seen.value(QStringLiteral("k%1x%2gjy").arg(i).arg(w)), 1) << i << " " << w;
    }
  }
  EXPECT_EQ(pages.words.size(), expected);
  // The trailing page break starts no empty page.
  EXPECT_EQ(pages.words.last().page, pages.sizes.size() - 1);
}

// The court minutes print their label columns on the tab stop, their fields bold, their header from
// page 2 and "1/N" page numbers.
TEST(UDFPDFPrintForm, courtMinutesLookLikeThePrintedDocument) {
  VELK_NEEDS_SAMPLES();
  const auto document = UDFDocumentService::openFile(TestPaths::sample(QStringLiteral("court-minutes.udf")));
  ASSERT_TRUE(document.ok());
  const QByteArray pdf = exported(*document);
  const Pages pages = pdfWords(pdf);
  const int count = static_cast<int>(pages.sizes.size());
  ASSERT_GE(count, 2);
  EXPECT_TRUE(overlappingWords(pages).isEmpty()) << overlappingWords(pages).join(QLatin1Char(' ')).toStdString();
  const double left = document->pageFormat.leftMargin;
  int colonsOnTheStop = 0;
  for (const Word &word : pages.words) {
    if (word.page == 0 && word.text.startsWith(QLatin1Char(':')) && std::abs(word.box.left() - (left + 183.0)) < 1.0) {
      ++colonsOnTheStop;
    }
  }
  EXPECT_GE(colonsOnTheStop, 8);
  for (int page = 0; page < count; ++page) {
    EXPECT_NE(find(pages.words, QStringLiteral("%1/%2").arg(page + 1).arg(count), page), nullptr) << page;
  }
  EXPECT_EQ(find(pages.words, QStringLiteral("HZNZMÖULY"), 0), nullptr);
  EXPECT_NE(find(pages.words, QStringLiteral("HZNZMÖULY"), 1), nullptr);
}

// Real files print the columns their authors lined up with tabs in the court's editor: an
// authority certificate's label lines, which have no tab set, put their colons after the stop at
// 144 points, two or three spaces on (and a longer label's at 216); a cover letter's signature,
// justified lines led by three tabs around one led by spaces alone, stands centred on one line;
// a fee letter's right-aligned signature led by six tabs ends at the margin on one line.
TEST(UDFPDFPrintForm, samplesPrintTheColumnsTheirAuthorsLinedUp) {
  VELK_NEEDS_SAMPLES();
  const auto printed = [](const char *sample) -> std::pair<Pages, UDFPageFormat> {
    const auto document = UDFDocumentService::openFile(TestPaths::sample(QString::fromLatin1(sample)));
    EXPECT_TRUE(document.ok()) << sample;
    return document.ok() ? std::pair{pdfWords(exported(*document)), document->pageFormat} : std::pair{Pages{}, UDFPageFormat{}};
  };
  {
    SCOPED_TRACE("authority certificate");
    const auto [pages, format] = printed("authority-table-image.udf");
    QList<double> labelColons, longerColons;
    for (const Word &word : pages.words) {
      if (word.page == 0 && word.text == QLatin1String(":")) {
        const double at = word.box.left() - format.leftMargin;
        (at < 200.0 ? labelColons : longerColons) << at;
      }
    }
    ASSERT_EQ(labelColons.size(), 13);
    for (const double at : labelColons) {
      EXPECT_TRUE(at > 144.0 + 5.5 && at < 144.0 + 9.5) << at;
    }
    ASSERT_EQ(longerColons.size(), 1);
    EXPECT_NEAR(longerColons.front(), 216.0, 0.5);
  }
  {
    SCOPED_TRACE("cover letter");
    const Pages pages = printed("cover-letter.older.udf").first;
    const Word *title = find(pages.words, QStringLiteral("Arabulucu"));
    const Word *name[] = {find(pages.words, QStringLiteral("Nuri")), find(pages.words, QStringLiteral("ÖZYILDIRIM"))};
    const Word *number[] = {find(pages.words, QStringLiteral("Sicil")), find(pages.words, QStringLiteral("18517"))};
    ASSERT_TRUE(title && name[0] && name[1] && number[0] && number[1]);
    const double centre = title->box.center().x();
    EXPECT_NEAR((name[0]->box.left() + name[1]->box.right()) / 2, centre, 4.0);
    EXPECT_NEAR((number[0]->box.left() + number[1]->box.right()) / 2, centre, 4.0);
  }
  {
    SCOPED_TRACE("fee letter");
    const auto [pages, format] = printed("fee-letter.udf");
    const Word *title = find(pages.words, QStringLiteral("Arabulucu"));
    const Word *name = find(pages.words, QStringLiteral("[arabulucu]"));
    ASSERT_TRUE(title && name);
    EXPECT_NEAR(name->box.top(), title->box.top(), 1.0);
    EXPECT_NEAR(name->box.right(), format.pageWidthPt() - format.rightMargin, 1.0);
  }
}

// LibreOffice, printing our DOCX of the same paragraphs, puts the text after each tab where we do
// (opt-in: VELKUDF_LIBREOFFICE_TESTS=1).
TEST(UDFPDFPrintForm, tabColumnsFallWhereLibreOfficePutsThem) {
  if (!LibreOfficeOracle::enabled()) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run LibreOffice";
  }
  UDFDocument document;
  const char *labels[] = {"ESAS NO", "KARAR NO", "HAKİM", "KATİP", "DAVACI"};
  for (const char *label : labels) {
    document.blocks.push_back(UDFBlock::paragraph(paragraphWith(
        {run(QString::fromUtf8(label), true), tab(), run(QStringLiteral("Değer") + QString::fromUtf8(label).left(2))}, {183.0})));
  }
  document.blocks.push_back(
      UDFBlock::paragraph(paragraphWith({run(QStringLiteral("a")), tab(), run(QStringLiteral("Varsayılan"))})));
  const Pages ours = pdfWords(exported(document));

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto docx = UDFDocumentConverter::exportDOCX(document);
  ASSERT_TRUE(docx.ok());
  QFile file(folder.filePath(QStringLiteral("tabs.docx")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(*docx);
  file.close();
  QProcess soffice;
  soffice.start(QStringLiteral("soffice"),
                {QStringLiteral("-env:UserInstallation=file://") + folder.path() + QStringLiteral("/profile"),
                 QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                 folder.path(), file.fileName()});
  ASSERT_TRUE(soffice.waitForFinished(600000));
  QFile converted(folder.filePath(QStringLiteral("tabs.pdf")));
  ASSERT_TRUE(converted.open(QIODevice::ReadOnly));
  const Pages theirs = pdfWords(converted.readAll());

  const double ourMargin = find(ours.words, QStringLiteral("ESAS"))->box.left();
  const double theirMargin = find(theirs.words, QStringLiteral("ESAS"))->box.left();
  for (const Word &word : ours.words) {
    if (!word.text.startsWith(QStringLiteral("Değer")) && word.text != QStringLiteral("Varsayılan")) {
      continue;
    }
    const Word *other = find(theirs.words, word.text);
    ASSERT_NE(other, nullptr) << word.text.toStdString();
    EXPECT_NEAR(word.box.left() - ourMargin, other->box.left() - theirMargin, 1.5) << word.text.toStdString();
  }
}

// A document of more pages than one part holds comes out as one PDF: every page in order, each
// with its own number of the whole count.
TEST(UDFPDFPrintForm, partsJoinInPageOrder) {
  constexpr int kPages = 95;
  UDFDocument document;
  for (int page = 1; page <= kPages; ++page) {
    if (page > 1) {
      document.blocks.push_back(UDFBlock::pageBreak());
    }
    document.blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("gövde%1").arg(page))));
  }
  UDFFooter footer;
  footer.pageNumberSpec = QStringLiteral("BSP33_2120");
  footer.pageNumberSeparator = QStringLiteral("/");
  document.footer = footer;
  const Pages pages = pdfWords(exported(document));
  ASSERT_EQ(pages.sizes.size(), kPages);
  for (int page = 0; page < kPages; ++page) {
    EXPECT_NE(find(pages.words, QStringLiteral("gövde%1").arg(page + 1), page), nullptr) << page;
    EXPECT_NE(find(pages.words, QStringLiteral("%1/%2").arg(page + 1).arg(kPages), page), nullptr) << page;
  }
  EXPECT_EQ(pages.words.size(), 2 * kPages);
}
