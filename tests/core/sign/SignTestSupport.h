// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

// A throw-away public-key infrastructure made with the openssl command in a temporary folder:
// roots, intermediates, signer certificates, PKCS#12 files and CMS signatures made by OpenSSL
// itself, so that the code under test is checked against a tool it did not write.
class TestPKI {
public:
  TestPKI();

  // The full path of `name` in the temporary folder.
  QString path(const QString &name) const;

  void writeFile(const QString &name, const QByteArray &bytes) const;
  QByteArray readFile(const QString &name) const;

  // A self-signed root: `name`.key and `name`.crt.
  void makeRoot(const QString &name, const QString &subject);

  // A certificate for `subject` issued by `issuer` (a root or intermediate made before):
  // `name`.key and `name`.crt. `keyType` is "rsa" or "ec"; `serial` is given in hexadecimal.
  void makeCertificate(const QString &name, const QString &issuer, const QString &subject, bool isCA = false,
                       const QString &serial = QStringLiteral("1001"), const QString &keyType = QStringLiteral("rsa"));

  // A PKCS#12 file of `name`'s key and certificate plus `extraCertificates` (names).
  QByteArray makePKCS12(const QString &name, const QString &password, const QStringList &extraCertificates = {},
                        bool legacy = false);

  // Signs `content` with `openssl cms -sign -binary -outform DER`, one -signer per name.
  QByteArray signWithOpenSSL(const QByteArray &content, const QStringList &signers, const QStringList &extraArguments = {});

  // `openssl cms -verify -binary -inform DER -content ... -CAfile <anchor>.crt`; true when the
  // command accepts the signature.
  bool verifyWithOpenSSL(const QByteArray &content, const QByteArray &signature, const QString &anchor);

  // `openssl cms -cmsout -print` of a DER signature.
  QString printSignature(const QByteArray &signature);

  // Output of `openssl x509 -noout <options>` for `name`.crt.
  QString certificateInfo(const QString &name, const QStringList &options);

  // The DER bytes of `name`.crt.
  QByteArray certificateDER(const QString &name);

  // Runs openssl; fails the current test when it exits non-zero and `mustSucceed` is set.
  QByteArray openssl(const QStringList &arguments, bool mustSucceed = true, int *exitCode = nullptr);

private:
  QTemporaryDir m_dir;
};

// PEM text of DER bytes with the given label, lines of 64 characters.
QByteArray pemArmour(const QByteArray &der, const QByteArray &label);

class QString;
struct UDFSignatureReport;
struct UDFSignerInfo;

// Readable failure messages for the types the signature tests compare.
void PrintTo(const QString &text, std::ostream *out);
void PrintTo(const UDFSignatureReport &report, std::ostream *out);
void PrintTo(const UDFSignerInfo &signer, std::ostream *out);
