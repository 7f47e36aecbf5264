// SPDX-License-Identifier: LicenseRef-Proprietary
// The browser sign-in of VelkCreditsAccountManager.
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/credits/VelkCreditsAccountManager.h"
#include "kit/credits/VelkCreditsAccountStore.h"
#include "kit/credits/VelkCreditsAddresses.h"
#include "kit/credits/VelkLoopbackListener.h"
#include "kit/credits/VelkLoopbackPages.h"
#include "kit/credits/VelkPKCECrypto.h"

#include <QTcpSocket>
#include <QUrlQuery>

#include <memory>

namespace {

// Signs in through the browser, using a loopback listener and a PKCE proof. The random values come
// first, then the listener, because its port is part of the page's redirect_uri. The page carries
// the challenge and the state, while the verifier is held back until the returned code is
// redeemed. The browser is answered only after that redemption, so the page it gets can tell the
// real outcome.
struct ProofKey {
  QString verifier;
  QString challenge;
  QString state;
};

// Gives nothing if either random draw fails, so no caller sees a partly filled key. The challenge
// is derived from the verifier by SHA-256, which is the method that S256 announces in the page's
// query.
std::optional<ProofKey> makeProofKey(const VelkCreditsAccountManager &manager) {
  auto random = [&manager](std::span<unsigned char> bytes) { return manager.randomBytes(bytes); };
  const std::optional<QString> verifier = VelkPKCECrypto::randomBase64URL(32, random);
  const std::optional<QString> state = VelkPKCECrypto::randomBase64URL(16, random);
  if (!verifier || !state) {
    return std::nullopt;
  }
  return ProofKey{*verifier, VelkPKCECrypto::sha256Base64URL(*verifier), *state};
}

std::optional<QUrl> connectPage(const QString &portalBase, quint16 port, const ProofKey &key) {
  std::optional<QUrl> url = VelkCreditsAddresses::serviceURL(portalBase, QStringLiteral("/baglan"));
  if (!url) {
    return std::nullopt;
  }
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("redirect_uri"), QStringLiteral("http://127.0.0.1:") + QString::number(port));
  query.addQueryItem(QStringLiteral("code_challenge"), key.challenge);
  query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
  query.addQueryItem(QStringLiteral("state"), key.state);
  query.addQueryItem(QStringLiteral("client"), VelkCreditsAccountManager::currentAppHeader());
  url->setQuery(query);
  return url;
}

// Leaves the deletion to the event loop. A coroutine can resume from inside a call of the very
// object it waits on, and deleting that object at once would pull it from under the running call.
struct DeleteLater {
  void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace

// The text parameter is taken by value because the coroutine's frame must own it across the waits.
// The cancellation is a plain pointer, so the caller has to keep it alive until the task ends.
QCoro::Task<VelkCreditsResult<QString>> VelkCreditsAccountManager::startOneClickSignIn(QString portalBase, double timeoutSeconds,
                                                                                       bool openBrowser, bool syncSharedStore,
                                                                                       ConnectURLCallback onConnectURLReady,
                                                                                       VelkCreditsCancellation *cancellation) {
  const std::optional<ProofKey> key = makeProofKey(*this);
  if (!key) {
    co_return VelkCreditsError::signInFailed(velkText(QStringLiteral("Could not create a secure random value."),
                                                      QStringLiteral("Güvenli rastgele değer üretilemedi."),
                                                      VelkLanguage::current()));
  }
  std::unique_ptr<VelkLoopbackListener, DeleteLater> listener(new VelkLoopbackListener(key->state, m_timeouts.browserConnection));
  const VelkCreditsResult<quint16> port = listener->listen();
  if (!port) {
    co_return port.failure();
  }
  const std::optional<QUrl> page = connectPage(portalBase, port.value(), *key);
  if (!page) {
    co_return VelkCreditsError::of(VelkCreditsError::Code::invalidGatewayURL);
  }
  if (onConnectURLReady) {
    // The address is handed out before the browser opens and also when openBrowser is false, so
    // the caller can offer it by other means.
    onConnectURLReady(*page);
  }
  if (openBrowser) {
    openInBrowser(*page);
  }
  QCoro::Task<VelkCreditsResult<VelkLoopbackListener::Hit>> waiting = listener->waitForCallback(timeoutSeconds, cancellation);
  VelkCreditsResult<VelkLoopbackListener::Hit> hit = co_await waiting;
  if (!hit) {
    co_return hit.failure();
  }
  // The socket may be destroyed while the code is being redeemed; the QPointer then reads as null
  // instead of dangling.
  const QPointer<QTcpSocket> connection = hit.value().connection;
  QCoro::Task<VelkCreditsResult<QString>> redeeming = redeemConnectCode(hit.value().code, key->verifier, cancellation);
  VelkCreditsResult<QString> token = co_await redeeming;
  const VelkLanguage language = VelkLanguage::current();
  using VelkLoopbackPages::Page;
  VelkLoopbackListener::sendAndClose(connection, VelkLoopbackPages::page(token ? Page::success : Page::redeemFailure, language),
                                     m_timeouts.browserConnection);
  // The refresh does not alter the result: the token, or the failure, is returned as redemption
  // left it.
  if (token && syncSharedStore) {
    co_await VelkCreditsAccountStore::shared()->refresh();
  }
  co_return token;
}
