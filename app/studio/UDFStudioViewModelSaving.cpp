// SPDX-License-Identifier: LicenseRef-Proprietary
// Saving as UYAP UDF.
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFEditorBridge.h"
#include "app/studio/UDFFileFailureText.h"
#include "app/studio/UDFRecentDocuments.h"
#include "app/studio/UDFSavedSignatureNotice.h"
#include "app/studio/UDFStudioPanels.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFSuggestedFileName.h"

#include "app/studio/UDFTakenFuture.h"
#include "core/backends/UDFBackEnds.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFDocumentServiceError.h"
#include "core/format/UDFUncoveredTextNotice.h"
#include "kit/foundation/VelkAppLogger.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <cerrno>
#include <variant>

namespace {

const QString udfFilter = QStringLiteral("UYAP UDF (*.udf)");

QString proposedSaveName(const UDFDocumentTab &tab) {
  QString name = UDFSuggestedFileName::fromTitle(tab.title());
  if (!name.endsWith(QStringLiteral(".udf"))) {
    name += QStringLiteral(".udf");
  }
  if (tab.document().isSigned()) {
    name.replace(QStringLiteral(".udf"), QStringLiteral("-duzenlenmis.udf"));
  }
  return name;
}

// A document written on a worker, as it was saved, with what the tab and the recent list need.
struct SavedDocument {
  UDFDocument document;
  UDFSignatureReport signatureReport;
  UDFDocumentStats stats;
  // The file's text that the save could not keep.
  std::optional<UDFUncoveredTextNotice> uncovered;
};
// A document written on a worker, or why it could not be.
using Saved = UDFResult<SavedDocument, QString>;

// Why a save failed, without the service's opening "Dosya kaydedilemedi: ": the toast says that
// itself, naming the file.
QString saveFailureReason(const UDFDocumentSaveError &error) {
  const auto *service = std::get_if<UDFDocumentServiceError>(&error);
  if (service != nullptr && service->code == UDFDocumentServiceError::Code::fileWriteFailed) {
    return service->detail;
  }
  return describeError(error);
}

// The page's content after the pull is the content the tab had before it.
bool sameContent(const UDFDocument &before, const UDFDocument &after) {
  return before.blocks == after.blocks && before.header == after.header && before.footer == after.footer;
}

// What a save writes where.
struct SaveOrder {
  std::shared_ptr<const UDFDocument> document;
  QString path;
  // The content.xml the tab holds serialised already, if any.
  std::optional<QString> serialised;
  // The file the document has not changed since it was read from or saved to: Save As copies it.
  std::optional<QString> unchangedFrom;
};

UDFResult<UDFDocument, UDFDocumentSaveError> write(const SaveOrder &order) {
  if (order.unchangedFrom) {
    return UDFDocumentService::saveUnchanged(*order.document, *order.unchangedFrom, order.path);
  }
  return order.serialised ? UDFDocumentService::save(*order.document, order.path, *order.serialised)
                          : UDFDocumentService::save(*order.document, order.path);
}

Saved saveOnWorker(const SaveOrder &order) {
  // A name typed with a slash in the panel names a folder that may not be there: the save makes
  // no folder the user did not choose.
  if (!QFileInfo(QFileInfo(order.path).absolutePath()).isDir()) {
    return qt_error_string(ENOENT);
  }
  auto saved = write(order);
  if (!saved) {
    return saveFailureReason(saved.error());
  }
  // A copy of the file as it is keeps the text no element covers.
  std::optional<UDFUncoveredTextNotice> uncovered = order.unchangedFrom ? std::nullopt
                                                                        : UDFUncoveredTextNotice::of(*order.document);
  SavedDocument result{std::move(saved).value(), {}, {}, std::move(uncovered)};
  result.signatureReport = UDFBackEnds::installed().signatureCheck(result.document);
  result.stats = result.document.stats();
  return result;
}
}

QCoro::Task<bool> UDFStudioViewModel::saveActiveDocument(bool forceSaveAs) {
  if (!m_activeTabID) {
    co_return false;
  }
  const bool saved = co_await saveTab(*m_activeTabID, forceSaveAs);
  co_return saved;
}

