// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorPrinting.h"

#include "core/convert/pdf/UDFPDFPageLayout.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QWebEngineView>

namespace UDFEditorPrinting {

QPrinter &applicationPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

void print(QWebEngineView *view, const UDFPageFormat &pageFormat, const QString &jobTitle) {
  QPrinter &printer = applicationPrinter();
  printer.setPageLayout(UDFPDFPageLayout::forPageFormat(pageFormat));
  printer.setDocName(jobTitle);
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
