// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFSigningOutcome.h"
#include "app/studio/UDFStudioServices.h"
#include "app/studio/UDFTargetDocument.h"
#include "base/UDFResult.h"
#include "core/scan/values/UDFScanImportError.h"
#include "core/scan/values/UDFScanImportMode.h"
#include "core/sign/UDFDocumentSigning.h"
#include "core/sign/UDFTokenEnvironmentReport.h"

#include <QFuture>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMutex;
class UDFRecentDocuments;
class UDFStructuralEdits;
class UDFStudioPresenter;
class UDFStudioViewState;
struct UDFKVKKFinding;
struct UDFPlaceholderField;

// The operations the legal sheets and the inspector start on a document: signing, the search for
// personal data and its masked copy, the search for placeholders and their fill, the copy of its
// content.xml, and the import of scanned pages as a new document. Each acts on the document it
// is given, whichever tab is shown meanwhile, reads it as its page shows it (pulled first) and
// does its reading and writing on a worker; results land on the GUI thread, in the tab they were
// made for. Owned by the studio view model, on the GUI thread; besides what the studio's
// services share, a signing shows its seal in the inspector, records the signed file among the
// recent ones and closes its sheet, and a fill changes the document as a structural edit.
class UDFDocumentOperations final : public QObject {
  Q_OBJECT
public:
  using ScanResult = UDFResult<UDFDocument, UDFScanImportError>;
  using ScanRunner = std::function<QFuture<ScanResult>(const QString &path, UDFScanImportMode mode)>;
  using Signer = std::function<UDFResult<UDFSignedDocument, QString>(const UDFDocument &document)>;
  // Looks at the smart-card environment; may block on the readers and the PKCS#11 module.
  using TokenScanner = std::function<UDFTokenEnvironmentReport()>;

  UDFDocumentOperations(const UDFStudioServices &services, UDFStructuralEdits &structuralEdits, UDFStudioPresenter &presenter,
                        UDFStudioViewState &viewState, UDFRecentDocuments &recentDocuments);
  ~UDFDocumentOperations() override;

  void setScanRunner(ScanRunner runner) { m_scanRunner = std::move(runner); }
  void setTokenScanner(TokenScanner scanner) { m_tokenScanner = std::move(scanner); }

  // The smart-card environment, scanned on a worker. Asking while a scan runs joins that scan,
  // so the PKCS#11 module is never loaded by two scans at once.
  QFuture<UDFTokenEnvironmentReport> scanTokenEnvironment();
  bool isScanningTokens() const { return m_tokenScan.isRunning(); }
  // Waits for a running scan, then logs in to the identity's token with `pin` and signs, both
  // on a worker; the PIN is not kept.
  QCoro::Task<UDFSigningOutcome> signDocumentWithKeychainIdentity(UDFTargetDocument document, QString fingerprint, QString pin);
  QCoro::Task<UDFSigningOutcome> signDocumentWithPKCS12(UDFTargetDocument document, QString path, QString password);
  // The signing flow with any signer; the two entries above supply the real ones.
  QCoro::Task<UDFSigningOutcome> signDocument(UDFTargetDocument document, Signer signer);

  // The personal data in `document`, typing since the last pull included, found on a worker;
  // none found without a document. Nothing when its page could not be read or it was closed
  // (the user is told).
  QCoro::Task<std::optional<std::vector<UDFKVKKFinding>>> scanPersonalData(UDFTargetDocument document);
  // Opens the masked copy of `source` beside it; says so when `source` was closed meanwhile.
  QCoro::Task<void> applyKVKKAnonymization(UDFTargetDocument source, std::vector<UDFKVKKFinding> findings,
                                           std::optional<QSet<QString>> selectedIDs);
  // The placeholders of `document`, found the same way.
  QCoro::Task<std::optional<std::vector<UDFPlaceholderField>>> findPlaceholders(UDFTargetDocument document);
  QCoro::Task<void> applyPlaceholderFill(UDFTargetDocument document, QMap<QString, QString> values);
  // Puts the tab's whole content.xml, as the serializer writes it, on the clipboard once the
  // page's edits have reached its document, and says so; nothing when the page could not be read
  // or the tab closed meanwhile.
  QCoro::Task<void> copyContentXML(QUuid tabID);
  QCoro::Task<void> presentImportScanPanel(UDFScanImportMode mode);
  QCoro::Task<void> importScan(QString path, UDFScanImportMode mode);

private:
  // The document once its page, when on screen, is pulled into it: nothing when the page could
  // not be read or the document was closed (the user is told), a null one when none was given.
  QCoro::Task<std::optional<std::shared_ptr<const UDFDocument>>> pulledDocument(UDFTargetDocument document);
  // Tells that `document` was closed before anything was done to it.
  void tellClosed(const UDFTargetDocument &document);

  UDFStudioServices m_services;
  UDFStructuralEdits &m_structuralEdits;
  UDFStudioPresenter &m_presenter;
  UDFStudioViewState &m_viewState;
  UDFRecentDocuments &m_recentDocuments;
  ScanRunner m_scanRunner;
  TokenScanner m_tokenScanner;
  QFuture<UDFTokenEnvironmentReport> m_tokenScan;
  // Held on the worker while a scan or a smart-card login or signature uses the PKCS#11
  // module: a scan loads and finalises the module, which would end a signing session.
  std::shared_ptr<QMutex> m_tokenLock;
};
