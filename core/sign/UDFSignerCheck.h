// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QDateTime>

#include <openssl/cms.h>

#include <optional>

// The cryptographic check of one SignerInfo, kept apart from the report texts.
namespace UDFSignerCheck {

// The state of one signer, numbered as the report's signer table expects.
enum class State : quint32 {
  unverifiable = 0, // no certificate to check the signature with
  valid = 1,
  needsDetachedContent = 2,
  invalidSignature = 3,
  untrustedCertificate = 4,
};

// Either the check could not be carried out (a non-zero status), or it produced a state.
struct Outcome {
  qint32 callStatus = 0;
  State state = State::unverifiable;
};

// The certificate among `certificates` that the SignerInfo's identifier names, or null.
X509 *findCertificate(STACK_OF(X509) * certificates, CMS_SignerInfo *signer);

// Checks the signature of `signer` (whose certificate is `certificate`, possibly null) over
// `content`, then the certificate's chain against the shared trust store, with the message's
// certificates as untrusted intermediates.
Outcome check(CMS_ContentInfo *message, CMS_SignerInfo *signer, X509 *certificate, STACK_OF(X509) * certificates,
              const std::optional<QByteArray> &content);

// The signed signing-time attribute, else the time of the signer's time-stamp token.
std::optional<QDateTime> signingTime(CMS_SignerInfo *signer);

}
