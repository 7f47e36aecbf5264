// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFSignerCheck.h"

#include "core/sign/UDFOpenSSLHandles.h"
#include "core/sign/UDFRsaDigestInfo.h"
#include "core/sign/UDFTrustStore.h"

#include <openssl/asn1t.h>
#include <openssl/err.h>
#include <openssl/rsa.h>
#include <openssl/ts.h>

#include <variant>

namespace {

// The signed attributes are signed as a SET OF in the order they were received.
using UDF_SIGNED_ATTRIBUTES = STACK_OF(X509_ATTRIBUTE);
ASN1_ITEM_TEMPLATE(UDF_SIGNED_ATTRIBUTES) = ASN1_EX_TEMPLATE_TYPE(ASN1_TFLG_SET_ORDER, 0, UDF_SIGNED_ATTRIBUTES, X509_ATTRIBUTE)
    ASN1_ITEM_TEMPLATE_END(UDF_SIGNED_ATTRIBUTES)

    // Frees the stack only: the attributes stay owned by the SignerInfo.
    struct AttributeStackDeleter {
  void operator()(STACK_OF(X509_ATTRIBUTE) * stack) const { sk_X509_ATTRIBUTE_free(stack); }
};
using AttributeStackPtr = std::unique_ptr<STACK_OF(X509_ATTRIBUTE), AttributeStackDeleter>;

}

namespace UDFSignerCheck {
namespace {

using ErrorStatus = qint32;

QByteArray signedAttributesDER(CMS_SignerInfo *signer) {
  AttributeStackPtr attributes(sk_X509_ATTRIBUTE_new_null());
  const int count = CMS_signed_get_attr_count(signer);
  for (int index = 0; attributes && index < count; ++index) {
    sk_X509_ATTRIBUTE_push(attributes.get(), CMS_signed_get_attr(signer, index));
  }
  unsigned char *der = nullptr;
  const int length = attributes ? ASN1_item_i2d(reinterpret_cast<ASN1_VALUE *>(attributes.get()), &der,
                                                ASN1_ITEM_rptr(UDF_SIGNED_ATTRIBUTES))
                                : -1;
  if (length <= 0) {
    return {};
  }
  QByteArray bytes(reinterpret_cast<const char *>(der), length);
  OPENSSL_free(der);
  return bytes;
}

QByteArray signatureBytes(CMS_SignerInfo *signer) {
  const ASN1_OCTET_STRING *signature = CMS_SignerInfo_get0_signature(signer);
  return QByteArray(reinterpret_cast<const char *>(ASN1_STRING_get0_data(signature)), ASN1_STRING_length(signature));
}

// A signature over a digest that carries no signed attributes (rare, but allowed by CMS).
bool verifyDigestSignature(EVP_PKEY *key, const EVP_MD *md, const QByteArray &digest, const QByteArray &signature) {
  UDFEvpPKeyCtxPtr context(EVP_PKEY_CTX_new(key, nullptr));
  const bool ok = context && EVP_PKEY_verify_init(context.get()) == 1 && EVP_PKEY_CTX_set_signature_md(context.get(), md) == 1 &&
                  EVP_PKEY_verify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                                  static_cast<size_t>(signature.size()),
                                  reinterpret_cast<const unsigned char *>(digest.constData()),
                                  static_cast<size_t>(digest.size())) == 1;
  ERR_clear_error();
  return ok;
}

bool chainTrusted(X509 *certificate, STACK_OF(X509) * untrusted) {
  X509_STORE *store = UDFTrustStore::shared();
  UDFX509StoreCtxPtr context(X509_STORE_CTX_new());
  // The default verification parameters set no purpose, so none is checked: a signing
  // certificate need not be fit for S/MIME.
  const bool trusted = store != nullptr && context && X509_STORE_CTX_init(context.get(), store, certificate, untrusted) == 1 &&
                       X509_verify_cert(context.get()) == 1;
  ERR_clear_error();
  return trusted;
}

// The encapsulated content, when the message carries one.
const ASN1_OCTET_STRING *encapsulatedContent(CMS_ContentInfo *message) {
  ASN1_OCTET_STRING **content = CMS_get0_content(message);
  return content == nullptr ? nullptr : *content;
}

// Checks the signature alone; the chain is judged afterwards.
std::variant<ErrorStatus, bool> signatureMatches(CMS_SignerInfo *signer, X509 *certificate, const QByteArray &content) {
  X509_ALGOR *digestAlgorithm = nullptr;
  CMS_SignerInfo_get0_algs(signer, nullptr, nullptr, &digestAlgorithm, nullptr);
  const EVP_MD *md = digestAlgorithm == nullptr ? nullptr : EVP_get_digestbyobj(digestAlgorithm->algorithm);
  EVP_PKEY *key = X509_get0_pubkey(certificate);
  if (md == nullptr || key == nullptr) {
    return UDFOpenSSL::takeErrorStatus();
  }
  const QByteArray contentDigest = UDFOpenSSL::digest(md, content);
  if (contentDigest.isEmpty()) {
    return UDFOpenSSL::takeErrorStatus();
  }
  const QByteArray signature = signatureBytes(signer);
  if (CMS_signed_get_attr_count(signer) <= 0) {
    return verifyDigestSignature(key, md, contentDigest, signature) ||
           UDFRsaDigestInfo::verifyRecovered(key, md, contentDigest, signature);
  }
  const auto *messageDigest = static_cast<const ASN1_OCTET_STRING *>(
      CMS_signed_get0_data_by_OBJ(signer, OBJ_nid2obj(NID_pkcs9_messageDigest), -3, V_ASN1_OCTET_STRING));
  ERR_clear_error();
  if (messageDigest == nullptr ||
      QByteArrayView(ASN1_STRING_get0_data(messageDigest), ASN1_STRING_length(messageDigest)) != contentDigest) {
    return false;
  }
  if (CMS_SignerInfo_verify(signer) == 1) {
    return true;
  }
  ERR_clear_error();
  const QByteArray attributesDigest = UDFOpenSSL::digest(md, signedAttributesDER(signer));
  return !attributesDigest.isEmpty() && UDFRsaDigestInfo::verifyRecovered(key, md, attributesDigest, signature);
}

}

