// SPDX-License-Identifier: LicenseRef-Proprietary
// Documents entering and leaving the studio.
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFImportNotice.h"
#include "app/studio/UDFRecentDocuments.h"
#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioPanels.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFStudioViewState.h"

#include "app/studio/UDFTakenFuture.h"
#include "core/backends/UDFBackEnds.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/UDFFormatTable.h"
#include "core/format/UDFDocumentService.h"
#include "core/templates/UDFTemplateLibrary.h"
#include "kit/foundation/VelkAppLogger.h"

#include <QFileInfo>

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <vector>

namespace {

// A file read on a worker: the document or why it could not be read, and for an import what
// it could not carry over.
struct OpenedFile {
  std::optional<UDFDocument> document;
  QString failure;
  std::vector<UDFImportWarning> warnings;
  UDFSignatureReport signatureReport;
  UDFDocumentStats stats;
};

// The checks the new tab and the recent list need, made while still on the worker.
void examine(OpenedFile &opened) {
  if (opened.document) {
    opened.signatureReport = UDFBackEnds::installed().signatureCheck(*opened.document);
    opened.stats = opened.document->stats();
  }
}

OpenedFile openOnWorker(const QString &path, bool isUDF) {
  OpenedFile opened;
  if (isUDF) {
    auto document = UDFDocumentService::openFile(path);
    if (document) {
      opened.document = std::move(document).value();
    } else {
      opened.failure = describeError(document.error());
    }
    examine(opened);
    return opened;
  }
  auto imported = UDFDocumentConverter::importFile(path);
  if (!imported) {
    opened.failure = imported.error().describe();
    return opened;
  }
  opened.warnings = std::move(imported->warnings);
  opened.document = std::move(imported->document);
  examine(opened);
  return opened;
}

}

UDFDocumentTab *UDFStudioViewModel::openTabOfFile(const QString &cleanedPath) const {
  for (UDFDocumentTab *open : m_tabs) {
    if (!open->filePath().isEmpty() && UDFRecentDocuments::cleanAbsolutePath(open->filePath()) == cleanedPath) {
      return open;
    }
  }
  return nullptr;
}

QCoro::Task<void> UDFStudioViewModel::openFiles(QStringList paths) {
  QPointer<UDFStudioViewModel> self(this);
  for (const QString &path : paths) {
    co_await openSingleFile(path);
    if (self == nullptr) {
      co_return;
    }
  }
}

QCoro::Task<void> UDFStudioViewModel::openSingleFile(QString path) {
  const QFileInfo info(path);
  if (info.isDir()) {
    m_presenter->handOverCaseFolder(path);
    co_return;
  }
  const QString cleaned = UDFRecentDocuments::cleanAbsolutePath(path);
  if (UDFDocumentTab *open = openTabOfFile(cleaned)) {
    co_await activateTab(open->id());
    co_return;
  }
  // From here on what is typed is meant for the document being read.
  const FrontChange changing(*this);
  const bool isUDF = info.suffix().toLower() == QStringLiteral("udf");
  QPointer<UDFStudioViewModel> self(this);
  const QString fileName = info.fileName();
  m_activity->beginOpening(
      t(QStringLiteral("Opening ") + fileName + QStringLiteral("…"), fileName + QStringLiteral(" açılıyor…")));
  QFuture<OpenedFile> reading = QtConcurrent::run(openOnWorker, path, isUDF);
  UDFTakenFuture taking(std::move(reading));
  OpenedFile opened = co_await taking;
  if (self == nullptr) {
    co_return;
  }
  m_activity->endOpening();
  // What the import could not carry over goes to the log, so a missing picture or footnote
  // can be traced back to its source file.
  for (const UDFImportWarning &warning : opened.warnings) {
    m_logger->log(VelkLogLevel::warn, QStringLiteral("document"),
                  QStringLiteral("Import of ") + info.fileName() + QStringLiteral(": ") + warning.describe());
  }
  std::optional<UDFDocument> &document = opened.document;
  if (!document) {
    m_logger->log(VelkLogLevel::error, QStringLiteral("document"),
                  QStringLiteral("Failed opening ") + path + QStringLiteral(": ") + opened.failure);
    // The reason alone does not say which file: a recent document or a search hit since
    // deleted, or one of several opened at once.
    m_toast->showToast(t(QStringLiteral("Could not open “") + fileName + QStringLiteral("”: ") + opened.failure,
                         QStringLiteral("“") + fileName + QStringLiteral("” açılamadı: ") + opened.failure),
                       true);
    co_return;
  }
  // The same file may have been opened by another request while this one read it.
  if (isUDF) {
    if (UDFDocumentTab *open = openTabOfFile(cleaned)) {
      co_await activateTab(open->id());
      co_return;
    }
  }
  const EditorSync leaving = co_await syncActiveDocumentFromEditor(shownPageTabID());
  const bool leftShownTab = leaving != EditorSync::failed;
  if (self == nullptr) {
    co_return;
  }
  const QString title = isUDF ? info.fileName() : info.completeBaseName() + QStringLiteral(".udf");
  const bool isSigned = document->isSigned();
  const bool wasRawXMLFallback = document->wasRawXMLFallback;
  auto *added = new UDFDocumentTab(QUuid::createUuid(), title, isUDF ? cleaned : QString(), std::move(*document),
                                   std::move(opened.signatureReport), opened.stats, !isUDF, this);
  if (!isUDF) {
    // Saved as UDF, an imported file goes beside the file it came from.
    added->setSourceFolder(info.absolutePath());
    added->setImportWarnings(info.fileName(), opened.warnings);
  }
  appendTab(added);
  if (leftShownTab) {
    setActiveTabID(added->id());
  }
  if (isSigned) {
    m_viewState->setSelectedInspectorTab(UDFInspectorTab::signature);
  }
  if (isUDF) {
    m_recentDocuments->record(cleaned, isSigned, opened.stats.wordCount);
  }
  m_logger->log(VelkLogLevel::info, QStringLiteral("document"),
                QStringLiteral("Opened %1 (signed=%2, words=%3)")
                    .arg(info.fileName(), isSigned ? QStringLiteral("true") : QStringLiteral("false"))
                    .arg(opened.stats.wordCount));
  if (!leftShownTab) {
    co_return; // the failure toast stays on screen
  }
  if (!isUDF && opened.warnings.empty()) {
    m_toast->showToast(UDFImportNotice::text(info.fileName(), opened.warnings, language()), false);
  } else if (!isUDF) {
    // What could not be carried over is told with the import and stays until the user closes
    // it: a long list takes a while to read, and the pointer may rest on it meanwhile. The
    // inspector tells it again for as long as the document is open.
    m_toast->showLastingWarning(UDFImportNotice::text(info.fileName(), opened.warnings, language()));
  } else if (wasRawXMLFallback) {
    m_toast->showToast(
        t(QStringLiteral("Opened legacy raw-XML UDF document"), QStringLiteral("Ham XML biçimli UDF belgesi açıldı")), false);
  }
}

