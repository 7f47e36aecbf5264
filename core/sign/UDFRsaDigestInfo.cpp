// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFRsaDigestInfo.h"

#include "core/sign/UDFOpenSSLHandles.h"

#include <openssl/err.h>
#include <openssl/obj_mac.h>
#include <openssl/rsa.h>

#include <array>
#include <utility>

namespace UDFRsaDigestInfo {
namespace {

// Last arc of the SHA-2 family's object identifiers 2.16.840.1.101.3.4.2.n.
int sha2Arc(const EVP_MD *md) {
  // The SHA-3 digests and SHA-1 have no row here, so they end in 0 below, as does a null digest
  // through NID_undef.
  static constexpr std::array<std::pair<int, int>, 6> kArcs{{
      {NID_sha256, 1},
      {NID_sha384, 2},
      {NID_sha512, 3},
      {NID_sha224, 4},
      {NID_sha512_224, 5},
      {NID_sha512_256, 6},
  }};
  const int nid = md == nullptr ? NID_undef : EVP_MD_get_type(md);
  for (const auto &[digestNid, arc] : kArcs) {
    if (digestNid == nid) {
      return arc;
    }
  }
  return 0;
}

}

QByteArray encode(const EVP_MD *md, QByteArrayView digest, bool withNullParameter) {
  const int arc = sha2Arc(md);
  // A digest whose length differs from that of its algorithm is refused as well, so a SHA-256 `md`
  // takes exactly 32 bytes.
  if (arc == 0 || digest.size() != EVP_MD_get_size(md)) {
    return {};
  }
  // The 0x09 counts nine identifier bytes: the eight that follow it here and the arc appended
  // next.
  static constexpr char kOidPrefix[] = {0x06, 0x09, 0x60, char(0x86), 0x48, 0x01, 0x65, 0x03, 0x04, 0x02};
  QByteArray algorithm(kOidPrefix, sizeof kOidPrefix);
  algorithm.append(static_cast<char>(arc));
  if (withNullParameter) {
    // The explicit length is needed because the second byte is zero; an append by C string would
    // stop after 0x05.
    algorithm.append("\x05\x00", 2);
  }
  // Every length here is below 128, so each fits the short form in one byte.
  QByteArray body;
  // For SHA-256 with the NULL parameter, `algorithm` is 13 bytes, `body` is 2 + 13 + 2 + 32 = 49
  // and the whole DigestInfo is 51.
  body.append(char(0x30)).append(static_cast<char>(algorithm.size())).append(algorithm);
  body.append(char(0x04)).append(static_cast<char>(digest.size())).append(digest);
  QByteArray info;
  info.append(char(0x30)).append(static_cast<char>(body.size())).append(body);
  return info;
}

bool verifyRecovered(EVP_PKEY *publicKey, const EVP_MD *md, QByteArrayView digest, QByteArrayView signature) {
  if (publicKey == nullptr || EVP_PKEY_get_base_id(publicKey) != EVP_PKEY_RSA || sha2Arc(md) == 0) {
    return false;
  }
  UDFEvpPKeyCtxPtr context(EVP_PKEY_CTX_new(publicKey, nullptr));
  QByteArray recovered(EVP_PKEY_get_size(publicKey), Qt::Uninitialized);
  // Goes in as the room in the buffer and comes back as the number of bytes recovered, which the
  // truncation below relies on.
  size_t recoveredLength = static_cast<size_t>(recovered.size());
  const bool ok = context && EVP_PKEY_verify_recover_init(context.get()) == 1 &&
                  EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) == 1 &&
                  EVP_PKEY_verify_recover(context.get(), reinterpret_cast<unsigned char *>(recovered.data()), &recoveredLength,
                                          reinterpret_cast<const unsigned char *>(signature.data()),
                                          static_cast<size_t>(signature.size())) == 1;
  ERR_clear_error();
  if (!ok) {
    return false;
  }
  recovered.truncate(static_cast<qsizetype>(recoveredLength));
  // Comparing whole encodings instead of parsing the recovered block means that extra bytes or
  // another algorithm identifier make the check fail.
  return recovered == encode(md, digest, false) || recovered == encode(md, digest, true);
}

}
