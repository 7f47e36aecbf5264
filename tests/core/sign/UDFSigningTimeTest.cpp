// SPDX-License-Identifier: LicenseRef-Proprietary
// A signer without the signing-time attribute takes its time from its time-stamp token;
// the token here is made by `openssl ts`.
#include "core/sign/UDFSignatureVerifier.h"
#include "tests/core/sign/SignTestSupport.h"

#include <openssl/cms.h>

#include <gtest/gtest.h>

namespace {

// Signs one small document with OpenSSL, makes a single time-stamp token, and checks which time
// the verifier reports when the signer has no time, only the token, or a signing-time attribute
// and the token. withTimeStamp adds the token after signing, as an unsigned attribute. The
// reported time is held against the clock, against what openssl prints, and against the same
// signature without the token.
const QByteArray kTimedContent = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\"/>\n";

// No clock precision is set, so the token's time comes in whole seconds; the bounds in the test
// allow for that.
const QByteArray kTsaConfig = R"([ tsa ]
default_tsa = tsa_config
[ tsa_config ]
serial = ./tsaserial
crypto_device = builtin
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256
ordering = yes
ess_cert_id_alg = sha256
)";

// Adds `token` (a time-stamp token's DER) as the first signer's unsigned attribute.
QByteArray withTimeStamp(const QByteArray &der, const QByteArray &token) {
  // d2i moves the pointer it is given past the bytes it has read, so it works on this separate
  // cursor.
  const auto *cursor = reinterpret_cast<const unsigned char *>(der.constData());
  CMS_ContentInfo *cms = d2i_CMS_ContentInfo(nullptr, &cursor, der.size());
  CMS_SignerInfo *si = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms), 0);
  EXPECT_EQ(CMS_unsigned_add1_attr_by_NID(si, NID_id_smime_aa_timeStampToken, V_ASN1_SEQUENCE, token.constData(),
                                          static_cast<int>(token.size())),
            1);
  // A null pointer makes i2d allocate the buffer; it is copied into result before OPENSSL_free
  // releases it.
  unsigned char *out = nullptr;
  const int length = i2d_CMS_ContentInfo(cms, &out);
  QByteArray result(reinterpret_cast<const char *>(out), length);
  OPENSSL_free(out);
  CMS_ContentInfo_free(cms);
  return result;
}

}

TEST(SigningTime_sources, attributeElseTimeStampElseNone) {
  TestPKI pki;
  pki.makeRoot("root", "/CN=Zaman Kök");
  pki.makeCertificate("signer", "root", "/CN=Zaman İmzacı");
  pki.openssl({"req", "-new", "-nodes", "-newkey", "rsa:2048", "-keyout", "tsa.key", "-out", "tsa.csr", "-subj", "/CN=Test TSA"});
  pki.writeFile("tsa.ext", "extendedKeyUsage=critical,timeStamping\n");
  pki.openssl({"x509", "-req", "-in", "tsa.csr", "-CA", "root.crt", "-CAkey", "root.key", "-set_serial", "77", "-days", "30",
               "-extfile", "tsa.ext", "-out", "tsa.crt"});
  pki.writeFile("ts.cnf", kTsaConfig);
  pki.writeFile("tsaserial", "01\n");

  // The second taken off matters because the token drops fractions: started at 10:00:00.7, a token
  // stamped 10:00:00 would otherwise lie before the start.
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
  const QByteArray bare = pki.signWithOpenSSL(kTimedContent, {"signer"}, {"-noattr"});
  pki.writeFile("imprint.bin", "signature value stands in here");
  pki.openssl({"ts", "-query", "-data", "imprint.bin", "-sha256", "-cert", "-out", "query.tsq"});
  // -token_out writes the bare token, which is what the attribute holds, instead of the whole
  // time-stamp response around it.
  pki.openssl({"ts", "-reply", "-queryfile", "query.tsq", "-inkey", "tsa.key", "-signer", "tsa.crt", "-config", "ts.cnf",
               "-token_out", "-out", "token.der"});
  const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
  const QByteArray token = pki.readFile("token.der");

  const UDFSignatureReport withoutTime = UDFSignatureVerifier::verify(kTimedContent, bare);
  ASSERT_EQ(withoutTime.signers.size(), 1);
  EXPECT_FALSE(withoutTime.signers.first().signingTime.has_value());

  const UDFSignatureReport stamped = UDFSignatureVerifier::verify(kTimedContent, withTimeStamp(bare, token));
  EXPECT_EQ(stamped.status, withoutTime.status) << "unsigned attributes do not touch the signature";
  ASSERT_EQ(stamped.signers.size(), 1);
  ASSERT_TRUE(stamped.signers.first().signingTime.has_value());
  EXPECT_LE(before, *stamped.signers.first().signingTime);
  EXPECT_GE(after, *stamped.signers.first().signingTime);

  // openssl prints the token's time; ours must be the same instant.
  const QString text = QString::fromUtf8(pki.openssl({"ts", "-reply", "-in", "token.der", "-token_in", "-text"}));
  const qsizetype at = text.indexOf("Time stamp: ");
  ASSERT_GE(at, 0);
  // 12 is the length of "Time stamp: ". simplified() folds the padding of a one-digit day, so "Mar
  // 5" becomes "Mar 5" and fits the "MMM d" format.
  const QString printed = text.mid(at + 12, text.indexOf('\n', at) - at - 12).simplified();
  EXPECT_EQ(stamped.signers.first().signingTime->toString("MMM d HH:mm:ss yyyy 'GMT'"), printed);

  const QByteArray attributed = pki.signWithOpenSSL(kTimedContent, {"signer"});
  const UDFSignatureReport both = UDFSignatureVerifier::verify(kTimedContent, withTimeStamp(attributed, token));
  ASSERT_EQ(both.signers.size(), 1);
  // With both present the attribute wins: adding the token must leave the reported time unchanged.
  EXPECT_EQ(both.signers.first().signingTime,
            UDFSignatureVerifier::verify(kTimedContent, attributed).signers.first().signingTime);
}
