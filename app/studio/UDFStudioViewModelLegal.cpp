// SPDX-License-Identifier: LicenseRef-Proprietary
// Signing, the KVKK copy, placeholder fill, scan import, desktop registration, language and
// preferences.
#include "app/studio/UDFDesktopRegistration.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFSuggestedFileName.h"

#include "core/analysis/UDFKVKKAnonymizer.h"
#include "core/common/UDFFileAccess.h"
#include "app/studio/UDFTakenFuture.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFDocumentServiceError.h"
#include "core/sign/UDFDocumentSigner.h"
#include "core/sign/UDFSecret.h"
#include "core/sign/UDFSigningError.h"
#include "core/templates/UDFPlaceholderEngine.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include <qcoro/qcorofuture.h>

#include <utility>

namespace {

// Runs the studio's longer document jobs as coroutines: signing, masked copies, placeholder
// filling and scan import, with small setters for language and settings at the end. Both signing
// entry points wrap their key in a Signer and hand it to signActiveDocument, which pulls the page,
// asks for a path and signs on a worker. Token scans, logins and token signatures take turns
// through m_tokenLock. Masking and scan import put their result in a new tab, whereas signing and
// filling work on the active one.
constexpr qint64 kMaxPKCS12Bytes = 1024 * 1024;

// Cuts at the last dot, but only when something stands before it: "a.b.udf" gives "a.b", while
// ".udf" and "udf" come back whole.
QString withoutExtension(const QString &name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot > 0 ? name.left(dot) : name;
}

// Worker half of signActiveDocument. A failed signer returns before anything is written, and a
// failed write returns its reason in place of the signed document, so a result with a value means
// the archive is on disk. The shared pointer keeps the document alive for as long as the worker
// reads it.
UDFResult<UDFSignedDocument, QString> signAndWrite(const UDFStudioViewModel::Signer &signer,
                                                   const std::shared_ptr<const UDFDocument> &document, const QString &path) {
  auto signedDocument = signer(*document);
  if (!signedDocument) {
    return signedDocument;
  }
  if (auto failure = UDFFileAccess::writeAtomically(path, signedDocument.value().archiveData,
                                                    UDFFileAccess::MissingFolders::fail)) {
    return *failure;
  }
  return signedDocument;
}
}

// A call made while a scan is running gets that scan's future, so several callers share one run;
// once it has finished, the next call starts a new scan.
QFuture<UDFTokenEnvironmentReport> UDFStudioViewModel::scanTokenEnvironment() {
  if (m_tokenScan.isRunning()) {
    return m_tokenScan;
  }
  // The lambda copies the scanner and the shared lock instead of capturing this: the view model
  // may be destroyed before the worker is done.
  m_tokenScan = QtConcurrent::run([scanner = m_tokenScanner, lock = m_tokenLock] {
    const QMutexLocker held(lock.get());
    return scanner();
  });
  return m_tokenScan;
}

