// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkCreditsAuthUIState.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/credits/VelkCreditsAccountStore.h"
#include "kit/credits/VelkCreditsAddresses.h"
#include "kit/credits/VelkCreditsEndpoints.h"
#include "kit/credits/VelkGatewayCatalog.h"

#include <QDesktopServices>

namespace {

// Backs a sign-in block: the store runs the sign-in, while this object holds the disclosures and
// the typed code and derives texts, enabled flags and links from the store's state. Actions go to
// the store, and its four followed signals come back as one `changed`, after which the getters
// give the new picture. A running sign-in has two forms, told apart by pendingDeviceSignIn(): with
// it there is a code and a verification link, without it a spinner and perhaps a link to reopen.
// Links pass through openable() before they reach the opener.
std::optional<QUrl> openable(const QUrl &url) {
  return VelkCreditsAddresses::isOpenableURL(url) ? std::optional<QUrl>(url) : std::nullopt;
}

// Strict parsing makes malformed text an invalid QUrl instead of letting Qt repair it, so the
// address is judged as it was received.
std::optional<QUrl> openable(const QString &text) { return openable(QUrl(text, QUrl::StrictMode)); }

} // namespace

// Links go to the desktop's handler until setOpener() replaces it; there is no clipboard until
// setClipboard() gives one. The language is a plain value here: this object does not listen for
// language changes, so its owner must pass them on through setLanguage().
VelkCreditsAuthUIState::VelkCreditsAuthUIState(VelkCreditsAccountStore *store, VelkLanguage language, QObject *parent)
    : QObject(parent), m_store(store), m_language(language), m_opener([](const QUrl &url) { QDesktopServices::openUrl(url); }) {
  if (store) {
    for (auto signal :
         {&VelkCreditsAccountStore::isSignedInChanged, &VelkCreditsAccountStore::isSigningInChanged,
          &VelkCreditsAccountStore::pendingConnectURLChanged, &VelkCreditsAccountStore::pendingDeviceSignInChanged}) {
      connect(store, signal, this, &VelkCreditsAuthUIState::announce);
    }
  }
}

QString VelkCreditsAuthUIState::t(const QString &en, const QString &tr) const { return velkText(en, tr, m_language); }

void VelkCreditsAuthUIState::setLanguage(VelkLanguage language) {
  // Setting the language already in use emits nothing, so an owner may call this on every update
  // without causing redraws.
  if (language != m_language) {
    m_language = language;
    announce();
  }
}

void VelkCreditsAuthUIState::toggleOtherOptions() {
  m_showOtherOptions = !m_showOtherOptions;
  announce();
}

void VelkCreditsAuthUIState::toggleManualToken() {
  m_showManualToken = !m_showManualToken;
  announce();
}

void VelkCreditsAuthUIState::toggleReconnectOptions() {
  m_showReconnectOptions = !m_showReconnectOptions;
  announce();
}

void VelkCreditsAuthUIState::setManualTokenInput(const QString &text) {
  m_manualTokenInput = text;
  announce();
}

void VelkCreditsAuthUIState::startBrowserSignIn() {
  if (m_store) {
    m_store->startOneClickSignIn();
  }
}

void VelkCreditsAuthUIState::startDeviceSignIn() {
  if (m_store) {
    m_store->startDeviceSignIn();
  }
}

void VelkCreditsAuthUIState::cancelSignIn() {
  if (m_store) {
    m_store->cancelPendingSignIn();
  }
}

void VelkCreditsAuthUIState::reopenBrowser() {
  // The link is worked out again at the moment of the click, because the sign-in may have ended
  // since the button was drawn; then there is no address and nothing opens. The opener is tested
  // too, as calling an empty std::function throws.
  if (const std::optional<QUrl> url = reopenURL(); url && m_opener) {
    m_opener(*url);
  }
}

void VelkCreditsAuthUIState::openVerificationPage() {
  if (const std::optional<QUrl> url = verificationURL(); url && m_opener) {
    m_opener(*url);
  }
}

void VelkCreditsAuthUIState::copyDeviceCode() {
  const std::optional<QString> code = deviceCode();
  if (!code) {
    return;
  }
  if (m_clipboard) {
    m_clipboard(*code);
  }
  m_copiedCode = true;
  announce();
}

QCoro::Task<void> VelkCreditsAuthUIState::saveManualToken() {
  if (!m_store) {
    co_return;
  }
  // This object can be deleted while the store is saving. The coroutine still resumes then, so
  // `self` has to be checked before any member is touched.
  QPointer<VelkCreditsAuthUIState> self(this);
  QCoro::Task<bool> saving = m_store->saveManualToken(m_manualTokenInput);
  const bool saved = co_await saving;
  // A refused code leaves the typed text and the open disclosures as they are, so the user can
  // correct it and try again.
  if (!self || !saved) {
    co_return;
  }
  // All fields are reset before the single announce(), so listeners never see a half-closed form.
  // Closing the reconnect options also hides the choices of an account that is signed in.
  m_manualTokenInput.clear();
  m_showManualToken = false;
  m_showOtherOptions = false;
  m_showReconnectOptions = false;
  announce();
}

bool VelkCreditsAuthUIState::isSignedIn() const { return m_store && m_store->isSignedIn(); }

// A signed-out user always gets the choices; a signed-in one gets them only after opening the
// reconnect options to switch account.
bool VelkCreditsAuthUIState::showsChoices() const { return !isSignedIn() || m_showReconnectOptions; }

