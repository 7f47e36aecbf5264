// SPDX-License-Identifier: LicenseRef-Proprietary
// Documents entering and leaving the studio, the recent list.
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioViewModel.h"

#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFDocumentService.h"
#include "core/templates/UDFTemplateLibrary.h"
#include "kit/foundation/VelkAppLogger.h"

#include <QDir>
#include <QFileInfo>

#include <qcoro/qcorofuture.h>

namespace {

// Recent entries and open tabs are matched on one spelling of a path: absolute, without
// "." and ".." and without doubled separators.
QString cleanAbsolutePath(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

}

QCoro::Task<void> UDFStudioViewModel::openFiles(QStringList paths) {
  for (const QString &path : paths) {
    co_await openSingleFile(path);
  }
}

QCoro::Task<void> UDFStudioViewModel::openSingleFile(QString path) {
  const QFileInfo info(path);
  if (info.isDir()) {
    present(UDFStudioPresentation::Sheet::caseFolderHub, path);
    co_return;
  }
  const QString cleaned = cleanAbsolutePath(path);
  for (UDFDocumentTab *open : m_tabs) {
    if (!open->filePath().isEmpty() && cleanAbsolutePath(open->filePath()) == cleaned) {
      co_await activateTab(open->id());
      co_return;
    }
  }
  const bool isUDF = info.suffix().toLower() == QStringLiteral("udf");
  std::optional<UDFDocument> document;
  QString failure;
  if (isUDF) {
    auto opened = UDFDocumentService::openFile(path);
    if (opened) {
      document = std::move(opened).value();
    } else {
      failure = describeError(opened.error());
    }
  } else {
    auto imported = UDFDocumentConverter::importFile(path);
    if (imported) {
      // What the import could not carry over goes to the log, so a missing picture or footnote
      // can be traced back to its source file.
      for (const UDFImportWarning &warning : imported->warnings) {
        m_logger->log(VelkLogLevel::warn, QStringLiteral("document"),
                      QStringLiteral("Import of ") + info.fileName() + QStringLiteral(": ") + warning.describe());
      }
      document = std::move(imported->document);
    } else {
      failure = imported.error().describe();
    }
  }
  if (!document) {
    m_logger->log(VelkLogLevel::error, QStringLiteral("document"),
                  QStringLiteral("Failed opening ") + path + QStringLiteral(": ") + failure);
    showToast(failure, true);
    co_return;
  }
  const bool leftShownTab = co_await leaveShownTab();
  const QString title = isUDF ? info.fileName() : info.completeBaseName() + QStringLiteral(".udf");
  UDFDocumentTab *added = addTab(title, isUDF ? cleaned : QString(), *document, !isUDF);
  if (leftShownTab) {
    setActiveTabID(added->id());
  }
  if (document->isSigned()) {
    setSelectedInspectorTab(UDFInspectorTab::signature);
  }
  if (isUDF) {
    recordRecentDocument(cleaned, *document);
  }
  m_logger->log(VelkLogLevel::info, QStringLiteral("document"),
                QStringLiteral("Opened %1 (signed=%2, words=%3)")
                    .arg(info.fileName(), document->isSigned() ? QStringLiteral("true") : QStringLiteral("false"))
                    .arg(document->stats().wordCount));
  if (!leftShownTab) {
    co_return; // the failure toast stays on screen
  }
  if (!isUDF) {
    showToast(t(QStringLiteral("Imported ") + info.fileName() + QStringLiteral(" as UYAP UDF"),
                info.fileName() + QStringLiteral(" UYAP UDF olarak içe aktarıldı")),
              false);
  } else if (document->wasRawXMLFallback) {
    showToast(t(QStringLiteral("Opened legacy raw-XML UDF document"), QStringLiteral("Ham XML biçimli UDF belgesi açıldı")),
              false);
  }
}

QCoro::Task<void> UDFStudioViewModel::presentOpenPanel() {
  UDFStudioPrompts::FilePanel panel;
  panel.title = t(QStringLiteral("Open UDF or Office Document"), QStringLiteral("UDF veya Ofis Belgesi Aç"));
  panel.nameFilters = {QStringLiteral("UDF / DOCX / RTF / HTML / Markdown / Text (*.udf *.UDF *.docx *.rtf *.html *.htm *.txt *.md)")};
  panel.multipleFiles = true;
  const QStringList chosen = co_await askOpenFiles(panel);
  co_await openFiles(chosen);
}

QCoro::Task<void> UDFStudioViewModel::createNewBlankDocument() {
  const QString title = t(QStringLiteral("Untitled"), QStringLiteral("Adsız Belge")) + QLatin1Char(' ') +
                        QString::number(m_untitledCounter) + QStringLiteral(".udf");
  ++m_untitledCounter;
  const bool leftShownTab = co_await leaveShownTab();
  UDFDocumentTab *added = addTab(title, {}, UDFTemplateLibrary::makeBlankA4(), false);
  if (leftShownTab) {
    setActiveTabID(added->id());
  }
  setSelectedInspectorTab(UDFInspectorTab::pageSetup);
}

QCoro::Task<void> UDFStudioViewModel::createFromTemplate(UDFDocumentTemplate documentTemplate) {
  const UDFDocument document = documentTemplate.build();
  const QString title = t(documentTemplate.titleEN, documentTemplate.titleTR) + QStringLiteral(".udf");
  const bool leftShownTab = co_await leaveShownTab();
  UDFDocumentTab *added = addTab(title, {}, document, true);
  if (!leftShownTab) {
    co_return;
  }
  setActiveTabID(added->id());
  setSelectedInspectorTab(UDFInspectorTab::pageSetup);
  showToast(t(QStringLiteral("Template loaded: ") + documentTemplate.titleEN,
              QStringLiteral("Şablon açıldı: ") + documentTemplate.titleTR),
            false);
}

void UDFStudioViewModel::recordRecentDocument(const QString &path, const UDFDocument &document) {
  const QString cleaned = cleanAbsolutePath(path);
  const QFileInfo info(cleaned);
  UDFRecentDocumentEntry entry;
  entry.path = cleaned;
  entry.displayName = info.fileName();
  entry.lastOpenedAt = QDateTime::currentDateTimeUtc();
  entry.isSigned = document.isSigned();
  entry.wordCount = document.stats().wordCount;
  entry.fileSizeBytes = info.exists() ? info.size() : 0;
  std::erase_if(m_recentDocuments,
                [&cleaned](const UDFRecentDocumentEntry &old) { return cleanAbsolutePath(old.path) == cleaned; });
  m_recentDocuments.insert(m_recentDocuments.begin(), entry);
  if (m_recentDocuments.size() > static_cast<size_t>(kMaxRecents)) {
    m_recentDocuments.resize(kMaxRecents);
  }
  storeRecents();
}

void UDFStudioViewModel::removeRecent(const UDFRecentDocumentEntry &entry) {
  const QString cleaned = cleanAbsolutePath(entry.path);
  std::erase_if(m_recentDocuments,
                [&cleaned](const UDFRecentDocumentEntry &old) { return cleanAbsolutePath(old.path) == cleaned; });
  storeRecents();
}

void UDFStudioViewModel::clearRecents() {
  m_recentDocuments.clear();
  storeRecents();
}

void UDFStudioViewModel::storeRecents() {
  m_store->saveRecents(m_recentDocuments);
  Q_EMIT recentDocumentsChanged();
}

QCoro::Task<void> UDFStudioViewModel::requestCloseActiveTab() {
  if (m_activeTabID) {
    co_await requestCloseTab(*m_activeTabID);
  }
}

QCoro::Task<void> UDFStudioViewModel::requestCloseTab(QUuid id) {
  QPointer<UDFDocumentTab> closing = tab(id);
  if (closing == nullptr) {
    co_return;
  }
  if (!closing->isDirty()) {
    closeTabImmediately(id);
    co_return;
  }
  const QString quoted = QLatin1Char('"') + closing->title() + QLatin1Char('"');
  UDFStudioPrompts::Alert alert;
  alert.message = t(QStringLiteral("Save changes to ") + quoted + QStringLiteral(" before closing?"),
                    QStringLiteral("Kapatmadan önce ") + quoted + QStringLiteral(" belgesindeki değişiklikler kaydedilsin mi?"));
  alert.informativeText = t(QStringLiteral("Your unsaved edits will be lost if you close without saving."),
                            QStringLiteral("Kaydetmeden kapatırsanız yaptığınız düzenlemeler kaybolacaktır."));
  alert.buttons = {t(QStringLiteral("Save"), QStringLiteral("Kaydet")), t(QStringLiteral("Don't Save"), QStringLiteral("Kaydetme")),
                   t(QStringLiteral("Cancel"), QStringLiteral("Vazgeç"))};
  const int answer = co_await askAlert(alert);
  if (closing == nullptr) {
    co_return;
  }
  if (answer == 0) {
    const bool activated = co_await activateTab(id);
    if (!activated) {
      co_return;
    }
    const bool saved = co_await saveTab(id, false);
    if (saved) {
      closeTabImmediately(id);
    }
  } else if (answer == 1) {
    closeTabImmediately(id);
  }
}
