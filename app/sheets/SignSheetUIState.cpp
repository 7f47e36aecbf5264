// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/SignSheetUIState.h"

#include "app/studio/UDFDocumentOperations.h"
#include "app/studio/UDFStudioPanels.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioPrompts.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioViewModel.h"

#include <QFileInfo>
#include <QPointer>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <utility>

SignSheetUIState::SignSheetUIState(UDFStudioViewModel &viewModel, const UDFStudioPresentation &presentation, QObject *parent)
    : QObject(parent), m_viewModel(viewModel), m_generation(presentation.generation),
      m_document(viewModel, viewModel.texts(), presentation.document) {}

const UDFStudioTexts &SignSheetUIState::texts() const { return m_viewModel.texts(); }

bool SignSheetUIState::canSign() const { return !m_isSigning && !(m_mode == smartCard && m_isScanning); }

bool SignSheetUIState::canScan() const { return !m_scanRunning && !m_signingWithCard; }

void SignSheetUIState::setMode(int mode) {
  if (mode == m_mode) {
    return;
  }
  m_mode = mode;
  Q_EMIT modeChanged();
  Q_EMIT signingChanged();
}

void SignSheetUIState::selectIdentity(const QString &id) {
  if (id == m_selectedIdentityID) {
    return;
  }
  m_selectedIdentityID = id;
  Q_EMIT selectionChanged();
}

void SignSheetUIState::setPassPhrase(const QString &passPhrase) {
  if (passPhrase == m_passPhrase) {
    return;
  }
  m_passPhrase = passPhrase;
  Q_EMIT passPhraseChanged();
}

QCoro::Task<void> SignSheetUIState::loadEnvironment() {
  if (!canScan()) {
    co_return;
  }
  m_scanRunning = true;
  m_isScanning = true;
  Q_EMIT environmentChanged();
  Q_EMIT signingChanged();
  QPointer<SignSheetUIState> self(this);
  const UDFTokenEnvironmentReport report = co_await m_viewModel.documentOperations().scanTokenEnvironment();
  if (self == nullptr) {
    co_return;
  }
  m_environment = report;
  if (m_selectedIdentityID.isEmpty() && !report.keychainIdentities.isEmpty()) {
    m_selectedIdentityID = report.keychainIdentities.first().id;
    Q_EMIT selectionChanged();
  }
  m_scanRunning = false;
  m_isScanning = false;
  Q_EMIT environmentChanged();
  Q_EMIT signingChanged();
}

QCoro::Task<void> SignSheetUIState::chooseCertificateFile() {
  UDFStudioPrompts *prompts = m_viewModel.panels().prompts();
  if (prompts == nullptr) {
    co_return;
  }
  UDFStudioPrompts::FilePanel panel;
  panel.title = m_viewModel.t(QStringLiteral("Choose .p12 / .pfx…"), QStringLiteral(".p12 / .pfx Seç…"));
  panel.nameFilters = {QStringLiteral("PKCS#12 (*.p12 *.pfx)")};
  QPointer<SignSheetUIState> self(this);
  const QStringList chosen = co_await prompts->askOpenFiles(panel);
  if (self == nullptr || chosen.isEmpty()) {
    co_return;
  }
  m_certificatePath = chosen.first();
  Q_EMIT certificateChanged();
  setError(std::nullopt);
}

QCoro::Task<void> SignSheetUIState::performSign() {
  if (!canSign()) {
    co_return;
  }
  setError(std::nullopt);
  if (m_mode == smartCard) {
    co_await signWithIdentity();
  } else {
    co_await signWithCertificateFile();
  }
}

QCoro::Task<void> SignSheetUIState::signWithCertificateFile() {
  if (m_certificatePath.isEmpty()) {
    setError(m_viewModel.t(QStringLiteral("Select a .p12 / .pfx certificate file first."),
                           QStringLiteral("Önce bir .p12 / .pfx sertifika dosyası seçin.")));
    co_return;
  }
  setSigning(true);
  QPointer<SignSheetUIState> self(this);
  const UDFSigningOutcome outcome = co_await m_viewModel.documentOperations().signDocumentWithPKCS12(
      m_document, m_certificatePath, m_passPhrase);
  if (self != nullptr) {
    finishAttempt(outcome);
  }
}

QCoro::Task<void> SignSheetUIState::signWithIdentity() {
  if (m_selectedIdentityID.isEmpty()) {
    setError(
        m_viewModel.t(QStringLiteral("Select a signing identity first."), QStringLiteral("Önce bir imza sertifikası seçin.")));
    co_return;
  }
  UDFStudioPrompts *prompts = m_viewModel.panels().prompts();
  if (prompts == nullptr) {
    co_return;
  }
  setSigning(true, true);
  QPointer<SignSheetUIState> self(this);
  const QString name = identityName(m_selectedIdentityID);
  UDFStudioPrompts::SecretPrompt question;
  question.title = m_viewModel.t(QStringLiteral("Smart Card PIN"), QStringLiteral("Akıllı Kart PIN"));
  question.label = m_viewModel.t(QStringLiteral("PIN of the smart card holding ") + name + QStringLiteral(":"),
                                 name + QStringLiteral(" sertifikasını taşıyan akıllı kartın PIN'i:"));
  question.acceptTitle = m_viewModel.t(QStringLiteral("Sign"), QStringLiteral("İmzala"));
  question.cancelTitle = m_viewModel.t(QStringLiteral("Cancel"), QStringLiteral("Vazgeç"));
  std::optional<QString> answer = co_await prompts->askSecret(question);
  if (self == nullptr) {
    co_return;
  }
  if (!answer) {
    // No PIN, no attempt: nothing reached the view model.
    setSigning(false);
    co_return;
  }
  m_pin = std::exchange(*answer, QString());
  const UDFSigningOutcome outcome = co_await m_viewModel.documentOperations().signDocumentWithKeychainIdentity(
      m_document, m_selectedIdentityID, m_pin);
  if (self != nullptr) {
    finishAttempt(outcome);
  }
}

void SignSheetUIState::finishAttempt(const UDFSigningOutcome &outcome) {
  setSigning(false);
  clearSecrets();
  // A signed copy closes the sheet (the view model ends the presentation); a cancelled save
  // panel leaves everything as it was.
  if (outcome.kind == UDFSigningOutcome::Kind::failed) {
    setError(m_viewModel.texts().failureText(outcome.errorText));
  }
}

void SignSheetUIState::close() { m_viewModel.presenter().dismissPresentation(m_generation); }

void SignSheetUIState::setSigning(bool signing, bool withCard) {
  m_isSigning = signing;
  m_signingWithCard = signing && withCard;
  Q_EMIT signingChanged();
}

void SignSheetUIState::setError(std::optional<QString> message) {
  if (message == m_errorMessage) {
    return;
  }
  m_errorMessage = std::move(message);
  Q_EMIT errorChanged();
}

void SignSheetUIState::clearSecrets() {
  m_pin.clear();
  m_passPhrase.clear();
  Q_EMIT passPhraseChanged();
}

QString SignSheetUIState::identityName(const QString &id) const {
  if (m_environment) {
    const auto &identities = m_environment->keychainIdentities;
    const auto found = std::find_if(identities.begin(), identities.end(),
                                    [&id](const auto &identity) { return identity.id == id; });
    if (found != identities.end()) {
      return found->commonName;
    }
  }
  return id;
}
