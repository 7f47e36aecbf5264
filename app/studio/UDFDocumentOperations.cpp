// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFDocumentOperations.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFFileFailureText.h"
#include "app/studio/UDFRecentDocuments.h"
#include "app/studio/UDFStructuralEdits.h"
#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioDocuments.h"
#include "app/studio/UDFStudioPanels.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewState.h"
#include "app/studio/UDFSuggestedFileName.h"
#include "app/studio/UDFTakenFuture.h"
#include "base/UDFFileAccess.h"
#include "core/analysis/UDFKVKKAnonymizer.h"
#include "core/backends/UDFBackEnds.h"
#include "core/convert/UDFFormatTable.h"
#include "core/format/UDFDocumentServiceError.h"
#include "core/format/UDFUncoveredTextNotice.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/sign/UDFDocumentSigner.h"
#include "core/sign/UDFSecret.h"
#include "core/sign/UDFSigningError.h"
#include "core/templates/UDFPlaceholderEngine.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <utility>

namespace {

constexpr qint64 kMaxPKCS12Bytes = 1024 * 1024;

QString titleWithoutExtension(const QString &name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot > 0 ? name.left(dot) : name;
}

QFuture<UDFDocumentOperations::ScanResult> importScanOnWorker(const QString &path, UDFScanImportMode mode) {
  return QtConcurrent::run([path, mode] { return UDFBackEnds::installed().scanImport(path, mode, {}); });
}

// Why a signing wrote no file. The signer's reason (a wrong pass phrase, a token's error) is told
// as it is; a signed archive that could not be written is told with the file's name, as a failed
// save is, for the user to choose another place.
struct SigningFailure {
  QString reason;
  bool whileWriting = false;
};

UDFResult<UDFSignedDocument, SigningFailure> signAndWrite(const UDFDocumentOperations::Signer &signer,
                                                          const std::shared_ptr<const UDFDocument> &document,
                                                          const QString &path) {
  auto signedDocument = signer(*document);
  if (!signedDocument) {
    return SigningFailure{signedDocument.error()};
  }
  if (auto failure = UDFFileAccess::writeAtomically(path, signedDocument.value().archiveData,
                                                    UDFFileAccess::MissingFolders::fail)) {
    return SigningFailure{*failure, true};
  }
  return std::move(signedDocument).value();
}

// A signing asked for a document that is not open: closed since its sheet came up, or none given.
UDFSigningOutcome notOpen(const UDFTargetDocument &document) {
  return UDFSigningOutcome::failed(document.tabID() ? document.closedText()
                                                    : UDFDocumentServiceError::missingContentXML().describe());
}

// What `read` makes of the pulled document, on a worker: nothing when the page could not be
// read, an empty result when no document is shown.
template <typename Result, typename Reader>
QCoro::Task<std::optional<Result>> readOnWorker(QCoro::Task<std::optional<std::shared_ptr<const UDFDocument>>> pulling,
                                                Reader read) {
  const std::optional<std::shared_ptr<const UDFDocument>> document = co_await std::move(pulling);
  if (!document) {
    co_return std::nullopt;
  }
  if (*document == nullptr) {
    co_return Result{};
  }
  UDFTakenFuture reading(QtConcurrent::run([read, shown = *document] { return read(*shown); }));
  Result result = co_await reading;
  co_return result;
}

}

UDFDocumentOperations::UDFDocumentOperations(const UDFStudioServices &services, UDFStructuralEdits &structuralEdits,
                                             UDFStudioPresenter &presenter, UDFStudioViewState &viewState,
                                             UDFRecentDocuments &recentDocuments)
    : m_services(services), m_structuralEdits(structuralEdits), m_presenter(presenter), m_viewState(viewState),
      m_recentDocuments(recentDocuments), m_scanRunner(importScanOnWorker),
      m_tokenScanner([] { return UDFDocumentSigner::inspectTokenEnvironment(); }), m_tokenLock(std::make_shared<QMutex>()) {}

UDFDocumentOperations::~UDFDocumentOperations() = default;

