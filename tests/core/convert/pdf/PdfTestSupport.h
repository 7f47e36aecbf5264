// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Builders of small documents and readings of PDF bytes through outside tools (poppler's
// pdfinfo, pdftotext, pdfimages) and QtPdf.
namespace PdfTestSupport {

UDFParagraph paragraphOf(const QString &text, UDFAlignment alignment = UDFAlignment::left);
UDFDocument documentOf(const QStringList &paragraphs);

// An image of `size` filled with `color`, as the Base64 text of its PNG.
QString pngBase64(QSize size, QColor color);

struct Word {
  int page = 0; // from 0
  QString text;
  QRectF box; // points, origin at the page's top left
};

struct Pages {
  QList<QSizeF> sizes;
  QList<Word> words;
};

// Page sizes from QtPdf, in points.
QList<QSizeF> qtPdfPageSizes(const QByteArray &pdf);

// Page sizes as pdfinfo reports them for every page, in points.
QList<QSizeF> pdfinfoPageSizes(const QByteArray &pdf);

// pdftotext's text of the whole document (UTF-8).
QString pdfText(const QByteArray &pdf);

// pdftotext's words with their boxes, and its page sizes.
Pages pdfWords(const QByteArray &pdf);

// The pixel sizes of the images that pdfimages lists, in page order.
QList<QSize> pdfImageSizes(const QByteArray &pdf);

// Runs the Qt event loop for `milliseconds`.
void spinEventLoop(int milliseconds);

}
