// SPDX-License-Identifier: LicenseRef-Proprietary
#include "ScanFixturesSupport.h"

#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace ScanFixtures {

namespace {

// Builds scan test material from code: pictures, PDFs and TIFF files. Pictures and PDF pages go
// through the same drawing routine at this one resolution, so equal lines land at equal places in
// both. The TIFF is a growing byte array in which each frame's directory is linked from the one
// before it by going back and filling in an offset.
constexpr int kDpi = 144;
constexpr int kPageWidth = 1191; // A4 at 144 pixels per inch
constexpr int kPageHeight = 1684;

QFont pageFont() {
  QFont font(QStringLiteral("Liberation Serif"));
  // Set in pixels so that the size doesn't depend on the device's own resolution: 40 pixels at 144
  // per inch are 20 points, on a picture as in a PDF.
  font.setPixelSize(40);
  return font;
}

void drawLines(QPainter &painter, const QStringList &lines) {
  painter.setPen(Qt::black);
  painter.setFont(pageFont());
  // Line n, counted from zero, sits at 160 + 80n. Nothing wraps or starts a new page, so on A4 the
  // twentieth line, at 1680, is the last whose baseline is still on the page.
  int baseline = 160;
  for (const QString &line : lines) {
    painter.drawText(120, baseline, line);
    baseline += 80;
  }
}

// Lowest byte first: 42 in two bytes becomes 2A 00. At most four bytes may be asked for, as the
// value has 32 bits.
void appendLE(QByteArray &out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Overwrites four bytes that must already be there; it never lengthens the array.
void putLE(QByteArray &out, qsizetype at, quint32 value) {
  for (int i = 0; i < 4; ++i)
    out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// PackBits, one row at a time as TIFF requires.
QByteArray packBits(const uchar *row, int n) {
  QByteArray out;
  int i = 0;
  while (i < n) {
    int run = 1;
    // The cap of 128 keeps the count byte at -127 or above, since PackBits gives -128 no run.
    while (i + run < n && run < 128 && row[i + run] == row[i])
      ++run;
    if (run >= 2) {
      out.append(static_cast<char>(1 - run));
      out.append(static_cast<char>(row[i]));
      i += run;
      continue;
    }
    const int start = i;
    // Collects bytes up to the next equal pair, which the outer loop then stores as a run. At
    // least one byte is taken, because a pair at the start would have been a run already. The row
    // 5 5 5 9 7 becomes -2 5, then 1 9 7.
    while (i < n && i - start < 128 && !(i + 1 < n && row[i] == row[i + 1]))
      ++i;
    out.append(static_cast<char>(i - start - 1));
    out.append(reinterpret_cast<const char *>(row + start), i - start);
  }
  return out;
}

// A directory entry with a count of one. SHORT and LONG values stand in the entry itself; for a
// RATIONAL, `value` is the offset of its two numbers.
struct IfdEntry {
  quint16 tag;
  quint16 type; // 3 SHORT, 4 LONG, 5 RATIONAL
  quint32 value;
};

}

QStringList turkishLines() {
  return {QStringLiteral("İSTANBUL ASLİYE HUKUK MAHKEMESİ"), QStringLiteral("Davacı vekili dilekçesini süresinde sundu."),
          QStringLiteral("Şahitlerin ifadeleri ağırlıklı olarak görüşüldü."),
          QStringLiteral("Öğrenci Çağla ile Ümit duruşmaya katıldı."), QStringLiteral("The court adjourned the hearing.")};
}

QImage textPage(const QStringList &lines) {
  QImage page(kPageWidth, kPageHeight, QImage::Format_RGB32);
  page.fill(Qt::white);
  page.setDotsPerMeterX(qRound(kDpi / 0.0254));
  page.setDotsPerMeterY(qRound(kDpi / 0.0254));
  QPainter painter(&page);
  painter.setRenderHint(QPainter::TextAntialiasing);
  drawLines(painter, lines);
  return page;
}

QImage blankPage() { return textPage({}); }

bool writeTextPdf(const QString &path, const QList<QStringList> &pages, const QList<QSizeF> &pointSizes) {
  const auto sizeOf = [&](qsizetype i) {
    return i < pointSizes.size() ? QPageSize(pointSizes[i], QPageSize::Point) : QPageSize(QPageSize::A4);
  };
  QPdfWriter writer(path);
  writer.setResolution(kDpi);
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setPageSize(sizeOf(0));
  QPainter painter;
  if (!painter.begin(&writer))
    return false;
  for (qsizetype i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      // The size has to be set before newPage(), as it applies to the page about to start.
      writer.setPageSize(sizeOf(i));
      if (!writer.newPage())
        return false;
    }
    drawLines(painter, pages[i]);
  }
  return painter.end();
}

QByteArray multiFrameTiff(const QList<QImage> &frames) {
  QByteArray out("II");
  appendLE(out, 42, 2);
  // Position of the offset field that must point to the next directory. It is written as zero and
  // filled in once that place is known; the last one stays zero and ends the chain.
  qsizetype nextIfdField = out.size();
  appendLE(out, 0, 4);
  for (const QImage &frame : frames) {
    const QImage grey = frame.convertToFormat(QImage::Format_Grayscale8);
    const quint32 resolution = static_cast<quint32>(out.size());
    appendLE(out, kDpi, 4);
    appendLE(out, 1, 4);
    const quint32 strip = static_cast<quint32>(out.size());
    // Packs by width and not by the stored line length, because QImage pads its lines to four
    // bytes.
    for (int y = 0; y < grey.height(); ++y)
      out.append(packBits(grey.constScanLine(y), grey.width()));
    const quint32 stripBytes = static_cast<quint32>(out.size()) - strip;
    // A directory has to begin at an even offset, so an odd strip gets one filler byte, which
    // stripBytes leaves out.
    if (out.size() % 2)
      out.append('\0');
    putLE(out, nextIfdField, static_cast<quint32>(out.size()));
    // TIFF wants the entries in ascending tag order. One strip holds the whole frame, hence the
    // height as its row count.
    const QList<IfdEntry> entries = {
        {256, 4, static_cast<quint32>(grey.width())},
        {257, 4, static_cast<quint32>(grey.height())},
        {258, 3, 8},
        {259, 3, 32773},
        {262, 3, 1},
        {273, 4, strip},
        {277, 3, 1},
        {278, 4, static_cast<quint32>(grey.height())},
        {279, 4, stripBytes},
        {282, 5, resolution},
        {283, 5, resolution},
        {296, 3, 2},
    };
    appendLE(out, static_cast<quint32>(entries.size()), 2);
    for (const IfdEntry &e : entries) {
      appendLE(out, e.tag, 2);
      appendLE(out, e.type, 2);
      appendLE(out, 1, 4);
      appendLE(out, e.value, 4);
    }
    nextIfdField = out.size();
    appendLE(out, 0, 4);
  }
  return out;
}

QImage whiteFrame(QSize size) {
  QImage frame(size, QImage::Format_Grayscale8);
  frame.fill(Qt::white);
  return frame;
}

bool writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool containsWord(const QString &text, const QString &word) {
  // The Unicode option makes letters such as Ş count as word characters; without it "ahit" would
  // be found inside "Şahit".
  const QRegularExpression pattern(QStringLiteral("(?<!\\w)") + QRegularExpression::escape(word) + QStringLiteral("(?!\\w)"),
                                   QRegularExpression::UseUnicodePropertiesOption);
  return pattern.match(text).hasMatch();
}

}