QFuture<UDFTokenEnvironmentReport> UDFDocumentOperations::scanTokenEnvironment() {
  if (m_tokenScan.isRunning()) {
    return m_tokenScan;
  }
  m_tokenScan = QtConcurrent::run([scanner = m_tokenScanner, lock = m_tokenLock] {
    const QMutexLocker held(lock.get());
    return scanner();
  });
  return m_tokenScan;
}

QCoro::Task<UDFSigningOutcome> UDFDocumentOperations::signDocumentWithKeychainIdentity(UDFTargetDocument document,
                                                                                       QString fingerprint, QString pin) {
  if (document.tab() == nullptr) {
    co_return notOpen(document);
  }
  QPointer<UDFDocumentOperations> self(this);
  if (m_tokenScan.isRunning()) {
    co_await QFuture<UDFTokenEnvironmentReport>(m_tokenScan);
    if (self == nullptr) {
      co_return UDFSigningOutcome::cancelled();
    }
  }
  // Logging in may wait on the card: on a worker, never beside a scan.
  auto resolving = QtConcurrent::run([fingerprint, pin = std::exchange(pin, QString()), lock = m_tokenLock] {
    const QMutexLocker held(lock.get());
    return UDFDocumentSigner::resolveIdentity(
        fingerprint, [&pin](const QString &) { return std::optional<UDFSecret>(UDFSecret::fromString(pin)); });
  });
  auto identity = co_await resolving;
  if (self == nullptr) {
    co_return UDFSigningOutcome::cancelled();
  }
  if (!identity) {
    // A refused PIN is told as such and never tried again here: each try counts on the card.
    co_return UDFSigningOutcome::failed(identity.error().describe());
  }
  auto shared = std::make_shared<UDFSigningIdentity>(std::move(identity).value());
  Signer signer = [shared, lock = m_tokenLock](const UDFDocument &document) mutable -> UDFResult<UDFSignedDocument, QString> {
    const QMutexLocker held(lock.get());
    auto signedDocument = UDFDocumentSigner::signDocument(document, *shared, {});
    // The token's session ends here, still under the lock.
    shared.reset();
    if (!signedDocument) {
      return describeError(signedDocument.error());
    }
    return std::move(signedDocument).value();
  };
  const UDFSigningOutcome outcome = co_await signDocument(std::move(document), std::move(signer));
  co_return outcome;
}

QCoro::Task<UDFSigningOutcome> UDFDocumentOperations::signDocumentWithPKCS12(UDFTargetDocument document, QString path,
                                                                             QString password) {
  if (document.tab() == nullptr) {
    co_return notOpen(document);
  }
  const auto bytes = UDFFileAccess::readAll(path, kMaxPKCS12Bytes);
  if (!bytes) {
    co_return UDFSigningOutcome::failed(bytes.error());
  }
  const QByteArray pkcs12 = bytes.value();
  Signer signer = [pkcs12, password](const UDFDocument &document) -> UDFResult<UDFSignedDocument, QString> {
    auto signedDocument = UDFDocumentSigner::signDocument(document, pkcs12, password);
    if (!signedDocument) {
      return describeError(signedDocument.error());
    }
    return std::move(signedDocument).value();
  };
  const UDFSigningOutcome outcome = co_await signDocument(std::move(document), std::move(signer));
  co_return outcome;
}

