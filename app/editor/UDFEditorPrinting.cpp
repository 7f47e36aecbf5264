// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorPrinting.h"

#include "core/convert/pdf/UDFPDFPageLayout.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSizeF>
#include <QWebEngineView>

namespace UDFEditorPrinting {

namespace {

// A printer keeps a paper of a standard size upright whatever size it is given, so a page wider
// than high has to reach it as the upright paper turned by the orientation; given as it is, a
// landscape page prints on upright paper.
QPageLayout printerLayout(const UDFPageFormat &pageFormat) {
  const QPageLayout layout = UDFPDFPageLayout::forPageFormat(pageFormat);
  const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
  if (size.width() <= size.height()) {
    return layout;
  }
  const QPageSize upright(size.transposed(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  return QPageLayout(upright, QPageLayout::Landscape, layout.margins(QPageLayout::Point), QPageLayout::Point);
}

}

QPrinter &applicationPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

void preparePrinter(QPrinter &printer, const UDFPageFormat &pageFormat, const QString &jobTitle) {
  printer.setPageLayout(printerLayout(pageFormat));
  printer.setDocName(jobTitle);
}

void print(QWebEngineView *view, const UDFPageFormat &pageFormat, const QString &jobTitle) {
  QPrinter &printer = applicationPrinter();
  preparePrinter(printer, pageFormat, jobTitle);
  auto *dialog = new QPrintDialog(&printer, view->window());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  const QPointer<QWebEngineView> target(view);
  QObject::connect(dialog, &QDialog::accepted, view, [target] {
    if (target) {
      target->print(&applicationPrinter());
    }
  });
  dialog->open();
}

}
