// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

#include <openssl/x509.h>

#include <optional>

// The certificate fields the signature report and the identity list show.
namespace UDFCertificateFields {

// Dotted attribute identifier ("2.5.4.3") to text; a later attribute with the same identifier
// replaces an earlier one.
QMap<QString, QString> nameComponents(const X509_NAME *name);

// A short name for the subject: its common name, e-mail address, organizational unit or
// organization, else its RFC 2253 text; none when the subject is empty.
std::optional<QString> subjectSummary(X509 *certificate);

// The serial number's DER content octets as upper-case hexadecimal pairs joined by ":".
std::optional<QString> serialNumber(X509 *certificate);

// The issuer's common name, else its organization, else none.
std::optional<QString> issuerName(X509 *certificate);

// SHA-256 of the certificate's DER encoding, 64 lower-case hexadecimal digits.
QString sha256Fingerprint(X509 *certificate);

}
