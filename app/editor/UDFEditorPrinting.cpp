// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorPrinting.h"

#include "core/convert/pdf/UDFPDFPageLayout.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QSizeF>
#include <QTemporaryFile>
#include <QWidget>

#include <algorithm>

namespace UDFEditorPrinting {

namespace {

// Pages reach the printer as pictures of this resolution at most: sharp on paper, and a page's
// picture stays within a few tens of megabytes.
constexpr int kMaxDotsPerInch = 300;

// A printer keeps a paper of a standard size upright whatever size it is given, so a page wider
// than high has to reach it as the upright paper turned by the orientation; given as it is, a
// landscape page prints on upright paper.
QPageLayout printerLayout(const UDFPageFormat &pageFormat) {
  const QPageLayout layout = UDFPDFPageLayout::sheetLayout(pageFormat);
  const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
  if (size.width() <= size.height()) {
    return layout;
  }
  const QPageSize upright(size.transposed(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  return QPageLayout(upright, QPageLayout::Landscape, QMarginsF(), QPageLayout::Point);
}

}

QPrinter &applicationPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

void preparePrinter(QPrinter &printer, const UDFPageFormat &pageFormat, const QString &jobTitle) {
  printer.setFullPage(true);
  printer.setPageLayout(printerLayout(pageFormat));
  printer.setDocName(jobTitle);
}

bool printPages(const QByteArray &pdf, QPrinter &printer) {
  // QtPdf reads a file at once; from a device it would load in the background.
  QTemporaryFile file;
  if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
    return false;
  }
  QPdfDocument document;
  if (document.load(file.fileName()) != QPdfDocument::Error::None || document.pageCount() < 1) {
    return false;
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    return false;
  }
  const int dotsPerInch = std::min(printer.resolution(), kMaxDotsPerInch);
  for (int page = 0; page < document.pageCount(); ++page) {
    if (page > 0 && !printer.newPage()) {
      return false;
    }
    const QSizeF points = document.pagePointSize(page);
    const QImage picture = document.render(page, (points * dotsPerInch / 72.0).toSize());
    painter.drawImage(QRectF(painter.viewport()), picture);
  }
  return painter.end();
}

void print(QWidget *window, const QByteArray &pdf, const UDFPageFormat &pageFormat, const QString &jobTitle) {
  QPrinter &printer = applicationPrinter();
  preparePrinter(printer, pageFormat, jobTitle);
  auto *dialog = new QPrintDialog(&printer, window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  QObject::connect(dialog, &QDialog::accepted, dialog, [pdf] { printPages(pdf, applicationPrinter()); });
  dialog->open();
}
}
