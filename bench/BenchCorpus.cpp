// SPDX-License-Identifier: LicenseRef-Proprietary
#include "bench/BenchCorpus.h"

#include "bench/BenchRandom.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>

#include <algorithm>

namespace BenchCorpus {

namespace {

// Generates the benchmarks' documents and texts from seeded random draws. The helpers take the
// caller's BenchRandom by reference and build on each other: words fills run, run fills paragraph,
// and paragraph fills the cells of table. The public functions start a generator from a fixed or
// given seed and assemble the results. All draws of one call share a single sequence, so adding,
// removing or reordering a draw changes what is generated after it, and timings taken before and
// after no longer measure the same input.
const QStringList kWords = {
    QStringLiteral("mahkeme"),    QStringLiteral("davacı"),
    QStringLiteral("davalı"),     QStringLiteral("vekili"),
    QStringLiteral("dilekçe"),    QStringLiteral("İstanbul"),
    QStringLiteral("Ankara"),     QStringLiteral("tarihli"),
    QStringLiteral("karar"),      QStringLiteral("gereği"),
    QStringLiteral("düşünüldü"),  QStringLiteral("açılan"),
    QStringLiteral("alacağın"),   QStringLiteral("tahsili"),
    QStringLiteral("için"),       QStringLiteral("ödeme"),
    QStringLiteral("emri"),       QStringLiteral("tebliğ"),
    QStringLiteral("edilmiş"),    QStringLiteral("itiraz"),
    QStringLiteral("süresi"),     QStringLiteral("içinde"),
    QStringLiteral("yapılmamış"), QStringLiteral("olup"),
    QStringLiteral("takip"),      QStringLiteral("kesinleşmiştir"),
    QStringLiteral("şahsın"),     QStringLiteral("ğüşıöç"),
    QStringLiteral("ve"),         QStringLiteral("ile"),
    QStringLiteral("bilirkişi"),  QStringLiteral("raporu"),
    QStringLiteral("uyarınca"),   QStringLiteral("HMK"),
    QStringLiteral("madde"),      QStringLiteral("Yargıtay"),
    QStringLiteral("Dairesi"),    QStringLiteral("esas"),
    QStringLiteral("sayılı"),     QStringLiteral("hüküm"),
};

const QStringList kFamilies = {QStringLiteral("Times New Roman"), QStringLiteral("Arial"), QStringLiteral("Calibri"),
                               QStringLiteral("Dialog")};

QString words(BenchRandom &random, int count) {
  QString text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      text += u' ';
    }
    text += kWords[random.below(int(kWords.size()))];
    // The number follows the word with no space, as in karar4821, so some tokens mix letters and
    // digits.
    if (random.oneIn(9)) {
      text += QString::number(random.below(100000));
    }
  }
  return text;
}

UDFARGBColor color(BenchRandom &random) {
  // Braces fix the order of the three draws; as arguments in parentheses they could be evaluated
  // in any order, and the colour would depend on the compiler.
  return {quint8(random.below(256)), quint8(random.below(256)), quint8(random.below(256)), 255};
}

UDFTextRun run(BenchRandom &random, int wordCount) {
  UDFTextRun run;
  // The trailing space keeps the last word apart from the first of the next run.
  run.text = words(random, wordCount) + u' ';
  run.bold = random.oneIn(4);
  run.italic = random.oneIn(6);
  run.underline = random.oneIn(12);
  if (random.oneIn(3)) {
    run.family = kFamilies[random.below(int(kFamilies.size()))];
  }
  if (random.oneIn(3)) {
    run.size = 10 + random.below(8);
  }
  if (random.oneIn(5)) {
    run.foreground = color(random);
  }
  if (random.oneIn(20)) {
    run.background = color(random);
  }
  return run;
}

std::vector<UDFTabStop> longTabSet(BenchRandom &random) {
  std::vector<UDFTabStop> stops;
  for (int i = 0; i < 500; ++i) {
    // The stops ascend: the step is 36 and the random shift at most 4.5, so neighbours stay at
    // least 31.5 apart.
    stops.push_back({36.0 * i + random.below(10) * 0.5, qint64(random.below(4)), qint64(random.below(3))});
  }
  return stops;
}

