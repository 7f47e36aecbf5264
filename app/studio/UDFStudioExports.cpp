// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFStudioExports.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFFileFailureText.h"
#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioDocuments.h"
#include "app/studio/UDFStudioPanels.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFSuggestedFileName.h"
#include "base/UDFFileAccess.h"
#include "core/backends/UDFBackEnds.h"
#include "core/convert/UDFFormatTable.h"
#include "core/format/UDFUncoveredTextNotice.h"
#include "kit/foundation/VelkAppLogger.h"
#include "kit/foundation/VelkByteFormatter.h"

#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace {

// Exports the shown document to a file or sends it to the printer, as coroutines that suspend
// instead of blocking the window. Both paths first pull the page's edits into the tab, then work
// on a shared, read-only document. An export asks for a target, has exportBytes() produce the
// bytes, writes them on a worker thread and reports through the log, the activity state and a
// toast. Printing goes through printFormPDF(), the same step that formats needing the web engine
// use. Tabs and this object can vanish at any suspension, so QPointers are tested after awaiting.
std::optional<QString> writeExport(const QString &path, const QByteArray &bytes) {
  return UDFFileAccess::writeAtomically(path, bytes, UDFFileAccess::MissingFolders::fail);
}

// The title without its last extension, as a file name.
QString baseName(const QString &title) {
  // Only a dot after the first character counts: "Petition.v2.udf" becomes "Petition.v2", while
  // ".udf" (dot at 0) and "Petition" (no dot, -1) stay whole.
  const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
  return dot > 0 ? title.left(dot) : title;
}

// The active tab once the page's edits are in its document; null when there is none, the pull
// failed (it has said so) or the tab closed meanwhile.
QCoro::Task<QPointer<UDFDocumentTab>> pulledActiveTab(UDFStudioDocuments &documents) {
  QPointer<UDFDocumentTab> tab = documents.activeTab();
  if (tab == nullptr) {
    co_return QPointer<UDFDocumentTab>();
  }
  // Naming the tab's id keeps the pull on this tab even if another becomes active. Having nothing
  // to pull is as good as a pull that was applied: the document is current in both cases.
  if (co_await documents.syncActiveDocumentFromEditor(tab->id()) == UDFStudioDocuments::EditorSync::failed) {
    co_return QPointer<UDFDocumentTab>();
  }
  co_return tab;
}
}

QCoro::Task<void> UDFStudioExports::exportActiveDocument(UDFExportFormat format) {
  QPointer<UDFDocumentTab> exporting = co_await pulledActiveTab(m_services.documents);
  if (exporting == nullptr) {
    co_return;
  }
  // The old extension goes before the new one is added, so "Petition.udf" is not proposed with two
  // extensions. The same base is later handed to the converter.
  const QString base = UDFSuggestedFileName::fromTitle(baseName(exporting->title()));
  UDFStudioPrompts::FilePanel panel;
  panel.title = m_services.texts.t(QStringLiteral("Export as ") + format.displayName(),
                                   format.displayName() + QStringLiteral(" Olarak Dışa Aktar"));
  panel.proposedName = base + QLatin1Char('.') + format.fileExtension();
  const UDFFormatRow &row = UDFFormatTable::row(format);
  panel.nameFilters = {m_services.texts.t(QString::fromUtf8(row.englishTitle), QString::fromUtf8(row.turkishTitle)) +
                       QStringLiteral(" (*.") + format.fileExtension() + QLatin1Char(')')};
  // The document may have left the screen while its page was read.
  const std::optional<QString> chosen = co_await m_services.panels.askSaveFile(panel, exporting->folder());
  // A cancelled panel gives no path or an empty one, and the tab may have been closed while the
  // panel was open. All three end the export before anything is marked as running.
  if (!chosen || chosen->isEmpty() || exporting == nullptr) {
    co_return;
  }
  // Copied now because the tab may close during the conversion, and the log line at the end still
  // needs the title.
  const QString title = exporting->title();
  // A UDF written anew lacks the text that no paragraph of the file held.
  const std::optional<UDFUncoveredTextNotice> uncovered = format == UDFExportFormat::udf
                                                              ? UDFUncoveredTextNotice::of(exporting->document())
                                                              : std::nullopt;
  // Set only after the last exit for a cancelled panel, so cancelling needs no reset. Failure and
  // success both run on to the matching setExporting(false) at the end.
  m_services.activity.setExporting(true);
  QPointer<UDFStudioExports> self(this);
  // The shared pointer keeps the document alive for the conversion even if its tab is closed
  // meanwhile.
  QCoro::Task<ExportResult> exported = exportBytes(format, exporting->sharedDocument(), base);
  ExportResult bytes = co_await std::move(exported);
  if (self == nullptr) {
    co_return;
  }
  std::optional<QString> failure;
  qint64 size = 0;
  if (!bytes) {
    failure = bytes.error().describe();
  } else {
    // Read before the bytes are moved into the writing task below; afterwards `bytes` no longer
    // holds them.
    size = bytes.value().size();
    // The bytes go with the writing: a long PDF's tens of megabytes are freed on the worker, not
    // here, where freeing them held the window for tens of milliseconds.
    QFuture<std::optional<QString>> writing = QtConcurrent::run(
        [path = *chosen, written = std::move(bytes).value()] { return writeExport(path, written); });
    // An empty result means the file was written, so conversion and writing errors meet in the one
    // `failure` test below.
    failure = co_await writing;
    if (self == nullptr) {
      co_return;
    }
  }
  const QString fileName = QFileInfo(*chosen).fileName();
  if (failure) {
    m_logger->log(VelkLogLevel::error, QStringLiteral("export"),
                  QStringLiteral("Export failed: ") + *chosen + QStringLiteral(": ") + *failure);
    m_services.toast.showToast(UDFFileFailureText::exporting(*chosen, *failure, m_services.texts.language()), true);
  } else {
    m_logger->log(VelkLogLevel::info, QStringLiteral("export"),
                  QStringLiteral("Exported ") + title + QStringLiteral(" -> ") + fileName);
    const QString shownSize = VelkByteFormatter::format(size);
    m_services.activity.setLastCompleted(
        m_services.texts.t(QStringLiteral("✓ Exported ") + fileName + QStringLiteral(" (") + shownSize + QLatin1Char(')'),
                           QStringLiteral("✓ Dışa aktarıldı: ") + fileName + QStringLiteral(" (") + shownSize + QLatin1Char(')')),
        *chosen);
    // The file was written, yet the toast uses the error style, so that the notice about text left
    // out is not taken for a plain success.
    if (uncovered) {
      m_services.toast.showToast(
          m_services.texts.t(QStringLiteral("Exported: ") + fileName + QStringLiteral(". ") + uncovered->describeEN(),
                             QStringLiteral("Dışa aktarıldı: ") + fileName + QStringLiteral(". ") + uncovered->describeTR()),
          true);
    } else {
      m_services.toast.showToast(
          m_services.texts.t(QStringLiteral("Exported: ") + fileName, QStringLiteral("Dışa aktarıldı: ") + fileName), false);
    }
  }
  m_services.activity.setExporting(false);
}