QCoro::Task<void> UDFStudioViewModel::presentOpenPanel() {
  // Keys typed before the panel comes up are for the document chosen in it (or, cancelled, for
  // the one in front).
  const FrontChange changing(*this);
  UDFStudioPrompts::FilePanel panel;
  panel.title = t(QStringLiteral("Open UDF or Office Document"), QStringLiteral("UDF veya Ofis Belgesi Aç"));
  panel.nameFilters = {UDFFormatTable::importFilter()};
  panel.multipleFiles = true;
  QPointer<UDFStudioViewModel> self(this);
  const QStringList chosen = co_await m_panels->askOpenFiles(panel);
  if (self == nullptr) {
    co_return;
  }
  co_await openFiles(chosen);
}

QCoro::Task<void> UDFStudioViewModel::createNewBlankDocument() {
  const QString title = t(QStringLiteral("Untitled"), QStringLiteral("Adsız Belge")) + QLatin1Char(' ') +
                        QString::number(m_untitledCounter) + QStringLiteral(".udf");
  ++m_untitledCounter;
  const FrontChange changing(*this);
  QPointer<UDFStudioViewModel> self(this);
  const EditorSync leaving = co_await syncActiveDocumentFromEditor(shownPageTabID());
  if (self == nullptr) {
    co_return;
  }
  const bool leftShownTab = leaving != EditorSync::failed;
  UDFDocumentTab *added = addTab(title, {}, UDFTemplateLibrary::makeBlankA4(), false);
  if (leftShownTab) {
    setActiveTabID(added->id());
  }
  m_viewState->setSelectedInspectorTab(UDFInspectorTab::pageSetup);
}

QCoro::Task<void> UDFStudioViewModel::createFromTemplate(UDFDocumentTemplate documentTemplate) {
  const UDFDocument document = documentTemplate.build();
  const QString title = t(documentTemplate.titleEN, documentTemplate.titleTR) + QStringLiteral(".udf");
  const FrontChange changing(*this);
  QPointer<UDFStudioViewModel> self(this);
  const EditorSync leaving = co_await syncActiveDocumentFromEditor(shownPageTabID());
  if (self == nullptr) {
    co_return;
  }
  const bool leftShownTab = leaving != EditorSync::failed;
  UDFDocumentTab *added = addTab(title, {}, document, true);
  if (!leftShownTab) {
    co_return;
  }
  setActiveTabID(added->id());
  m_viewState->setSelectedInspectorTab(UDFInspectorTab::pageSetup);
  m_toast->showToast(t(QStringLiteral("Template loaded: ") + documentTemplate.titleEN,
                       QStringLiteral("Şablon açıldı: ") + documentTemplate.titleTR),
                     false);
}

QCoro::Task<void> UDFStudioViewModel::requestCloseActiveTab() {
  if (m_activeTabID) {
    co_await requestCloseTab(*m_activeTabID);
  }
}

QCoro::Task<void> UDFStudioViewModel::requestCloseTab(QUuid id) {
  if (tab(id) == nullptr || std::find(m_closing.begin(), m_closing.end(), id) != m_closing.end()) {
    co_return;
  }
  m_closing.push_back(id);
  // Closing the tab in front shows another: what is typed meanwhile is for that one (or, the
  // close cancelled, for this one still).
  std::optional<FrontChange> changing;
  if (m_activeTabID == id) {
    changing.emplace(*this);
  }
  QPointer<UDFStudioViewModel> self(this);
  co_await decideClosingTab(id);
  if (self != nullptr) {
    std::erase(m_closing, id);
  }
}

QCoro::Task<void> UDFStudioViewModel::decideClosingTab(QUuid id) {
  // A key typed just before the close may not have reached the page yet: the page answers for
  // it before the tab's dirty flag can be trusted.
  co_await hearShownPage(id);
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
  alert.buttons = {t(QStringLiteral("Save"), QStringLiteral("Kaydet")),
                   t(QStringLiteral("Don't Save"), QStringLiteral("Kaydetme")),
                   t(QStringLiteral("Cancel"), QStringLiteral("Vazgeç"))};
  const int answer = co_await m_panels->askAlert(alert);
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
