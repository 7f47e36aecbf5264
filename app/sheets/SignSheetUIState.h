// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFSigningOutcome.h"
#include "app/studio/UDFStudioPresentation.h"
#include "app/studio/UDFTargetDocument.h"
#include "core/sign/UDFTokenEnvironmentReport.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class UDFStudioTexts;
class UDFStudioViewModel;

// One showing of the sign sheet: the document it signs (the one shown when it came up), what the
// machine offers for smart-card signing, the user's choice (an identity on a token, or a PKCS#12
// file and its pass phrase) and how the last attempt ended. The pass phrase and the PIN live here
// only: they are emptied after every attempt that reached the view model and go with the sheet;
// nothing writes them anywhere.
class SignSheetUIState final : public QObject {
  Q_OBJECT
public:
  enum Mode { smartCard = 0, certificateFile = 1 };

  SignSheetUIState(UDFStudioViewModel &viewModel, const UDFStudioPresentation &presentation, QObject *parent = nullptr);

  // The texts the sheet shows, in the interface's language.
  const UDFStudioTexts &texts() const;
  const UDFTargetDocument &document() const { return m_document; }
  const std::optional<UDFTokenEnvironmentReport> &environment() const { return m_environment; }
  bool isScanning() const { return m_isScanning; }
  // Any value but smartCard is the file mode.
  int mode() const { return m_mode; }
  const QString &selectedIdentityID() const { return m_selectedIdentityID; }
  const QString &certificatePath() const { return m_certificatePath; }
  const QString &passPhrase() const { return m_passPhrase; }
  bool isSigning() const { return m_isSigning; }
  const std::optional<QString> &errorMessage() const { return m_errorMessage; }
  // Whether the sign button takes a click: not during an attempt, and in the smart-card mode
  // not while a scan has the token module loaded.
  bool canSign() const;
  // Whether Refresh starts a scan: not during one, nor while a smart card signs.
  bool canScan() const;

  void setMode(int mode);
  void selectIdentity(const QString &id);
  void setPassPhrase(const QString &passPhrase);

  // Scans the readers, drivers and identities on a worker (joining a scan that runs already)
  // and shows the result; the first identity is chosen when none is.
  QCoro::Task<void> loadEnvironment();
  QCoro::Task<void> chooseCertificateFile();
  // Signs through the view model: with the chosen file and pass phrase, or with the chosen
  // identity after asking for its PIN in a prompt that never shows what is typed.
  QCoro::Task<void> performSign();
  void close();

Q_SIGNALS:
  void environmentChanged();
  void modeChanged();
  void selectionChanged();
  void certificateChanged();
  void passPhraseChanged();
  void signingChanged();
  void errorChanged();

private:
  QCoro::Task<void> signWithCertificateFile();
  QCoro::Task<void> signWithIdentity();
  // After the view model answered: secrets emptied, and a failure in the banner.
  void finishAttempt(const UDFSigningOutcome &outcome);
  void setSigning(bool signing, bool withCard = false);
  void setError(std::optional<QString> message);
  void clearSecrets();
  QString identityName(const QString &id) const;

  UDFStudioViewModel &m_viewModel;
  quint64 m_generation;
  UDFTargetDocument m_document;
  std::optional<UDFTokenEnvironmentReport> m_environment;
  // Shown from the start, so the first look already tells that a scan is on its way.
  bool m_isScanning = true;
  bool m_scanRunning = false;
  int m_mode = smartCard;
  QString m_selectedIdentityID;
  QString m_certificatePath;
  QString m_passPhrase;
  QString m_pin;
  bool m_isSigning = false;
  bool m_signingWithCard = false;
  std::optional<QString> m_errorMessage;
};