// Picks where the conversion runs from the format row's needs: the web engine is awaited, a
// main-thread converter runs right here and holds the caller until done, and the rest go to a
// worker.
QCoro::Task<UDFStudioExports::ExportResult>
UDFStudioExports::exportBytes(UDFExportFormat format, std::shared_ptr<const UDFDocument> document, QString baseName) {
  const UDFFormatRow &row = UDFFormatTable::row(format);
  // The engine's pages are the application's own: the PDF is awaited, not waited for.
  if (row.exportNeeds.webEngine) {
    ExportResult rendered = co_await printFormPDF(std::move(document));
    co_return rendered;
  }
  if (row.exportNeeds.mainThread) {
    co_return row.exportFunction(*document, baseName);
  }
  // The worker gets its own copy of the function, a share of the document and the name, so it
  // touches nothing that belongs to this object.
  QFuture<ExportResult> converting = QtConcurrent::run([convert = row.exportFunction, document = std::move(document),
                                                        baseName = std::move(baseName)] { return convert(*document, baseName); });
  ExportResult bytes = co_await converting;
  co_return bytes;
}

QCoro::Task<UDFStudioExports::ExportResult> UDFStudioExports::printFormPDF(std::shared_ptr<const UDFDocument> document) {
  QFuture<ExportResult> printing = UDFBackEnds::installed().pdfPrint(std::move(document), nullptr);
  ExportResult rendered = co_await printing;
  co_return rendered;
}

QCoro::Task<void> UDFStudioExports::printActiveDocument() {
  QPointer<UDFDocumentTab> printing = co_await pulledActiveTab(m_services.documents);
  if (printing == nullptr) {
    co_return;
  }
  // The printer gets the pages of the print form, as the PDF export makes them.
  const QString title = printing->title();
  // Title and page format are copied before the await, because the tab may be closed while the
  // pages are made.
  const UDFPageFormat pageFormat = printing->document().pageFormat;
  QPointer<UDFStudioExports> self(this);
  const ExportResult pdf = co_await printFormPDF(printing->sharedDocument());
  if (self == nullptr) {
    co_return;
  }
  if (!pdf) {
    m_services.toast.showToast(pdf.error().describe(), true);
    co_return;
  }
  // The printer is optional: with none set, the pages are made and the call ends without printing.
  if (m_pagePrinter) {
    m_pagePrinter(pdf.value(), pageFormat, title);
  }
}