QCoro::Task<UDFSigningOutcome> UDFDocumentOperations::signDocument(UDFTargetDocument document, Signer signer) {
  // The sheet this signing was started from; another showing of it must stay open.
  const UDFStudioPresentation presentation = m_presenter.presentation();
  QPointer<UDFDocumentTab> signing = document.tab();
  if (signing == nullptr) {
    co_return notOpen(document);
  }
  QPointer<UDFDocumentOperations> self(this);
  // The sign sheet tells the failure itself.
  const UDFStudioDocuments::EditorSync sync = co_await m_services.documents.syncActiveDocumentFromEditor(
      signing->id(), UDFStudioDocuments::SyncFailureReport::caller);
  if (self == nullptr) {
    co_return UDFSigningOutcome::cancelled();
  }
  if (document.tab() == nullptr) {
    co_return notOpen(document);
  }
  if (sync == UDFStudioDocuments::EditorSync::failed) {
    co_return UDFSigningOutcome::failed(m_services.documents.unreadablePageText());
  }
  UDFStudioPrompts::FilePanel panel;
  panel.title = m_services.texts.t(QStringLiteral("Save Electronically Signed UYAP .udf"),
                                   QStringLiteral("Elektronik İmzalı UYAP .udf Kaydet"));
  panel.proposedName = UDFSuggestedFileName::fromTitle(titleWithoutExtension(signing->title()) + QStringLiteral("-imzali.udf"));
  panel.nameFilters = {QStringLiteral("UYAP UDF (*.udf)")};
  // The signed copy goes beside its document, whichever one is on screen now.
  const std::optional<QString> chosen = co_await m_services.panels.askSaveFile(panel, signing->folder());
  if (!chosen || chosen->isEmpty() || self == nullptr) {
    co_return UDFSigningOutcome::cancelled();
  }
  if (document.tab() == nullptr) {
    co_return notOpen(document);
  }
  // The signer may wait on a smart card and the signed archive is written with it: both on a
  // worker, with the document as it is now.
  const int revision = signing->loadRevision();
  // The signed file is written anew: the text no paragraph of the file held is not in it.
  const std::optional<UDFUncoveredTextNotice> uncovered = UDFUncoveredTextNotice::of(signing->document());
  QFuture<UDFResult<UDFSignedDocument, SigningFailure>> signingOnWorker = QtConcurrent::run(signAndWrite, std::move(signer),
                                                                                            signing->sharedDocument(), *chosen);
  UDFTakenFuture taking(std::move(signingOnWorker));
  auto result = co_await taking;
  if (self == nullptr) {
    co_return UDFSigningOutcome::cancelled();
  }
  if (!result) {
    const SigningFailure &failure = result.error();
    co_return UDFSigningOutcome::failed(
        failure.whileWriting ? UDFFileFailureText::saving(*chosen, failure.reason, m_services.texts.language()) : failure.reason);
  }
  // The signed file is written; a tab closed or reloaded meanwhile is not replaced by it.
  if (signing == nullptr || m_services.documents.tab(signing->id()) != signing || signing->loadRevision() != revision) {
    co_return UDFSigningOutcome::cancelled();
  }
  const QString fileName = QFileInfo(*chosen).fileName();
  signing->setDocument(std::move(result.value().signedDocument));
  signing->setFilePath(*chosen);
  signing->setTitle(fileName);
  signing->setDirty(false);
  signing->setSignatureReport(result.value().report);
  signing->raiseLoadRevision();
  m_viewState.setSelectedInspectorTab(UDFInspectorTab::signature);
  m_viewState.setShowInspector(true);
  m_recentDocuments.record(*chosen, signing->document());
  const QString summary = m_services.texts.t(
      QStringLiteral("✓ Signed & verified: ") + fileName + QStringLiteral(" (sign.sgn attached)"),
      QStringLiteral("✓ Elektronik imzalandı ve doğrulandı: ") + fileName + QStringLiteral(" (sign.sgn eklendi)"));
  m_services.activity.setLastCompleted(summary, *chosen);
  if (uncovered) {
    m_services.toast.showToast(
        summary + QStringLiteral(". ") + m_services.texts.t(uncovered->describeEN(), uncovered->describeTR()), true);
  } else {
    m_services.toast.showToast(summary, false);
  }
  if (presentation.shows(UDFStudioPresentation::Sheet::sign)) {
    m_presenter.dismissPresentation(presentation.generation);
  }
  co_return UDFSigningOutcome::signedDocument();
}

