// SPDX-License-Identifier: LicenseRef-Proprietary
#include "HTMLReadingSupport.h"

#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/html/UDFHTMLReader.h"

#include <QtEndian>

#include <zlib.h>

namespace HTMLReadingSupport {
namespace {

QString number(double value) { return QString::number(value, 'g', 6); }

// Builds one PNG chunk: length, type, data, CRC. The length counts the data alone, while the CRC
// covers type and data together, hence the separate body. The type must have four characters, as
// four bytes are read from it.
QByteArray pngChunk(const char *type, const QByteArray &data) {
  QByteArray chunk;
  quint32 length = qToBigEndian(quint32(data.size()));
  chunk.append(reinterpret_cast<const char *>(&length), 4);
  const QByteArray body = QByteArray(type, 4) + data;
  chunk.append(body);
  quint32 crc = qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))));
  chunk.append(reinterpret_cast<const char *>(&crc), 4);
  return chunk;
}

}

// The text width is that of a default page format, so widths a test expects rest on those default
// margins and paper.
UDFHTMLReadOptions importOptions() {
  UDFHTMLReadOptions options;
  options.paragraph = UDFDocumentConverter::importedParagraph();
  options.textWidth = UDFPageFormat{}.contentWidthPt();
  return options;
}

UDFHTMLReadOptions clipboardOptions(std::vector<QByteArray> pictures) {
  UDFHTMLReadOptions options = importOptions();
  options.clipboard = true;
  options.clipboardPictures = std::move(pictures);
  return options;
}

UDFHTMLReading readAsImport(const QString &html) { return UDFHTMLReader::read(html, importOptions()); }

// Gives one entry per top-level block; text inside a table's cells doesn't appear. Tables and page
// breaks must be tested first, because the last branch uses the paragraph pointer unchecked.
QStringList linesOf(const std::vector<UDFBlock> &blocks) {
  QStringList lines;
  for (const UDFBlock &block : blocks) {
    if (block.asTable()) {
      lines << QStringLiteral("[table]");
    } else if (block.isPageBreak()) {
      lines << QStringLiteral("[page]");
    } else {
      lines << block.asParagraph()->plainText();
    }
  }
  return lines;
}

// Shows only what differs from the expected family and size: a bold run "Ad" that matches both
// gives "Ad{b}", and a plain one just "Ad". Marks keep a fixed order so that strings compare
// exactly. Inline nodes other than text, tabs and images add nothing.
QString runsOf(const UDFParagraph &paragraph, const QString &family, double size) {
  QStringList runs;
  for (const UDFInlineNode &node : paragraph.inlines) {
    QStringList marks;
    if (const UDFTextRun *run = node.asText()) {
      const std::pair<const char *, bool> flags[] = {{"b", run->bold},          {"i", run->italic},
                                                     {"u", run->underline},     {"s", run->strikethrough},
                                                     {"sub", run->isSubscript}, {"sup", run->isSuperscript}};
      for (const auto &[name, on] : flags) {
        if (on) {
          marks << QString::fromLatin1(name);
        }
      }
      if (run->family.value_or(QString()) != family) {
        marks << run->family.value_or(QStringLiteral("-"));
      }
      // A run with no size reads as 0, so it is marked "0" against a nonzero expected size.
      if (run->size.value_or(0) != size) {
        marks << number(run->size.value_or(0));
      }
      if (run->foreground) {
        marks << run->foreground->cssHex();
      }
      if (run->background) {
        marks << u'^' + run->background->cssHex();
      }
      runs << run->text + (marks.isEmpty() ? QString() : u'{' + marks.join(u' ') + u'}');
    } else if (const UDFInlineTab *tab = node.asTab()) {
      const UDFTextRun lines = tab->formatting();
      runs << QStringLiteral("<tab%1%2%3>")
                  .arg(lines.bold ? QStringLiteral(" b") : QString(), lines.underline ? QStringLiteral(" u") : QString(),
                       tab->size.value_or(0) != size ? u' ' + number(tab->size.value_or(0)) : QString());
    } else if (const UDFInlineImage *image = node.asImage()) {
      runs << QStringLiteral("<img %1 %2×%3>")
                  .arg(image->mimeType, image->width ? number(*image->width) : QStringLiteral("-"),
                       image->height ? number(*image->height) : QStringLiteral("-"));
    }
  }
  return runs.join(u'|');
}