QCoro::Task<bool> UDFStudioViewModel::saveTab(QUuid id, bool forceSaveAs) {
  QPointer<UDFDocumentTab> saving = tab(id);
  if (saving == nullptr) {
    co_return false;
  }
  // What the page reports typed after this pull is not in the file written below.
  const quint64 editsBeforePull = saving->pageEdits();
  const std::shared_ptr<const UDFDocument> beforePull = saving->sharedDocument();
  const EditorSync sync = co_await syncActiveDocumentFromEditor(id);
  if (sync == EditorSync::failed) {
    co_return false;
  }
  if (saving == nullptr) {
    co_return false;
  }
  // With nothing changed since it was opened, signed or saved, the file already holds what the
  // tab shows: writing it again would only take off a signature, rewrite content.xml in our own
  // form and change the file's date, so it is left as it is, and Save As copies it as it is.
  const bool unchanged = !saving->filePath().isEmpty() && !saving->isDirty() && saving->pageEdits() == editsBeforePull &&
                         sameContent(*beforePull, saving->document());
  if (!forceSaveAs && unchanged) {
    const QString fileName = QFileInfo(saving->filePath()).fileName();
    m_logger->log(VelkLogLevel::info, QStringLiteral("document"), QStringLiteral("Nothing to save in ") + saving->filePath());
    m_toast->showToast(
        saving->document().isSigned()
            ? t(QStringLiteral("Nothing to save: ") + fileName + QStringLiteral(" is unchanged and keeps its signature."),
                QStringLiteral("Kaydedilecek değişiklik yok: ") + fileName + QStringLiteral(" değişmedi, imzası korunuyor."))
            : t(QStringLiteral("Nothing to save: ") + fileName + QStringLiteral(" is unchanged."),
                QStringLiteral("Kaydedilecek değişiklik yok: ") + fileName + QStringLiteral(" değişmedi.")),
        false);
    co_return true;
  }
  std::optional<QString> target;
  if (!forceSaveAs && !saving->filePath().isEmpty()) {
    target = saving->filePath();
    if (saving->document().isSigned() && m_settings.confirmBeforeSavingSignedUDF) {
      UDFStudioPrompts::Alert alert;
      alert.style = UDFStudioPrompts::AlertStyle::informational;
      alert.message = t(QStringLiteral("This document is electronically signed (sign.sgn)."),
                        QStringLiteral("Bu belge elektronik imzalıdır (sign.sgn)."));
      alert.informativeText = t(
          QStringLiteral("Overwriting the file will remove the existing UYAP digital signature because content.xml has "
                         "changed. Saving as a new copy keeps the original signed evidence intact."),
          QStringLiteral("Üzerine kaydetmek mevcut UYAP e-imzasını geçersiz kılacaktır. Orijinal imzalı evrakı korumak "
                         "için 'Farklı Kaydet' ile yeni bir kopya oluşturmanız önerilir."));
      alert.buttons = {t(QStringLiteral("Save As New Copy (Recommended)"), QStringLiteral("Yeni Kopya Olarak Kaydet (Önerilen)")),
                       t(QStringLiteral("Overwrite Unsigned"), QStringLiteral("İmzasız Üzerine Yaz")),
                       t(QStringLiteral("Cancel"), QStringLiteral("Vazgeç"))};
      const int answer = co_await m_panels->askAlert(alert);
      if (answer == 0) {
        target.reset();
      } else if (answer != 1) {
        co_return false;
      }
    }
  }
  if (saving == nullptr) {
    co_return false;
  }
  if (!target) {
    const QString proposed = proposedSaveName(*saving);
    target = co_await chooseSaveTarget(proposed, saving->folder());
    if (!target || saving == nullptr) {
      co_return false;
    }
  }
  // The snapshot just applied wrote content.xml already; the file gets those very bytes.
  const QString *serialised = saving->serialisedContentXML();
  const int revision = saving->loadRevision();
  const QString sourcePath = saving->filePath();
  const bool wasSigned = saving->document().isSigned();
  QPointer<UDFStudioViewModel> self(this);
  SaveOrder order{saving->sharedDocument(), *target, serialised != nullptr ? std::optional<QString>(*serialised) : std::nullopt,
                  unchanged ? std::optional<QString>(sourcePath) : std::nullopt};
  QFuture<Saved> writing = QtConcurrent::run(saveOnWorker, std::move(order));
  UDFTakenFuture taking(std::move(writing));
  Saved saved = co_await taking;
  if (self == nullptr) {
    co_return false;
  }
  if (!saved) {
    m_logger->log(VelkLogLevel::error, QStringLiteral("document"),
                  QStringLiteral("Save failed: ") + *target + QStringLiteral(": ") + saved.error());
    m_toast->showToast(UDFFileFailureText::saving(*target, saved.error(), language()), true);
    co_return false;
  }
  // The file is written either way; a tab closed or reloaded meanwhile keeps what it has now.
  if (saving == nullptr || tab(id) != saving || saving->loadRevision() != revision) {
    co_return false;
  }
  const QString fileName = QFileInfo(*target).fileName();
  const bool isSigned = saved->document.isSigned();
  saving->setDocument(std::move(saved->document));
  saving->setFilePath(*target);
  saving->setTitle(fileName);
  saving->setDirty(saving->pageEdits() != editsBeforePull);
  saving->setSignatureReport(saved->signatureReport);
  m_recentDocuments->record(*target, isSigned, saved->stats.wordCount);
  // Before the save is told of: a quit that follows it must find the tab as the page left it.
  co_await tellPageSaved(UDFEditorPageIdentity{id, revision});
  if (self == nullptr) {
    co_return true;
  }
  m_logger->log(VelkLogLevel::info, QStringLiteral("document"), QStringLiteral("Saved UDF to ") + *target);
  const bool overwrote = !sourcePath.isEmpty() &&
                         UDFRecentDocuments::cleanAbsolutePath(*target) == UDFRecentDocuments::cleanAbsolutePath(sourcePath);
  const UDFSavedSignatureNotice::Outcome signature = UDFSavedSignatureNotice::of(wasSigned, isSigned, overwrote);
  if (UDFSavedSignatureNotice::warns(signature)) {
    m_logger->log(VelkLogLevel::warn, QStringLiteral("document"), QStringLiteral("Saved without its signature: ") + *target);
  }
  QString told = UDFSavedSignatureNotice::text(fileName, signature, language());
  if (const std::optional<UDFUncoveredTextNotice> &uncovered = saved->uncovered) {
    m_logger->log(VelkLogLevel::warn, QStringLiteral("document"),
                  QStringLiteral("Text in no paragraph not saved to ") + *target + QStringLiteral(": ") +
                      QString::number(uncovered->characterCount) + QStringLiteral(" characters"));
    told = UDFSavedSignatureNotice::followedBy(told, t(uncovered->describeEN(), uncovered->describeTR()));
  }
  m_toast->showToast(told, saved->uncovered.has_value() || UDFSavedSignatureNotice::warns(signature));
  co_return true;
}