QCoro::Task<std::optional<std::shared_ptr<const UDFDocument>>> UDFDocumentOperations::pulledDocument(UDFTargetDocument document) {
  if (!document.tabID()) {
    co_return std::shared_ptr<const UDFDocument>();
  }
  QPointer<UDFDocumentOperations> self(this);
  const UDFStudioDocuments::EditorSync sync = co_await m_services.documents.syncActiveDocumentFromEditor(*document.tabID());
  if (self == nullptr || sync == UDFStudioDocuments::EditorSync::failed) {
    co_return std::nullopt;
  }
  const UDFDocumentTab *read = document.tab();
  if (read == nullptr) {
    tellClosed(document);
    co_return std::nullopt;
  }
  co_return read->sharedDocument();
}

void UDFDocumentOperations::tellClosed(const UDFTargetDocument &document) {
  m_services.toast.showToast(document.closedText(), true);
}

QCoro::Task<std::optional<std::vector<UDFKVKKFinding>>> UDFDocumentOperations::scanPersonalData(UDFTargetDocument document) {
  // The scan reads every run of the document: a long one would hold the window.
  return readOnWorker<std::vector<UDFKVKKFinding>>(pulledDocument(std::move(document)),
                                                   [](const UDFDocument &read) { return UDFKVKKAnonymizer::scan(read); });
}

QCoro::Task<std::optional<std::vector<UDFPlaceholderField>>> UDFDocumentOperations::findPlaceholders(UDFTargetDocument document) {
  return readOnWorker<std::vector<UDFPlaceholderField>>(pulledDocument(std::move(document)), [](const UDFDocument &read) {
    return UDFPlaceholderEngine::detectPlaceholders(read);
  });
}

QCoro::Task<void> UDFDocumentOperations::applyKVKKAnonymization(UDFTargetDocument source, std::vector<UDFKVKKFinding> findings,
                                                                std::optional<QSet<QString>> selectedIDs) {
  if (!source.tabID()) {
    co_return;
  }
  QPointer<UDFDocumentOperations> self(this);
  // The copy is made of what the page shows, typing since the last pull included.
  const UDFStudioDocuments::EditorSync pulled = co_await m_services.documents.syncActiveDocumentFromEditor(*source.tabID());
  if (pulled == UDFStudioDocuments::EditorSync::failed || self == nullptr) {
    co_return;
  }
  const UDFDocumentTab *masked = source.tab();
  if (masked == nullptr) {
    tellClosed(source);
    co_return;
  }
  // Masking reads every run of the document: on a worker, from the document as it is now.
  QFuture<UDFKVKKAnonymization> masking = QtConcurrent::run(
      [document = masked->sharedDocument(), findings = std::move(findings), selectedIDs = std::move(selectedIDs)] {
        return UDFKVKKAnonymizer::anonymize(*document, findings, selectedIDs);
      });
  UDFTakenFuture taking(std::move(masking));
  UDFKVKKAnonymization copy = co_await taking;
  if (self == nullptr) {
    co_return;
  }
  // The copy belongs beside its source: nothing opens when that was closed meanwhile.
  if (source.tab() == nullptr) {
    tellClosed(source);
    co_return;
  }
  const QString title = titleWithoutExtension(source.title()) + QStringLiteral("-kvkk.udf");
  const int replacements = copy.replacementsApplied;
  QStringList leftOut;
  for (const UDFKVKKLeftOutEntry &entry : copy.leftOut) {
    leftOut.append(entry.name);
  }
  const bool shown = co_await m_services.documents.addDocumentTab(title, std::move(copy.document), source.folder());
  if (self == nullptr) {
    co_return;
  }
  const QString count = QString::number(replacements);
  QString summary = m_services.texts.t(
      QStringLiteral("✓ KVKK anonymized copy created (") + count + QStringLiteral(" replacement(s))"),
      QStringLiteral("✓ KVKK anonimleştirilmiş kopya oluşturuldu (") + count + QStringLiteral(" alan gizlendi)"));
  if (!leftOut.isEmpty()) {
    const QString names = leftOut.join(QStringLiteral(", "));
    summary += m_services.texts.t(QStringLiteral("; left out: ") + names, QStringLiteral("; alınmayanlar: ") + names);
  }
  m_services.activity.setLastCompleted(summary, {});
  if (shown) {
    m_services.toast.showToast(summary, false);
  }
}