// Puts the whole layout in one string, so a failed comparison shows every value at once. Numbering
// wins if a paragraph is both numbered and bulleted.
QString layoutOf(const UDFParagraph &p) {
  QStringList stops;
  for (const UDFTabStop &stop : p.tabSet) {
    stops << stop.uyapEncoded();
  }
  QString list;
  if (p.numbered) {
    // Type, list id and level: id 3 at level 1 ends in "#3.1". A missing id prints as 0, the same
    // as a real id of 0.
    list = QStringLiteral(" %1#%2.%3")
               .arg(p.numberType.value_or(UDFNumberType::numberDot).rawValue())
               .arg(p.listId.value_or(0))
               .arg(p.listLevel);
  } else if (p.bulleted) {
    list = QStringLiteral(" %1#%2.%3")
               .arg(p.bulletType.value_or(UDFBulletType::ellipse).rawValue())
               .arg(p.listId.value_or(0))
               .arg(p.listLevel);
  }
  // The first call fills %1 to %9 and leaves %10 for the list, which brings its own leading space
  // or is empty.
  return QStringLiteral("%1 left %2 first %3 hanging %4 right %5 above %6 below %7 lines %8 tabs [%9]%10")
      .arg(p.alignment.cssTextAlign(), number(p.leftIndent), number(p.firstLineIndent), number(p.hanging), number(p.rightIndent),
           number(p.spaceAbove), number(p.spaceBelow), number(p.lineSpacing), stops.join(u','))
      .arg(list);
}

// The pointers lead into the caller's blocks, which must outlive the result and stay unchanged.
// Paragraphs in table cells are left out.
std::vector<const UDFParagraph *> paragraphsOf(const std::vector<UDFBlock> &blocks) {
  std::vector<const UDFParagraph *> paragraphs;
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *p = block.asParagraph()) {
      paragraphs.push_back(p);
    }
  }
  return paragraphs;
}

std::vector<const UDFTable *> tablesOf(const std::vector<UDFBlock> &blocks) {
  std::vector<const UDFTable *> tables;
  for (const UDFBlock &block : blocks) {
    if (const UDFTable *table = block.asTable()) {
      tables.push_back(table);
    }
  }
  return tables;
}

// Makes a real, decodable RGB picture of one uniform grey, three bytes a pixel.
QByteArray png(int width, int height) {
  QByteArray header;
  quint32 w = qToBigEndian(quint32(width));
  quint32 h = qToBigEndian(quint32(height));
  header.append(reinterpret_cast<const char *>(&w), 4);
  header.append(reinterpret_cast<const char *>(&h), 4);
  // The explicit length is needed because the bytes include zeros, at which a plain C string would
  // end.
  header.append("\x08\x02\x00\x00\x00", 5);
  QByteArray raw;
  for (int y = 0; y < height; ++y) {
    // Each row starts with its filter byte, 0 for none: a 2×3 picture has 3 × (1 + 6) = 21 raw
    // bytes.
    raw.append('\0');
    raw.append(QByteArray(width * 3, '\x7f'));
  }
  // The buffer has zlib's worst-case size; compress then sets length to the bytes really used, and
  // the rest is cut off.
  QByteArray deflated(int(compressBound(uLong(raw.size()))), '\0');
  uLongf length = uLongf(deflated.size());
  compress(reinterpret_cast<Bytef *>(deflated.data()), &length, reinterpret_cast<const Bytef *>(raw.constData()),
           uLong(raw.size()));
  deflated.truncate(int(length));
  return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", deflated) + pngChunk("IEND", {});
}

}
