// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// Detached CMS signatures over a content.xml, made with OpenSSL by throw-away self-signed
// signers: one RSA signer, an RSA and an EC signer side by side, and a signature that embeds
// its content; each in DER and in PEM.
namespace SignatureSeeds {

using Named = std::pair<QString, QByteArray>;

QList<Named> signaturesOf(const QByteArray &content);

}