QCoro::Task<void> UDFDocumentOperations::applyPlaceholderFill(UDFTargetDocument document, QMap<QString, QString> values) {
  if (!document.tabID()) {
    co_return;
  }
  // The document's name tells what the fill leaves undone.
  const QString title = document.title();
  // The tokens the fill could not place, as the last round on the worker found them.
  auto unplaced = std::make_shared<QStringList>();
  // The fill replaces the page with the model: the change pulls what was typed first.
  UDFStructuralEdits::ModelChanger fill = [values, unplaced](const UDFDocument &document) {
    UDFPlaceholderFill filled = UDFPlaceholderEngine::fill(document, values);
    *unplaced = filled.unplaced;
    return UDFStructuralEdits::ModelChange{std::move(filled.document), filled.replacedCount, {}};
  };
  QPointer<UDFDocumentOperations> self(this);
  const std::optional<int> replaced = co_await m_structuralEdits.runModelChange(std::move(fill), *document.tabID());
  if (self == nullptr) {
    co_return;
  }
  if (!replaced) {
    if (document.tab() == nullptr) {
      tellClosed(document);
    }
    co_return;
  }
  // The sheet has closed: a fill left partly undone must not pass for done, neither in a toast
  // that goes nor under an earlier success that stays in the strip, which names the document as
  // it may stay while another one is shown.
  const auto tellPartial = [this, &title](const QString &en, const QString &tr) {
    const QString warning = m_services.texts.t(en, tr);
    m_services.activity.setLastCompleted(title + QStringLiteral(": ") + warning, {}, UDFStudioActivity::Outcome::partial);
    m_services.toast.showToast(warning, true);
  };
  const QString count = QString::number(*replaced);
  if (!unplaced->isEmpty()) {
    const QString tokens = unplaced->join(QStringLiteral(", "));
    tellPartial(
        QStringLiteral("Filled ") + count + QStringLiteral(" template placeholder(s), but could not place ") + tokens +
            QStringLiteral(": their text is split by a tab or a field. Retype them in one piece and fill again."),
        count + QStringLiteral(" şablon alanı uygulandı, ancak şunlar yerleştirilemedi: ") + tokens +
            QStringLiteral(". Metinleri bir sekme ya da alanla bölünmüş; tek parça olarak yeniden yazıp tekrar doldurun."));
    co_return;
  }
  if (*replaced < 1) {
    // Values were given for fields that are gone from the document (retyped since the wizard
    // read it): nothing changed, which must not pass for done.
    if (std::any_of(values.cbegin(), values.cend(), [](const QString &value) { return !value.trimmed().isEmpty(); })) {
      tellPartial(QStringLiteral("No placeholder was replaced: the fields are no longer in the document."),
                  QStringLiteral("Hiçbir yer tutucu değiştirilmedi: alanlar artık belgede yok."));
    }
    co_return;
  }
  QString summary = m_services.texts.t(QStringLiteral("✓ Filled ") + count + QStringLiteral(" template placeholder(s)"),
                                       QStringLiteral("✓ ") + count + QStringLiteral(" şablon alanı belgeye uygulandı"));
  if (m_services.documents.activeTabID() != document.tabID()) {
    // Another document is in front: "the document" would read as that one.
    const QString quoted = QStringLiteral("“") + title + QStringLiteral("”");
    summary = m_services.texts.t(QStringLiteral("✓ Filled ") + count + QStringLiteral(" template placeholder(s) in ") + quoted,
                                 QStringLiteral("✓ ") + count + QStringLiteral(" şablon alanı ") + quoted +
                                     QStringLiteral(" belgesine uygulandı"));
  }
  m_services.activity.setLastCompleted(summary, {});
  m_services.toast.showToast(summary, false);
}

