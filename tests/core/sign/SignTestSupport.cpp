// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/core/sign/SignTestSupport.h"

#include "core/sign/UDFSignatureReport.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

// All keys, certificates and signatures of one object live in its own temporary directory, which
// is removed together with it.
TestPKI::TestPKI() { EXPECT_TRUE(m_dir.isValid()); }

QString TestPKI::path(const QString &name) const { return m_dir.filePath(name); }

// A failed open ends only this helper, not the test that called it. Existing content is truncated,
// so fixed names can be reused, and the file is closed on return, before a command reads it.
void TestPKI::writeFile(const QString &name, const QByteArray &bytes) const {
  QFile file(path(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// A file that cannot be opened records a failure and yields an empty array.
QByteArray TestPKI::readFile(const QString &name) const {
  QFile file(path(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  return file.readAll();
}

// Runs one command inside the temporary directory, so the other methods can pass bare file names.
// Returns standard output only; error output appears just in the failure message.
QByteArray TestPKI::openssl(const QStringList &arguments, bool mustSucceed, int *exitCode) {
  QProcess process;
  process.setWorkingDirectory(m_dir.path());
  process.start(QStringLiteral("openssl"), arguments);
  // Gives the command an immediate end of input, so it cannot wait for something to be typed.
  process.closeWriteChannel();
  process.waitForFinished(-1);
  // A crash becomes -1, which keeps it from looking like a successful exit.
  const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  if (exitCode != nullptr) {
    *exitCode = code;
  }
  if (mustSucceed) {
    EXPECT_EQ(code, 0) << "openssl " << arguments.join(u' ').toStdString() << "\n"
                       << process.readAllStandardError().toStdString();
  }
  return process.readAllStandardOutput();
}

// Creates a self-signed certificate and its key as name.crt and name.key, the naming the other
// methods build on. The key is not encrypted, so later commands need no passphrase.
void TestPKI::makeRoot(const QString &name, const QString &subject) {
  openssl({"req", "-x509", "-new", "-newkey", "rsa:2048", "-nodes", "-utf8", "-keyout", name + ".key", "-out", name + ".crt",
           "-subj", subject, "-days", "30", "-sha256"});
}

// Makes a key and a request, then signs the request with the issuer, whose .crt and .key files
// must already exist. A chain is therefore built from the root downwards.
void TestPKI::makeCertificate(const QString &name, const QString &issuer, const QString &subject, bool isCA,
                              const QString &serial, const QString &keyType) {
  // Any key type other than "ec" gives a 2048-bit RSA key.
  const QStringList key = keyType == QLatin1String("ec")
                              ? QStringList{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1"}
                              : QStringList{"-newkey", "rsa:2048"};
  openssl(QStringList{"req", "-new", "-nodes", "-utf8", "-keyout", name + ".key", "-out", name + ".csr", "-subj", subject} + key);
  // The extensions are supplied at signing time, from this file, and decide whether the
  // certificate may issue others or only sign data.
  writeFile(name + ".ext", isCA ? "basicConstraints=critical,CA:TRUE\nkeyUsage=keyCertSign\n"
                                : "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,nonRepudiation\n");
  // The serial is read as hexadecimal, so "10" means 16.
  openssl({"x509", "-req", "-in", name + ".csr", "-CA", issuer + ".crt", "-CAkey", issuer + ".key", "-set_serial", "0x" + serial,
           "-days", "30", "-sha256", "-extfile", name + ".ext", "-out", name + ".crt"});
}

QByteArray TestPKI::makePKCS12(const QString &name, const QString &password, const QStringList &extraCertificates, bool legacy) {
  QStringList arguments{"pkcs12",      "-export", "-inkey",      name + ".key", "-in",
                        name + ".crt", "-out",    name + ".p12", "-passout",    "pass:" + password};
  // The option takes a single file, so the extra certificates are joined into one in the order
  // given.
  if (!extraCertificates.isEmpty()) {
    QByteArray chain;
    for (const QString &extra : extraCertificates) {
      chain += readFile(extra + ".crt");
    }
    writeFile(name + ".chain.pem", chain);
    arguments << "-certfile" << name + ".chain.pem";
  }
  if (legacy) {
    arguments << "-legacy";
  }
  openssl(arguments);
  return readFile(name + ".p12");
}

// Each signer adds its own certificate and key pair, so several names give one structure with
// several signatures. Unless the extra arguments say otherwise, the signature is detached and does
// not contain the content.
QByteArray TestPKI::signWithOpenSSL(const QByteArray &content, const QStringList &signers, const QStringList &extraArguments) {
  writeFile("to-sign.bin", content);
  QStringList arguments{"cms",         "-sign", "-binary",    "-outform", "DER",   "-in",
                        "to-sign.bin", "-out",  "signed.der", "-md",      "sha256"};
  for (const QString &signer : signers) {
    arguments << "-signer" << signer + ".crt"
              << "-inkey" << signer + ".key";
  }
  openssl(arguments + extraArguments);
  return readFile("signed.der");
}

// A rejected signature is a normal answer here, so a non-zero exit code is returned as false
// instead of failing the test. The content is passed separately, and the chain has to lead to the
// anchor's certificate.
bool TestPKI::verifyWithOpenSSL(const QByteArray &content, const QByteArray &signature, const QString &anchor) {
  writeFile("oracle-content.xml", content);
  writeFile("oracle-sign.sgn", signature);
  int code = -1;
  openssl({"cms", "-verify", "-binary", "-inform", "DER", "-content", "oracle-content.xml", "-in", "oracle-sign.sgn", "-CAfile",
           anchor + ".crt", "-out", "/dev/null"},
          false, &code);
  return code == 0;
}

QString TestPKI::printSignature(const QByteArray &signature) {
  writeFile("print.der", signature);
  return QString::fromUtf8(openssl({"cms", "-cmsout", "-print", "-inform", "DER", "-in", "print.der"}));
}

QString TestPKI::certificateInfo(const QString &name, const QStringList &options) {
  return QString::fromUtf8(openssl(QStringList{"x509", "-noout", "-in", name + ".crt"} + options)).trimmed();
}

QByteArray TestPKI::certificateDER(const QString &name) { return openssl({"x509", "-in", name + ".crt", "-outform", "DER"}); }

// Wraps the Base64 text at 64 characters. For example, 100 bytes encode to 136 characters, written
// as lines of 64, 64 and 8; empty input leaves just the two marker lines.
QByteArray pemArmour(const QByteArray &der, const QByteArray &label) {
  QByteArray text = "-----BEGIN " + label + "-----\n";
  const QByteArray body = der.toBase64();
  for (qsizetype offset = 0; offset < body.size(); offset += 64) {
    text += body.mid(offset, 64) + "\n";
  }
  return text + "-----END " + label + "-----\n";
}

// GoogleTest finds these overloads by the argument's type, so they stand in the global namespace
// like the types they print. Failure messages then show readable text.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

void PrintTo(const UDFSignatureReport &report, std::ostream *out) {
  *out << QJsonDocument(report.toJson()).toJson().toStdString();
}

// Prints a single signer as JSON, so a mismatch shows its fields by name.
void PrintTo(const UDFSignerInfo &signer, std::ostream *out) { *out << QJsonDocument(signer.toJson()).toJson().toStdString(); }