// One flag blocks both ways of signing in, since deviceButtonEnabled() returns this as well: while
// either runs, neither can be started from its button.
bool VelkCreditsAuthUIState::browserButtonEnabled() const { return !(m_store && m_store->isSigningIn()); }

// The spinner stands for the browser sign-in alone. Once a device sign-in is pending it goes off,
// though isSigningIn() may still be true.
bool VelkCreditsAuthUIState::browserShowsSpinner() const {
  return m_store && m_store->isSigningIn() && !m_store->pendingDeviceSignIn();
}

std::optional<QString> VelkCreditsAuthUIState::statusText() const {
  if (!m_store || !m_store->isSigningIn()) {
    return std::nullopt;
  }
  if (m_store->pendingDeviceSignIn()) {
    return t(QStringLiteral("Waiting for device approval in browser…"), QStringLiteral("Tarayıcıda cihaz onayı bekleniyor…"));
  }
  return t(QStringLiteral("Complete sign-in in your browser…"), QStringLiteral("Tarayıcıda oturum açmayı tamamlayın…"));
}

std::optional<QUrl> VelkCreditsAuthUIState::reopenURL() const {
  // All four conditions are needed: a connect address left in the store must not be offered after
  // the sign-in has ended or while a device approval is waiting.
  if (!m_store || !m_store->isSigningIn() || m_store->pendingDeviceSignIn() || !m_store->pendingConnectURL()) {
    return std::nullopt;
  }
  return openable(*m_store->pendingConnectURL());
}

std::optional<QString> VelkCreditsAuthUIState::deviceCode() const {
  if (!m_store || !m_store->pendingDeviceSignIn()) {
    return std::nullopt;
  }
  return m_store->pendingDeviceSignIn()->userCode;
}

std::optional<QUrl> VelkCreditsAuthUIState::verificationURL() const {
  if (!m_store || !m_store->pendingDeviceSignIn()) {
    return std::nullopt;
  }
  const VelkDeviceSignInStart &start = *m_store->pendingDeviceSignIn();
  // The complete address is tried first and the plain one is the fallback, both when the complete
  // one is empty and when openable() rejects it. If neither passes, there is no link, yet
  // deviceCode() still gives the code to type.
  if (const std::optional<QUrl> complete = openable(start.verificationURIComplete)) {
    return complete;
  }
  return openable(start.verificationURI);
}

bool VelkCreditsAuthUIState::deviceButtonEnabled() const { return browserButtonEnabled(); }

// Both disclosures must be open. Closing the outer one hides the entry but keeps m_showManualToken
// and the typed text, so opening it again brings the entry back as it was.
bool VelkCreditsAuthUIState::showsManualEntry() const { return m_showOtherOptions && m_showManualToken; }

// Trimming is only for this test: a field of spaces cannot be saved, but saveManualToken() passes
// on the untrimmed text.
bool VelkCreditsAuthUIState::saveEnabled() const { return !m_manualTokenInput.trimmed().isEmpty(); }

QString VelkCreditsAuthUIState::switchAccountTitle() const {
  return t(QStringLiteral("Switch Account"), QStringLiteral("Hesap Değiştir"));
}
QString VelkCreditsAuthUIState::browserTitle() const {
  return t(QStringLiteral("Sign In via Browser ↗"), QStringLiteral("Tarayıcı Üzerinden Giriş Yap ↗"));
}
QString VelkCreditsAuthUIState::reopenTitle() const {
  return t(QStringLiteral("Open Browser ↗"), QStringLiteral("Tarayıcıda Aç ↗"));
}
QString VelkCreditsAuthUIState::cancelTitle() const { return t(QStringLiteral("Cancel"), QStringLiteral("İptal")); }
QString VelkCreditsAuthUIState::copyTitle() const {
  return m_copiedCode ? t(QStringLiteral("Copied"), QStringLiteral("Kopyalandı"))
                      : t(QStringLiteral("Copy"), QStringLiteral("Kopyala"));
}
QString VelkCreditsAuthUIState::openTitle() const { return t(QStringLiteral("Open ↗"), QStringLiteral("Aç ↗")); }
QString VelkCreditsAuthUIState::otherOptionsTitle() const {
  return t(QStringLiteral("Other sign-in options (Device Code, Connection Code)"),
           QStringLiteral("Diğer giriş yöntemleri (Cihaz Kodu, Bağlantı Kodu)"));
}
QString VelkCreditsAuthUIState::deviceTitle() const {
  return t(QStringLiteral("Device Code"), QStringLiteral("Cihaz Koduyla Bağlan"));
}
QString VelkCreditsAuthUIState::connectionCodeTitle() const {
  return t(QStringLiteral("Connection Code"), QStringLiteral("Bağlantı Kodu Gir"));
}
QString VelkCreditsAuthUIState::saveTitle() const { return t(QStringLiteral("Save"), QStringLiteral("Kaydet")); }
QString VelkCreditsAuthUIState::placeholder() const {
  const QString host = VelkCreditsEndpoints::portalHost();
  const QString prefix = VelkGatewayCatalog::connectionCodePrefix();
  // The host stands in a different place in each language, so both sentences are put together in
  // full and t() picks one.
  return t(QStringLiteral("Paste ") + host + QStringLiteral(" connection code (") + prefix + QStringLiteral("…)…"),
           host + QStringLiteral(" bağlantı kodunu yapıştırın (") + prefix + QStringLiteral("…)…"));
}