UDFParagraph paragraph(BenchRandom &random, int runs) {
  UDFParagraph paragraph;
  paragraph.alignment = UDFAlignment::Case(random.below(4));
  paragraph.firstLineIndent = random.oneIn(2) ? 35.4 : 0.0;
  paragraph.lineSpacing = random.oneIn(3) ? 0.15 : 0.0;
  if (random.oneIn(10)) {
    paragraph.tabSet = {{72.0, 0, 0}, {144.5, 2, 1}, {288.0, 1, 0}};
  }
  for (int i = 0; i < runs; ++i) {
    paragraph.inlines.push_back(UDFInlineNode::text(run(random, 3 + random.below(10))));
    if (random.oneIn(8)) {
      paragraph.inlines.push_back(UDFInlineNode::tab());
    }
    if (random.oneIn(30)) {
      UDFField field;
      field.name = QStringLiteral("dosyaNo");
      field.value = QStringLiteral("2026/") + QString::number(random.below(10000));
      paragraph.inlines.push_back(UDFInlineNode::field(field));
    }
  }
  return paragraph;
}

UDFTable table(BenchRandom &random, int rowCount, int columns) {
  std::vector<UDFTableRow> rows;
  for (int r = 0; r < rowCount; ++r) {
    UDFTableRow row;
    row.rowType = r == 0 ? QStringLiteral("headerRow") : QStringLiteral("dataRow");
    for (int c = 0; c < columns; ++c) {
      UDFTableCell cell;
      cell.blocks.push_back(UDFBlock::paragraph(paragraph(random, 1 + random.below(2))));
      row.cells.push_back(std::move(cell));
    }
    rows.push_back(std::move(row));
  }
  return UDFTable::make(QStringLiteral("Sabit"), columns, std::vector<double>(std::size_t(columns), 1.0),
                        QStringLiteral("borderCell"), std::move(rows));
}

// A PNG of noise, which deflate cannot shrink: a few hundred kilobytes of Base64.
UDFInlineImage noiseImage(BenchRandom &random, int side) {
  QImage image(side, side, QImage::Format_RGB32);
  for (int y = 0; y < side; ++y) {
    auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
    for (int x = 0; x < side; ++x) {
      line[x] = quint32(random.next());
    }
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  UDFInlineImage inlineImage;
  // At side 160 there are 25,600 pixels of three colour bytes, 76,800 bytes that barely shrink,
  // and Base64 makes four characters of every three bytes: a little over 102,400.
  inlineImage.base64Data = QString::fromLatin1(png.toBase64());
  inlineImage.width = side;
  inlineImage.height = side;
  return inlineImage;
}

} // namespace