QCoro::Task<void> UDFDocumentOperations::copyContentXML(QUuid tabID) {
  QPointer<UDFDocumentTab> copying = m_services.documents.tab(tabID);
  if (copying == nullptr) {
    co_return;
  }
  QPointer<UDFDocumentOperations> self(this);
  const UDFStudioDocuments::EditorSync sync = co_await m_services.documents.syncActiveDocumentFromEditor(tabID);
  if (sync == UDFStudioDocuments::EditorSync::failed || self == nullptr || copying == nullptr) {
    co_return;
  }
  QString xml;
  if (const QString *serialised = copying->serialisedContentXML()) {
    xml = *serialised;
  } else {
    // The worker shares the tab's document: a copy here would hold the window on a long file.
    QFuture<QString> serialising = QtConcurrent::run(
        [document = copying->sharedDocument()] { return UDFXMLSerializer::serialize(*document); });
    xml = co_await serialising;
    if (self == nullptr) {
      co_return;
    }
  }
  QGuiApplication::clipboard()->clear();
  QGuiApplication::clipboard()->setText(xml);
  m_services.toast.showToast(
      m_services.texts.t(QStringLiteral("content.xml copied"), QStringLiteral("content.xml panoya kopyalandı")), false);
}

QCoro::Task<void> UDFDocumentOperations::presentImportScanPanel(UDFScanImportMode mode) {
  const bool ocr = mode == UDFScanImportMode::ocrEditableText;
  UDFStudioPrompts::FilePanel panel;
  panel.title = ocr ? m_services.texts.t(QStringLiteral("Import Scanned TIF/PDF via Offline OCR → UDF"),
                                         QStringLiteral("Taranmış TIF/PDF'i Çevrimdışı OCR ile UDF'e Aktar"))
                    : m_services.texts.t(QStringLiteral("Embed Scanned TIF/PDF Pages into UDF"),
                                         QStringLiteral("Taranmış TIF/PDF Sayfalarını UDF'e Göm"));
  panel.nameFilters = {UDFFormatTable::scanFilter()};
  QPointer<UDFDocumentOperations> self(this);
  const QStringList chosen = co_await m_services.panels.askOpenFiles(panel);
  if (chosen.isEmpty() || self == nullptr) {
    co_return;
  }
  co_await importScan(chosen.first(), mode);
}

QCoro::Task<void> UDFDocumentOperations::importScan(QString path, UDFScanImportMode mode) {
  const QString name = QFileInfo(path).fileName();
  m_services.activity.beginScan(
      mode == UDFScanImportMode::ocrEditableText
          ? m_services.texts.t(QStringLiteral("Running offline Turkish Vision OCR on ") + name + QStringLiteral("…"),
                               name + QStringLiteral(" için çevrimdışı Türkçe Vision OCR çalışıyor…"))
          : m_services.texts.t(QStringLiteral("Embedding scanned pages from ") + name + QStringLiteral("…"),
                               name + QStringLiteral(" sayfaları UDF içine gömülüyor…")));
  QPointer<UDFDocumentOperations> self(this);
  const ScanResult result = co_await m_scanRunner(path, mode);
  if (self == nullptr) {
    co_return;
  }
  m_services.activity.endScan();
  if (!result) {
    m_services.toast.showToast(UDFFileFailureText::importingScan(path, result.error(), m_services.texts.language()), true);
    co_return;
  }
  const UDFDocument &document = result.value();
  const UDFDocumentStats stats = document.stats();
  const bool shown = co_await m_services.documents.addDocumentTab(titleWithoutExtension(name) + QStringLiteral(".udf"), document,
                                                                  QFileInfo(path).absolutePath());
  if (self == nullptr) {
    co_return;
  }
  const QString summary = m_services.texts.t(QStringLiteral("✓ Imported ") + name + QStringLiteral(" → ") +
                                                 QString::number(stats.estimatedPageCount) + QStringLiteral(" page(s)"),
                                             QStringLiteral("✓ ") + name + QStringLiteral(" UDF olarak aktarıldı (") +
                                                 QString::number(stats.wordCount) + QStringLiteral(" kelime, ") +
                                                 QString::number(stats.imageCount) + QStringLiteral(" görsel)"));
  m_services.activity.setLastCompleted(summary, {});
  if (shown) {
    m_services.toast.showToast(summary, false);
  }
}