QCoro::Task<void> UDFStudioViewModel::tellPageSaved(UDFEditorPageIdentity page) {
  QPointer<UDFEditorBridge> bridge = m_bridge.data();
  if (bridge == nullptr || bridge->readyPage() != page) {
    co_return;
  }
  // The content the pull read is now the saved content, for the page's undo to come back to,
  // unless the page changed since, which only the page can tell. A report that came while the
  // file was written may tell of typing the pull held (it waited for a pause in the typing, or was
  // on its way): the page's answer after it has taken the save in says whether edits are unsaved.
  bridge->execute(UDFEditorCommand::plain(UDFEditorCommand::Kind::markSaved));
  QPointer<UDFStudioViewModel> self(this);
  QFuture<std::optional<UDFEditorContentState>> asking = bridge->captureContentState();
  const std::optional<UDFEditorContentState> state = co_await std::move(asking);
  UDFDocumentTab *savedTab = self != nullptr ? tab(page.tabID) : nullptr;
  if (savedTab == nullptr || savedTab->loadRevision() != page.loadRevision || !state) {
    co_return;
  }
  if (state->edited) {
    handleEditorContentHeard(page, *state);
  } else {
    savedTab->setDirty(false);
  }
}

QCoro::Task<std::optional<QString>> UDFStudioViewModel::chooseSaveTarget(QString proposedName, QString documentFolder) {
  UDFStudioPrompts::FilePanel panel;
  panel.title = t(QStringLiteral("Save UYAP UDF Document"), QStringLiteral("UYAP UDF Belgesini Kaydet"));
  panel.proposedName = proposedName;
  panel.nameFilters = {udfFilter};
  std::optional<QString> chosen = co_await m_panels->askSaveFile(panel, documentFolder);
  if (!chosen || chosen->isEmpty()) {
    co_return std::nullopt;
  }
  if (QFileInfo(*chosen).suffix().toLower() == QStringLiteral("udf")) {
    co_return chosen;
  }
  // The panel asked about the name as typed; the name written is another one.
  const QString extended = *chosen + QStringLiteral(".udf");
  if (QFileInfo::exists(extended)) {
    const bool replace = co_await confirmReplacing(extended);
    if (!replace) {
      co_return std::nullopt;
    }
  }
  co_return extended;
}

QCoro::Task<bool> UDFStudioViewModel::confirmReplacing(QString path) {
  const QString quoted = QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"');
  UDFStudioPrompts::Alert alert;
  alert.message = t(quoted + QStringLiteral(" already exists. Do you want to replace it?"),
                    quoted + QStringLiteral(" zaten var. Değiştirmek istiyor musunuz?"));
  alert.informativeText = t(QStringLiteral("Replacing it overwrites its current contents."),
                            QStringLiteral("Değiştirirseniz mevcut içeriğinin üzerine yazılır."));
  alert.buttons = {t(QStringLiteral("Replace"), QStringLiteral("Değiştir")),
                   t(QStringLiteral("Cancel"), QStringLiteral("Vazgeç"))};
  const int answer = co_await m_panels->askAlert(alert);
  co_return answer == 0;
}

QCoro::Task<bool> UDFStudioViewModel::saveAllDirtyTabs() {
  std::vector<QUuid> dirty;
  for (UDFDocumentTab *open : m_tabs) {
    if (open->isDirty()) {
      dirty.push_back(open->id());
    }
  }
  for (const QUuid &id : dirty) {
    if (tab(id) == nullptr) {
      continue;
    }
    const bool activated = co_await activateTab(id);
    if (!activated) {
      co_return false;
    }
    const bool saved = co_await saveTab(id, false);
    if (!saved) {
      co_return false;
    }
  }
  co_return true;
}
