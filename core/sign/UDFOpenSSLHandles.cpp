// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFOpenSSLHandles.h"

#include <openssl/err.h>
#include <openssl/pem.h>

#include <climits>
#include <ctime>

namespace UDFOpenSSL {

// Wraps recurring OpenSSL work so that callers deal in Qt values and owning handles. Failures come
// back as a null handle, empty bytes or no date; takeErrorStatus reduces the error queue to one
// number for callers that report a cause.
UDFBioPtr readBio(QByteArrayView bytes) {
  // The OpenSSL call takes an int length, so a larger size would be cut by the cast.
  if (bytes.size() > INT_MAX) {
    return nullptr;
  }
  return UDFBioPtr(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
}

QByteArray certificateDER(X509 *certificate) {
  unsigned char *buffer = nullptr;
  const int length = i2d_X509(certificate, &buffer);
  if (length <= 0) {
    return {};
  }
  QByteArray der(reinterpret_cast<const char *>(buffer), length);
  OPENSSL_free(buffer);
  return der;
}

UDFX509Ptr certificateFromBytes(QByteArrayView bytes) {
  const auto *cursor = reinterpret_cast<const unsigned char *>(bytes.data());
  UDFX509Ptr certificate(d2i_X509(nullptr, &cursor, static_cast<long>(bytes.size())));
  // d2i_X509 moves only `cursor`, so the PEM attempt still reads from the start of `bytes`.
  if (!certificate) {
    UDFBioPtr bio = readBio(bytes);
    certificate.reset(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
  }
  // Even a successful PEM read leaves the errors of the failed DER attempt behind.
  ERR_clear_error();
  return certificate;
}

QByteArray digest(const EVP_MD *md, QByteArrayView bytes) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (md == nullptr || EVP_Digest(bytes.data(), static_cast<size_t>(bytes.size()), out, &length, md, nullptr) != 1) {
    return {};
  }
  return QByteArray(reinterpret_cast<const char *>(out), static_cast<qsizetype>(length));
}

std::optional<QDateTime> dateFromASN1(const ASN1_TIME *time) {
  std::tm parts{};
  if (time == nullptr || ASN1_TIME_to_tm(time, &parts) != 1) {
    return std::nullopt;
  }
  // The tm structure counts years from 1900 and months from 0: 125 and 0 become January 2025.
  const QDate date(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
  const QTime clock(parts.tm_hour, parts.tm_min, parts.tm_sec);
  const QDateTime result(date, clock, Qt::UTC);
  if (!result.isValid()) {
    return std::nullopt;
  }
  return result;
}

qint32 takeErrorStatus() {
  const unsigned long code = ERR_peek_last_error();
  ERR_clear_error();
  const int reason = ERR_GET_REASON(code);
  // Zero would look like no error, so it becomes -1.
  return reason == 0 ? -1 : static_cast<qint32>(reason);
}

}