// The seed is fixed and no draw depends on the paragraph count, so a shorter document is the start
// of a longer one. The first long tab set comes at i = 50, the first table after i = 100 and the
// first image at i = 2500, so a small count has none of them.
UDFDocument largeDocument(int paragraphs) {
  BenchRandom random(20'000);
  UDFDocument document;
  for (int i = 0; i < paragraphs; ++i) {
    UDFParagraph next = paragraph(random, 3 + random.below(5));
    if (i % 100 == 50) {
      next.tabSet = longTabSet(random);
    }
    if (i % 5000 == 2500) {
      next.inlines.push_back(UDFInlineNode::image(noiseImage(random, 160)));
    }
    document.blocks.push_back(UDFBlock::paragraph(std::move(next)));
    if (i % 200 == 100) {
      document.blocks.push_back(UDFBlock::table(table(random, 6, 4)));
    }
  }
  return document;
}

UDFDocument longTable(int rows) {
  // The row count is the seed, so tables of different lengths also differ in content; a short one
  // is not the start of a long one.
  BenchRandom random(rows);
  UDFDocument document;
  document.blocks.push_back(UDFBlock::paragraph(paragraph(random, 2)));
  document.blocks.push_back(UDFBlock::table(table(random, rows, 4)));
  document.blocks.push_back(UDFBlock::paragraph(paragraph(random, 2)));
  return document;
}

UDFDocument caseDocument(std::uint64_t seed) {
  BenchRandom random(seed);
  UDFDocument document;
  const int paragraphs = 20 + random.below(20);
  for (int i = 0; i < paragraphs; ++i) {
    UDFParagraph next = paragraph(random, 1 + random.below(5));
    // Seeds ending in 3 get the phrase, in the middle paragraph. Other documents cannot hold it,
    // since kWords has Dairesi but no icra. Its capitals have the dotted İ, so finding it by the
    // lower-case form takes Turkish case rules.
    if (i == paragraphs / 2 && seed % 10 == 3) {
      UDFTextRun phrase;
      phrase.text = QStringLiteral("İCRA DAİRESİ");
      next.inlines.push_back(UDFInlineNode::text(phrase));
    }
    document.blocks.push_back(UDFBlock::paragraph(std::move(next)));
  }
  document.blocks.push_back(UDFBlock::table(table(random, 3, 3)));
  return document;
}

UDFDocument pagesOfProse(int pages) {
  constexpr int kLinesPerPage = 30;
  // The lines of 50 pages at least, so that a shorter document is the start of a longer one.
  const QStringList lines = proseLines(7, std::max(pages, 50) * kLinesPerPage).split(u'\n', Qt::SkipEmptyParts);
  UDFDocument document;
  for (int page = 0; page < pages; ++page) {
    if (page > 0) {
      document.blocks.push_back(UDFBlock::pageBreak());
    }
    for (int line = 0; line < kLinesPerPage; ++line) {
      UDFParagraph paragraph;
      UDFTextRun run;
      run.text = lines[page * kLinesPerPage + line];
      paragraph.inlines.push_back(UDFInlineNode::text(run));
      document.blocks.push_back(UDFBlock::paragraph(paragraph));
    }
  }
  return document;
}

QString proseLines(std::uint64_t seed, int lines) {
  BenchRandom random(seed);
  QString text;
  for (int i = 0; i < lines; ++i) {
    text += QString::number(i + 1) + QStringLiteral(". ") + words(random, 6 + random.below(10)) + u'\n';
  }
  return text;
}

QString scatteredEdit(const QString &text, std::uint64_t seed, int every) {
  BenchRandom random(seed);
  QStringList lines = text.split(u'\n');
  QStringList edited;
  edited.reserve(lines.size());
  for (const QString &line : lines) {
    // An empty line is kept without a draw. Text that ends in a newline splits into a last empty
    // part, and keeping it makes the joined copy end in a newline too.
    if (line.isEmpty() || !random.oneIn(every)) {
      edited.append(line);
      continue;
    }
    switch (random.below(3)) {
    case 0: // changed in place
      edited.append(line + QStringLiteral(" (düzeltildi)"));
      break;
    case 1: // a line inserted before it
      edited.append(QStringLiteral("Ek satır ") + words(random, 5));
      edited.append(line);
      break;
    default: // deleted
      break;
    }
  }
  return edited.join(u'\n');
}

UDFDocument personalDataDocument(std::uint64_t seed, int paragraphs) {
  BenchRandom random(seed);
  UDFDocument document;
  for (int i = 0; i < paragraphs; ++i) {
    UDFParagraph next = paragraph(random, 2 + random.below(3));
    UDFTextRun values;
    // For i = 905 the first two groups after the prefix are 105 and 11. That pair repeats only
    // after 81,000 paragraphs, and the address carries i itself, so each paragraph has its own
    // values.
    values.text = QStringLiteral("tel: (0532) %1 %2 %3, e-posta: av.%4.%5@example.com.tr ")
                      .arg(100 + i % 900)
                      .arg(10 + i / 900 % 90, 2, 10, QLatin1Char('0'))
                      .arg(10 + random.below(90))
                      .arg(kWords[random.below(5)])
                      .arg(i);
    // The paragraph has at least two inlines here, so the values land between others and not at an
    // edge: of five, after the second.
    next.inlines.insert(next.inlines.begin() + qsizetype(next.inlines.size() / 2), UDFInlineNode::text(values));
    document.blocks.push_back(UDFBlock::paragraph(std::move(next)));
  }
  return document;
}

QString personalDataText(std::uint64_t seed, qsizetype bytes) {
  BenchRandom random(seed);
  QString text;
  qsizetype written = 0;
  while (written < bytes) {
    QString line = words(random, 8 + random.below(12));
    switch (random.below(40)) {
    case 0:
      // Eleven digits, the first never zero: from 10000000000 to 99999999998. Check digits are not
      // computed.
      line += QStringLiteral(" T.C. kimlik no ") + QString::number(10000000000LL + qint64(random.next() % 89999999999ULL));
      break;
    case 1:
      // The account part is fixed, so at most one of the check digits 10 to 98 can fit it.
      line += QStringLiteral(" IBAN TR") + QString::number(10 + random.below(89)) +
              QStringLiteral(" 0006 1005 1978 6457 8413 26");
      break;
    case 2:
      line += QStringLiteral(" tel: 0532 ") + QString::number(100 + random.below(900)) + QStringLiteral(" 45 67");
      break;
    case 3:
      // Without a counter there are only five different addresses in this text, unlike in
      // personalDataDocument.
      line += QStringLiteral(" e-posta: av.") + kWords[random.below(5)] + QStringLiteral("@example.com.tr");
      break;
    default:
      break;
    }
    line += u'\n';
    // Counted in UTF-8 bytes, where ş or ğ takes two. The last line is finished, so the text can
    // exceed the requested size by less than one line.
    written += line.toUtf8().size();
    text += line;
  }
  return text;
}

}
