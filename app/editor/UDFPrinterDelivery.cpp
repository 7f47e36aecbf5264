// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFPrinterDelivery.h"

#include <QPageLayout>
#include <QPageRanges>
#include <QPrintEngine>
#include <QPrinter>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

#include <cups/cups.h>

#include <vector>

namespace UDFPrinterDelivery {

namespace {

// Where Qt's print dialog leaves the print service's own settings (pages per sheet, a server-side
// page range, the advanced panel's choices) on the printer: name and value, one after the other.
const auto kServiceOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QByteArray sides(const QPrinter &printer) {
  switch (printer.duplex()) {
  case QPrinter::DuplexNone:
    return QByteArrayLiteral("one-sided");
  case QPrinter::DuplexAuto:
    return printer.pageLayout().orientation() == QPageLayout::Landscape ? QByteArrayLiteral("two-sided-short-edge")
                                                                        : QByteArrayLiteral("two-sided-long-edge");
  case QPrinter::DuplexLongSide:
    return QByteArrayLiteral("two-sided-long-edge");
  case QPrinter::DuplexShortSide:
    return QByteArrayLiteral("two-sided-short-edge");
  }
  return QByteArrayLiteral("one-sided");
}

std::optional<QString> writeFile(const QByteArray &pdf, const QString &path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
    return file.errorString();
  }
  return std::nullopt;
}

std::optional<QString> sendToService(const QByteArray &pdf, const QString &printerName, const QString &jobTitle,
                                     const Options &options) {
  QTemporaryFile file;
  if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
    return file.errorString();
  }
  std::vector<cups_option_t> cupsOptions;
  cupsOptions.reserve(std::size_t(options.size()));
  for (const auto &[name, value] : options) {
    cupsOptions.push_back(cups_option_t{const_cast<char *>(name.constData()), const_cast<char *>(value.constData())});
  }
  // The service knows a printer by its name; "name/instance" only picks saved settings.
  const QByteArray destination = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
  const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, destination.constData(), QFile::encodeName(file.fileName()).constData(),
                                 jobTitle.toUtf8().constData(), int(cupsOptions.size()), cupsOptions.data());
  if (job == 0) {
    return QString::fromUtf8(cupsLastErrorString());
  }
  return std::nullopt;
}

}

Options jobOptions(const QPrinter &printer) {
  Options options;
  const QPageLayout layout = printer.pageLayout();
  options.append({QByteArrayLiteral("media"), layout.pageSize().key().toUtf8()});
  if (printer.copyCount() > 1) {
    options.append({QByteArrayLiteral("copies"), QByteArray::number(printer.copyCount())});
    if (printer.collateCopies()) {
      options.append({QByteArrayLiteral("Collate"), QByteArrayLiteral("True")});
    }
  }
  options.append({QByteArrayLiteral("sides"), sides(printer)});
  if (layout.orientation() == QPageLayout::Landscape) {
    options.append({QByteArrayLiteral("landscape"), QByteArray()});
  }
  if (printer.printRange() == QPrinter::PageRange && !printer.pageRanges().isEmpty()) {
    options.append({QByteArrayLiteral("page-ranges"), printer.pageRanges().toString().toUtf8()});
  }
  if (printer.pageOrder() == QPrinter::LastPageFirst) {
    options.append({QByteArrayLiteral("outputorder"), QByteArrayLiteral("reverse")});
  }
  const QStringList service = printer.printEngine()->property(kServiceOptionsKey).toStringList();
  for (qsizetype i = 0; i + 1 < service.size(); i += 2) {
    options.append({service[i].toUtf8(), service[i + 1].toUtf8()});
  }
  return options;
}

QFuture<std::optional<QString>> deliver(const QByteArray &pdf, const QPrinter &printer, const QString &jobTitle) {
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    return QtConcurrent::run(writeFile, pdf, printer.outputFileName());
  }
  return QtConcurrent::run(sendToService, pdf, printer.printerName(), jobTitle, jobOptions(printer));
}

}