// Logs in on the token first and signs afterwards, so a login error is told before any save panel
// appears. The identity then travels inside the Signer to the worker that signActiveDocument
// starts.
QCoro::Task<UDFSigningOutcome> UDFStudioViewModel::signActiveDocumentWithKeychainIdentity(QString fingerprint, QString pin) {
  if (activeTab() == nullptr) {
    co_return UDFSigningOutcome::failed(UDFDocumentServiceError::missingContentXML().describe());
  }
  // The view model can be destroyed while the coroutine is suspended. The login waits below are
  // followed by a test of self before a member is used again.
  QPointer<UDFStudioViewModel> self(this);
  if (m_tokenScan.isRunning()) {
    // Waits on a copy of the future, since the member m_tokenScan would go away with the view
    // model.
    co_await QFuture<UDFTokenEnvironmentReport>(m_tokenScan);
    if (self == nullptr) {
      co_return UDFSigningOutcome::cancelled();
    }
  }
  // Logging in may wait on the card: on a worker, never beside a scan.
  auto resolving = QtConcurrent::run([fingerprint, pin = std::exchange(pin, QString()), lock = m_tokenLock] {
    const QMutexLocker held(lock.get());
    // The callback answers with the PIN held by this lambda. The exchange left the coroutine's own
    // pin empty, so its frame does not carry it through the save panel and the signing that
    // follow.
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
    // The login released the lock when its worker ended, and a scan may have started while the
    // save panel was open. The lock is therefore taken again, on the signing worker.
    const QMutexLocker held(lock.get());
    auto signedDocument = UDFDocumentSigner::signDocument(document, *shared, {});
    // The token's session ends here, still under the lock.
    shared.reset();
    if (!signedDocument) {
      // signAndWrite reports signing and writing failures through one text type, so the typed
      // error is put into words here.
      return describeError(signedDocument.error());
    }
    return std::move(signedDocument).value();
  };
  const UDFSigningOutcome outcome = co_await signActiveDocument(std::move(signer));
  co_return outcome;
}

// The file counterpart of the token path. It uses no token and so takes no token lock. The key
// file is read before the save panel opens, so an unreadable one fails before the user has picked
// a path.
QCoro::Task<UDFSigningOutcome> UDFStudioViewModel::signActiveDocumentWithPKCS12(QString path, QString password) {
  if (activeTab() == nullptr) {
    co_return UDFSigningOutcome::failed(UDFDocumentServiceError::missingContentXML().describe());
  }
  // The limit passed is 1024 * 1024 = 1048576 bytes, which keeps a wrongly chosen large file from
  // being loaded whole.
  const auto bytes = UDFFileAccess::readAll(path, kMaxPKCS12Bytes);
  if (!bytes) {
    co_return UDFSigningOutcome::failed(bytes.error());
  }
  const QByteArray pkcs12 = bytes.value();
  // The lambda owns copies of the bytes and the password because it runs on a worker. The password
  // is first used there, so a wrong one shows only after the save path was chosen.
  Signer signer = [pkcs12, password](const UDFDocument &document) -> UDFResult<UDFSignedDocument, QString> {
        auto signedDocument = UDFDocumentSigner::signDocument(document, pkcs12, password);
        if (!signedDocument) {
          return describeError(signedDocument.error());
        }
        return std::move(signedDocument).value();
      };
  const UDFSigningOutcome outcome = co_await signActiveDocument(std::move(signer));
  co_return outcome;
}

// Common end of both signing paths. The order matters: typed text is pulled into the tab, the path
// is chosen, the worker signs and writes, and only then does the tab take over the signed document
// with its path and title. Leaving early keeps the tab's old path and title.
QCoro::Task<UDFSigningOutcome> UDFStudioViewModel::signActiveDocument(Signer signer) {
  // The sheet this signing was started from; another showing of it must stay open.
  const UDFStudioPresentation presentation = m_presentation;
  QPointer<UDFDocumentTab> signing = activeTab();
  if (signing == nullptr) {
    co_return UDFSigningOutcome::failed(UDFDocumentServiceError::missingContentXML().describe());
  }
  // Without this pull the signature would cover the model as it was before the latest typing.
  const EditorSync sync = co_await syncTabFromEditor(signing->id());
  if (sync == EditorSync::failed) {
    co_return UDFSigningOutcome::failed(t(QStringLiteral("The editor page could not be read; nothing was changed."),
                                          QStringLiteral("Düzenleyici sayfası okunamadı; hiçbir şey değiştirilmedi.")));
  }
  if (signing == nullptr) {
    co_return UDFSigningOutcome::cancelled();
  }
  UDFStudioPrompts::FilePanel panel;
  panel.title = t(QStringLiteral("Save Electronically Signed UYAP .udf"), QStringLiteral("Elektronik İmzalı UYAP .udf Kaydet"));
  // A tab titled "karar.udf" passes "karar-imzali.udf" on as the proposed name, so the proposal
  // differs from the unsigned file's name.
  panel.proposedName = UDFSuggestedFileName::fromTitle(withoutExtension(signing->title()) + QStringLiteral("-imzali.udf"));
  panel.nameFilters = {QStringLiteral("UYAP UDF (*.udf)")};
  const std::optional<QString> chosen = co_await askSaveFile(panel);
  // An empty path counts as a cancel, and so does a tab that was destroyed while the panel was
  // open.
  if (!chosen || chosen->isEmpty() || signing == nullptr) {
    co_return UDFSigningOutcome::cancelled();
  }
  // The signer may wait on a smart card and the signed archive is written with it: both on a
  // worker, with the document as it is now.
  const int revision = signing->loadRevision();
  QPointer<UDFStudioViewModel> self(this);
  QFuture<UDFResult<UDFSignedDocument, QString>> signingOnWorker = QtConcurrent::run(signAndWrite, std::move(signer),
                                                                                     signing->sharedDocument(), *chosen);
  UDFTakenFuture taking(std::move(signingOnWorker));
  auto result = co_await taking;
  if (self == nullptr) {
    co_return UDFSigningOutcome::cancelled();
  }
  if (!result) {
    // The text may come from the signer or from the file write; in both cases the tab has not been
    // changed.
    co_return UDFSigningOutcome::failed(result.error());
  }
  // The signed file is written; a tab closed or reloaded meanwhile is not replaced by it.
  if (signing == nullptr || tab(signing->id()) != signing || signing->loadRevision() != revision) {
    // The outcome reads as cancelled although the file exists, because the tab did not take it
    // over.
    co_return UDFSigningOutcome::cancelled();
  }
  const QString fileName = QFileInfo(*chosen).fileName();
  signing->setDocument(std::move(result.value().signedDocument));
  signing->setFilePath(*chosen);
  signing->setTitle(fileName);
  // The worker has already written this very document to the chosen path, so there is nothing left
  // to save.
  signing->setDirty(false);
  signing->setSignatureReport(result.value().report);
  // Raised after the tab's fields are set. It also makes another signing of this tab that noted
  // the earlier revision take the cancelled exit above.
  signing->raiseLoadRevision();
  setSelectedInspectorTab(UDFInspectorTab::signature);
  setShowInspector(true);
  recordRecentDocument(*chosen, signing->document());
  const QString summary = t(QStringLiteral("✓ Signed & verified: ") + fileName + QStringLiteral(" (sign.sgn attached)"),
                            QStringLiteral("✓ Elektronik imzalandı ve doğrulandı: ") + fileName + QStringLiteral(" (sign.sgn eklendi)"));
  setLastCompleted(summary, *chosen);
  showToast(summary, false);
  if (presentation.shows(UDFStudioPresentation::Sheet::sign)) {
    dismissPresentation(presentation.generation);
  }
  co_return UDFSigningOutcome::signedDocument();
}

// Opens a masked copy in a new tab and leaves the source document alone: the worker reads it
// through a shared pointer and returns a separate document.
QCoro::Task<void> UDFStudioViewModel::applyKVKKAnonymization(std::vector<UDFKVKKFinding> findings,
                                                             std::optional<QSet<QString>> selectedIDs) {
  QPointer<UDFDocumentTab> source = activeTab();
  if (source == nullptr) {
    co_return;
  }
  const QUuid id = source->id();
  QPointer<UDFStudioViewModel> self(this);
  // The copy is made of what the page shows, typing since the last pull included.
  const bool pulled = co_await pullBeforeReading(id);
  // The two tab tests differ: source turns null when the object is destroyed, while tab(id) tells
  // whether the studio still knows the tab under that id.
  if (!pulled || self == nullptr || source == nullptr || tab(id) != source) {
    co_return;
  }
  // Masking reads every run of the document: on a worker, from the document as it is now.
  QFuture<UDFKVKKAnonymization> masking =
      QtConcurrent::run([document = source->sharedDocument(), findings = std::move(findings), selectedIDs = std::move(selectedIDs)] {
        return UDFKVKKAnonymizer::anonymize(*document, findings, selectedIDs);
      });
  UDFTakenFuture taking(std::move(masking));
  const UDFKVKKAnonymization masked = co_await taking;
  // The copy belongs beside its source: nothing opens when that was closed meanwhile.
  if (self == nullptr || source == nullptr || tab(id) != source) {
    co_return;
  }
  const QString title = withoutExtension(source->title()) + QStringLiteral("-kvkk.udf");
  // The copy is added even when the shown tab could not be left. It then stays in the background,
  // and the success toast is held back, while the result is still noted through setLastCompleted.
  const bool leftShownTab = co_await leaveShownTab();
  UDFDocumentTab *added = addTab(title, {}, masked.document, true);
  if (leftShownTab) {
    setActiveTabID(added->id());
  }
  const QString count = QString::number(masked.replacementsApplied);
  const QString summary = t(QStringLiteral("✓ KVKK anonymized copy created (") + count + QStringLiteral(" replacement(s))"),
                            QStringLiteral("✓ KVKK anonimleştirilmiş kopya oluşturuldu (") + count + QStringLiteral(" alan gizlendi)"));
  setLastCompleted(summary, {});
  if (leftShownTab) {
    showToast(summary, false);
  }
}

// Fills the document through runModelChange, then picks the message. Unplaced tokens are tested
// before the count, so a fill that replaced nothing because its tokens are split tells about the
// split, not about missing fields.
QCoro::Task<void> UDFStudioViewModel::applyPlaceholderFill(QMap<QString, QString> values) {
  // The tokens the fill could not place, as the last round on the worker found them.
  auto unplaced = std::make_shared<QStringList>();
  // The fill replaces the page with the model: the change pulls what was typed first.
  ModelChanger fill = [values, unplaced](const UDFDocument &document) {
    // The list behind unplaced is assigned, not appended to, so a repeated round leaves no tokens
    // from the one before. It is shared because this lambda may outlive the coroutine's frame.
    UDFPlaceholderFill filled = UDFPlaceholderEngine::fill(document, values);
    *unplaced = filled.unplaced;
    return ModelChange{std::move(filled.document), filled.replacedCount, {}};
  };
  QPointer<UDFStudioViewModel> self(this);
  const std::optional<int> replaced = co_await runModelChange(std::move(fill));
  // An empty optional is not the same as zero: it ends here without a message, while zero goes on
  // to the tests below.
  if (self == nullptr || !replaced) {
    co_return;
  }
  const QString count = QString::number(*replaced);
  if (!unplaced->isEmpty()) {
    // The sheet has closed: fields that stay unfilled must not pass for done.
    const QString tokens = unplaced->join(QStringLiteral(", "));
    showToast(
        t(QStringLiteral("Filled ") + count + QStringLiteral(" template placeholder(s), but could not place ") + tokens +
              QStringLiteral(": their text is split by a tab or a field. Retype them in one piece and fill again."),
          count + QStringLiteral(" şablon alanı uygulandı, ancak şunlar yerleştirilemedi: ") + tokens +
              QStringLiteral(". Metinleri bir sekme ya da alanla bölünmüş; tek parça olarak yeniden yazıp tekrar doldurun.")),
        true);
    // Leaves before setLastCompleted, so a partly filled document is not noted as a completed job.
    co_return;
  }
  if (*replaced < 1) {
    // Values were given for fields that are gone from the document (retyped since the wizard
    // read it): nothing changed, which must not pass for done.
    if (std::any_of(values.cbegin(), values.cend(), [](const QString &value) { return !value.trimmed().isEmpty(); })) {
      showToast(t(QStringLiteral("No placeholder was replaced: the fields are no longer in the document."),
                  QStringLiteral("Hiçbir yer tutucu değiştirilmedi: alanlar artık belgede yok.")),
                true);
    }
    // With blank values only, or none at all, this is reached without a toast: nothing was asked
    // for, so a count of zero is no surprise.
    co_return;
  }
  const QString summary = t(QStringLiteral("✓ Filled ") + count + QStringLiteral(" template placeholder(s)"),
                            QStringLiteral("✓ ") + count + QStringLiteral(" şablon alanı belgeye uygulandı"));
  setLastCompleted(summary, {});
  showToast(summary, false);
}

// Here the mode only chooses the panel's title; importScan passes it on to the runner.
QCoro::Task<void> UDFStudioViewModel::presentImportScanPanel(UDFScanImportMode mode) {
  const bool ocr = mode == UDFScanImportMode::ocrEditableText;
  UDFStudioPrompts::FilePanel panel;
  panel.title = ocr ? t(QStringLiteral("Import Scanned TIF/PDF via Offline OCR → UDF"),
                        QStringLiteral("Taranmış TIF/PDF'i Çevrimdışı OCR ile UDF'e Aktar"))
                    : t(QStringLiteral("Embed Scanned TIF/PDF Pages into UDF"), QStringLiteral("Taranmış TIF/PDF Sayfalarını UDF'e Göm"));
  panel.nameFilters = {QStringLiteral("TIFF / PDF / PNG / JPEG / HEIC (*.tif *.tiff *.pdf *.png *.jpg *.jpeg *.heic)")};
  const QStringList chosen = co_await askOpenFiles(panel);
  if (chosen.isEmpty()) {
    co_return;
  }
  // The panel does not ask for multiple files, and just the first path is used.
  co_await importScan(chosen.first(), mode);
}

QCoro::Task<void> UDFStudioViewModel::importScan(QString path, UDFScanImportMode mode) {
  const QString name = QFileInfo(path).fileName();
  setBusyStatus(mode == UDFScanImportMode::ocrEditableText
                    ? t(QStringLiteral("Running offline Turkish Vision OCR on ") + name + QStringLiteral("…"),
                        name + QStringLiteral(" için çevrimdışı Türkçe Vision OCR çalışıyor…"))
                    : t(QStringLiteral("Embedding scanned pages from ") + name + QStringLiteral("…"),
                        name + QStringLiteral(" sayfaları UDF içine gömülüyor…")));
  // Scans may overlap, hence a counter and not a flag. With two running, the first to finish takes
  // it from 2 to 1 and the busy text stays; the second takes it to 0 and clears it. The text shown
  // is the one set last.
  ++m_runningScans;
  const ScanResult result = co_await m_scanRunner(path, mode);
  --m_runningScans;
  if (m_runningScans == 0) {
    setBusyStatus(std::nullopt);
  }
  if (!result) {
    showToast(result.error().describe(), true);
    co_return;
  }
  // The reference holds across the next wait because result lives in the coroutine's frame.
  const UDFDocument &document = result.value();
  const bool leftShownTab = co_await leaveShownTab();
  // A scan named "evrak.tif" opens as "evrak.udf".
  UDFDocumentTab *added = addTab(withoutExtension(name) + QStringLiteral(".udf"), {}, document, true);
  if (leftShownTab) {
    setActiveTabID(added->id());
  }
  const UDFDocumentStats stats = document.stats();
  const QString summary = t(QStringLiteral("✓ Imported ") + name + QStringLiteral(" → ") +
                                QString::number(stats.estimatedPageCount) + QStringLiteral(" page(s)"),
                            QStringLiteral("✓ ") + name + QStringLiteral(" UDF olarak aktarıldı (") + QString::number(stats.wordCount) +
                                QStringLiteral(" kelime, ") + QString::number(stats.imageCount) + QStringLiteral(" görsel)"));
  setLastCompleted(summary, {});
  if (leftShownTab) {
    showToast(summary, false);
  }
}

QCoro::Task<void> UDFStudioViewModel::registerAsDefaultUDFApp() {
  UDFDesktopRegistration fallback;
  // The fallback is a local of the coroutine, so it stays alive across the wait below and is gone
  // when the method ends.
  UDFDesktopRegistration *registration = m_registration != nullptr ? m_registration : &fallback;
  const auto failure = co_await registration->registerAsDefault();
  // An empty failure means success. notInstalled is tested next because it gets advice of its own,
  // while other failures show their detail.
  if (!failure) {
    showToast(t(QStringLiteral("VelkUDF registered for .udf files in Linux default applications."),
                QStringLiteral("VelkUDF, Linux üzerinde .udf dosyaları için varsayılan olarak kaydedildi.")),
              false);
  } else if (failure->notInstalled) {
    showToast(t(QStringLiteral("Run from installed VelkUDF to register."),
                QStringLiteral("Varsayılan yapmak için kurulu VelkUDF'i çalıştırın.")),
              true);
  } else {
    showToast(t(QStringLiteral("Registration as the default application failed: ") + failure->detail,
                QStringLiteral("Varsayılan uygulama kaydı başarısız oldu: ") + failure->detail),
              true);
  }
}

// The signal comes last, so a slot that reads either the shared current language or m_language
// already finds the new one.
void UDFStudioViewModel::setLanguage(VelkLanguage language) {
  VelkLanguage::setCurrent(language);
  m_language = language;
  Q_EMIT languageChanged();
}

// The function edits the live settings in place, and each call saves and signals once, even if
// nothing changed. Related edits belong in a single call, so that listeners do not see them half
// done.
void UDFStudioViewModel::updateSettings(const std::function<void(UDFAppSettings &)> &change) {
  change(m_settings);
  storeSettings();
}

void UDFStudioViewModel::storeSettings() {
  m_store->saveSettings(m_settings);
  Q_EMIT settingsChanged();
}

void UDFStudioViewModel::flushPendingWrites() { m_store->waitForPendingWrites(); }
