// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// Owning handles for the OpenSSL objects the signature code uses, and the few small
// conversions that every file of it needs.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>
#include <optional>

template <auto Free> struct UDFOpenSSLDeleter {
  template <typename T> void operator()(T *handle) const { Free(handle); }
};

struct UDFX509StackDeleter {
  void operator()(STACK_OF(X509) * stack) const { sk_X509_pop_free(stack, X509_free); }
};

using UDFBioPtr = std::unique_ptr<BIO, UDFOpenSSLDeleter<BIO_free>>;
using UDFCMSPtr = std::unique_ptr<CMS_ContentInfo, UDFOpenSSLDeleter<CMS_ContentInfo_free>>;
using UDFX509Ptr = std::unique_ptr<X509, UDFOpenSSLDeleter<X509_free>>;
using UDFX509StackPtr = std::unique_ptr<STACK_OF(X509), UDFX509StackDeleter>;
using UDFX509StoreCtxPtr = std::unique_ptr<X509_STORE_CTX, UDFOpenSSLDeleter<X509_STORE_CTX_free>>;
using UDFEvpPKeyPtr = std::unique_ptr<EVP_PKEY, UDFOpenSSLDeleter<EVP_PKEY_free>>;
using UDFEvpPKeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, UDFOpenSSLDeleter<EVP_PKEY_CTX_free>>;
using UDFEvpMDPtr = std::unique_ptr<EVP_MD, UDFOpenSSLDeleter<EVP_MD_free>>;
using UDFPKCS12Ptr = std::unique_ptr<PKCS12, UDFOpenSSLDeleter<PKCS12_free>>;

namespace UDFOpenSSL {

// A read-only memory BIO over `bytes`, which must outlive it.
UDFBioPtr readBio(QByteArrayView bytes);

// The DER encoding of a certificate (empty on failure).
QByteArray certificateDER(X509 *certificate);

// A certificate from DER or PEM bytes, or none.
UDFX509Ptr certificateFromBytes(QByteArrayView bytes);

// The digest of `bytes` with `md`; empty on failure.
QByteArray digest(const EVP_MD *md, QByteArrayView bytes);

// An ASN.1 time as a UTC date, or none.
std::optional<QDateTime> dateFromASN1(const ASN1_TIME *time);

// A small signed number for the most recent OpenSSL error (its reason code), or -1 when the
// error queue holds nothing; the queue is emptied either way.
qint32 takeErrorStatus();

}