X509 *findCertificate(STACK_OF(X509) * certificates, CMS_SignerInfo *signer) {
  for (int index = 0; index < sk_X509_num(certificates); ++index) {
    X509 *candidate = sk_X509_value(certificates, index);
    if (CMS_SignerInfo_cert_cmp(signer, candidate) == 0) {
      return candidate;
    }
  }
  return nullptr;
}

Outcome check(CMS_ContentInfo *message, CMS_SignerInfo *signer, X509 *certificate, STACK_OF(X509) * certificates,
              const std::optional<QByteArray> &content) {
  // A message that carries its own content would be checked against that content, so any
  // content.xml could pass: the signer counts only when both are the same bytes.
  if (const ASN1_OCTET_STRING *embedded = encapsulatedContent(message)) {
    const QByteArrayView embeddedBytes(ASN1_STRING_get0_data(embedded), ASN1_STRING_length(embedded));
    if (!content || embeddedBytes != *content) {
      return {0, State::invalidSignature};
    }
  } else if (!content) {
    return {0, State::needsDetachedContent};
  }
  if (certificate == nullptr) {
    return {0, State::unverifiable};
  }
  CMS_SignerInfo_set1_signer_cert(signer, certificate);
  const std::variant<ErrorStatus, bool> matches = signatureMatches(signer, certificate, *content);
  if (const auto *status = std::get_if<ErrorStatus>(&matches)) {
    return {*status, State::unverifiable};
  }
  if (!std::get<bool>(matches)) {
    return {0, State::invalidSignature};
  }
  return {0, chainTrusted(certificate, certificates) ? State::valid : State::untrustedCertificate};
}

std::optional<QDateTime> signingTime(CMS_SignerInfo *signer) {
  const int index = CMS_signed_get_attr_by_NID(signer, NID_pkcs9_signingTime, -1);
  if (index >= 0) {
    const ASN1_TYPE *value = X509_ATTRIBUTE_get0_type(CMS_signed_get_attr(signer, index), 0);
    if (value != nullptr && (value->type == V_ASN1_UTCTIME || value->type == V_ASN1_GENERALIZEDTIME)) {
      if (std::optional<QDateTime> time = UDFOpenSSL::dateFromASN1(value->value.utctime)) {
        return time;
      }
    }
  }
  // The time-stamp token is a SignedData whose content is a TSTInfo.
  const auto *token = static_cast<const ASN1_STRING *>(
      CMS_unsigned_get0_data_by_OBJ(signer, OBJ_nid2obj(NID_id_smime_aa_timeStampToken), -3, V_ASN1_SEQUENCE));
  ERR_clear_error();
  if (token == nullptr) {
    return std::nullopt;
  }
  const unsigned char *cursor = ASN1_STRING_get0_data(token);
  UDFCMSPtr tokenMessage(d2i_CMS_ContentInfo(nullptr, &cursor, ASN1_STRING_length(token)));
  const ASN1_OCTET_STRING *info = tokenMessage ? encapsulatedContent(tokenMessage.get()) : nullptr;
  std::optional<QDateTime> time;
  if (info != nullptr) {
    const unsigned char *infoCursor = ASN1_STRING_get0_data(info);
    if (TS_TST_INFO *tst = d2i_TS_TST_INFO(nullptr, &infoCursor, ASN1_STRING_length(info))) {
      time = UDFOpenSSL::dateFromASN1(TS_TST_INFO_get_time(tst));
      TS_TST_INFO_free(tst);
    }
  }
  ERR_clear_error();
  return time;
}

}
