// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFCertificateFields.h"

#include "core/sign/UDFOpenSSLHandles.h"

#include <QCryptographicHash>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/objects.h>

#include <array>

namespace UDFCertificateFields {
namespace {

// Reads display fields from an X.509 certificate as Qt values. Subject and issuer names both pass
// through nameComponents, which keys each attribute by its dotted identifier; subjectSummary and
// issuerName then pick from that map in order of preference. Failed OpenSSL conversions of names
// and serial numbers clear the error queue, so that a later caller does not report a stale error
// as its own.
const QString kCommonName = QStringLiteral("2.5.4.3");
const QString kOrganization = QStringLiteral("2.5.4.10");

QString objectIdentifier(const ASN1_OBJECT *object) {
  std::array<char, 128> buffer{};
  const int length = OBJ_obj2txt(buffer.data(), static_cast<int>(buffer.size()), object, 1);
  return length > 0 ? QString::fromLatin1(buffer.data()) : QString();
}

std::optional<QString> stringText(const ASN1_STRING *value) {
  unsigned char *utf8 = nullptr;
  const int length = ASN1_STRING_to_UTF8(&utf8, value);
  // Only a negative length is a failure; zero is a valid empty string and stays in the map as
  // empty text.
  if (length < 0) {
    ERR_clear_error();
    return std::nullopt;
  }
  QString text = QString::fromUtf8(reinterpret_cast<const char *>(utf8), length);
  OPENSSL_free(utf8);
  return text;
}

}

QMap<QString, QString> nameComponents(const X509_NAME *name) {
  QMap<QString, QString> components;
  const int count = name == nullptr ? 0 : X509_NAME_entry_count(name);
  for (int index = 0; index < count; ++index) {
    const X509_NAME_ENTRY *entry = X509_NAME_get_entry(name, index);
    const QString label = objectIdentifier(X509_NAME_ENTRY_get_object(entry));
    const std::optional<QString> value = stringText(X509_NAME_ENTRY_get_data(entry));
    // An attribute whose identifier or text cannot be converted is left out, and the rest of the
    // name is still read.
    if (!label.isEmpty() && value) {
      components.insert(label, *value);
    }
  }
  return components;
}

std::optional<QString> subjectSummary(X509 *certificate) {
  // The name a person would read first: the common name, else the e-mail address, else the
  // organizational unit or organization, else the whole subject.
  const QMap<QString, QString> subject = nameComponents(X509_get_subject_name(certificate));
  for (const QString &label : {kCommonName, QStringLiteral("1.2.840.113549.1.9.1"), QStringLiteral("2.5.4.11"), kOrganization}) {
    // A blank value counts as missing, so the search goes on to the next label.
    if (!subject.value(label).trimmed().isEmpty()) {
      return subject.value(label);
    }
  }
  UDFBioPtr bio(BIO_new(BIO_s_mem()));
  // Dropping the ESC_MSB flag keeps Turkish letters as UTF-8 instead of backslash escapes, which
  // is what the fromUtf8 below expects.
  if (!bio || X509_NAME_print_ex(bio.get(), X509_get_subject_name(certificate), 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB) < 0) {
    ERR_clear_error();
    return std::nullopt;
  }
  char *data = nullptr;
  // The pointer refers to memory owned by the BIO, so the text is copied out while the BIO still
  // exists.
  const long length = BIO_get_mem_data(bio.get(), &data);
  const QString text = QString::fromUtf8(data, static_cast<qsizetype>(length)).trimmed();
  if (text.isEmpty()) {
    return std::nullopt;
  }
  return text;
}

std::optional<QString> serialNumber(X509 *certificate) {
  const ASN1_INTEGER *serial = X509_get0_serialNumber(certificate);
  unsigned char *der = nullptr;
  const int length = serial == nullptr ? -1 : i2d_ASN1_INTEGER(serial, &der);
  if (length < 2) {
    ERR_clear_error();
    return std::nullopt;
  }
  const QByteArray encoded(reinterpret_cast<const char *>(der), length);
  OPENSSL_free(der);
  // Skip the tag and the length octets; what remains is the two's-complement content.
  const auto firstLength = static_cast<unsigned char>(encoded.at(1));
  // With the high bit clear, the second octet is the length itself: 02 02 00 FF has a header of 2
  // and gives "00:FF". With it set, the low seven bits count further length octets: 0x81 means one
  // more, so the header is 3.
  const qsizetype header = 2 + ((firstLength & 0x80) != 0 ? (firstLength & 0x7f) : 0);
  return QString::fromLatin1(encoded.mid(header).toHex(':').toUpper());
}

std::optional<QString> issuerName(X509 *certificate) {
  const QMap<QString, QString> issuer = nameComponents(X509_get_issuer_name(certificate));
  if (issuer.contains(kCommonName)) {
    return issuer.value(kCommonName);
  }
  if (issuer.contains(kOrganization)) {
    return issuer.value(kOrganization);
  }
  return std::nullopt;
}

QString sha256Fingerprint(X509 *certificate) {
  return QString::fromLatin1(
      QCryptographicHash::hash(UDFOpenSSL::certificateDER(certificate), QCryptographicHash::Sha256).toHex());
}

}
