// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorPrinting.h"

#include "app/editor/UDFPrinterDelivery.h"
#include "base/UDFFutures.h"
#include "core/convert/pdf/UDFPDFPageLayout.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QSizeF>
#include <QWidget>

namespace UDFEditorPrinting {

namespace {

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

void print(QWidget *window, const QByteArray &pdf, const UDFPageFormat &pageFormat, const QString &jobTitle,
           std::function<void(const QString &why)> failed) {
  QPrinter &printer = applicationPrinter();
  preparePrinter(printer, pageFormat, jobTitle);
  auto *dialog = new QPrintDialog(&printer, window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  QObject *owner = window != nullptr ? static_cast<QObject *>(window) : QCoreApplication::instance();
  QObject::connect(dialog, &QDialog::accepted, dialog, [pdf, jobTitle, failed, owner] {
    UDFFutures::whenFinished(owner, UDFPrinterDelivery::deliver(pdf, applicationPrinter(), jobTitle),
                             [failed](const std::optional<QString> &why) {
                               if (why && failed) {
                                 failed(*why);
                               }
                             });
  });
  dialog->open();
}
}
