// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Scanned pages made on the spot: text drawn with QPainter, PDFs from QPdfWriter and TIFF
// files written byte by byte (Qt writes only single-frame TIFFs).
namespace ScanFixtures {

// Words with every Turkish letter that differs from English, and one plain English line.
QStringList turkishLines();

// An A4 page at 144 pixels per inch, white, with `lines` in large black serif type.
QImage textPage(const QStringList &lines);

// A white A4 page at 144 pixels per inch.
QImage blankPage();

// Writes a PDF with one page per entry of `pages` (each a list of text lines, empty for a
// blank page) of `pointSizes` (A4 where the list is shorter). Returns false on failure.
bool writeTextPdf(const QString &path, const QList<QStringList> &pages, const QList<QSizeF> &pointSizes = {});

// The bytes of a TIFF holding `frames` in order, each stored as 8-bit grey pixels at 144
// pixels per inch, PackBits-compressed.
QByteArray multiFrameTiff(const QList<QImage> &frames);

// A white 8-bit grey frame of `size`, cheap to store whatever its size.
QImage whiteFrame(QSize size);

// Writes `bytes` to `path`; false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);

// Whether `text` holds `word` as a whole word (exact letters, no case folding).
bool containsWord(const QString &text, const QString &word);

}
