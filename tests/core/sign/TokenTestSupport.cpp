// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/core/sign/TokenTestSupport.h"

#include <QDir>
#include <QProcess>

#include <libp11.h>
#include <openssl/pem.h>

#include <gtest/gtest.h>

// Sets up a SoftHSM2 token for a test and puts keys and certificates of a TestPKI on it. The
// constructor writes a configuration and points SOFTHSM2_CONF at it before it initialises the
// token, because softhsm2-util inherits the environment and finds the token folder through it.
// Imports depend on that same variable, so they belong within the object's lifetime. The
// destructor puts the earlier value back, which lets tokens nest as long as the inner one goes
// first.
TestToken::TestToken(TestPKI &pki, const QString &label, const QString &pin, bool removableSlots)
    : m_pki(pki), m_label(label), m_pin(pin), m_previousConfig(qgetenv("SOFTHSM2_CONF")) {
  const QString folder = pki.path("tokens-" + label);
  QDir().mkpath(folder);
  pki.writeFile("softhsm2-" + label + ".conf", ("directories.tokendir = " + folder +
                                                "\nobjectstore.backend = file\n"
                                                "log.level = ERROR\nslots.removable = " +
                                                (removableSlots ? "true" : "false") + "\n")
                                                   .toUtf8());
  qputenv("SOFTHSM2_CONF", pki.path("softhsm2-" + label + ".conf").toUtf8());
  runSoftHsm({"--init-token", "--free", "--label", label, "--pin", pin, "--so-pin", "87654321"});
}

TestToken::~TestToken() {
  // qgetenv gives an empty array for an unset variable as well as for an empty one; both end up
  // unset here.
  if (m_previousConfig.isEmpty()) {
    qunsetenv("SOFTHSM2_CONF");
  } else {
    qputenv("SOFTHSM2_CONF", m_previousConfig);
  }
}

QByteArray TestToken::runSoftHsm(const QStringList &arguments) {
  QProcess process;
  process.start(QStringLiteral("softhsm2-util"), arguments);
  process.waitForFinished(-1);
  EXPECT_EQ(process.exitCode(), 0) << "softhsm2-util " << arguments.join(u' ').toStdString() << "\n"
                                   << process.readAllStandardError().toStdString()
                                   << process.readAllStandardOutput().toStdString();
  // The failure message above is evaluated only when the exit code is wrong, and it drains
  // standard output; the caller then gets an empty array.
  return process.readAllStandardOutput();
}

void TestToken::removePublicKey(const QByteArray &idHex) {
  QProcess process;
  // The type restricts the deletion to the public half; the private key and the certificate under
  // the same id stay on the token.
  process.start(QStringLiteral("pkcs11-tool"), {"--module", module(), "--token-label", m_label, "--login", "--pin", m_pin,
                                                "--delete-object", "--type", "pubkey", "--id", QString::fromLatin1(idHex)});
  process.waitForFinished(-1);
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

void TestToken::import(const QString &name, const QByteArray &idHex, bool key, bool certificate) {
  if (key) {
    // softhsm2-util takes the key as PKCS#8. It is written unencrypted because the import below
    // passes no pass phrase for the file.
    m_pki.openssl({"pkcs8", "-topk8", "-nocrypt", "-in", name + ".key", "-out", name + ".pk8"});
    runSoftHsm({"--import", m_pki.path(name + ".pk8"), "--token", m_label, "--label", name, "--id", QString::fromLatin1(idHex),
                "--pin", m_pin});
  }
  if (!certificate) {
    return;
  }
  PKCS11_CTX *context = PKCS11_CTX_new();
  ASSERT_EQ(PKCS11_CTX_load(context, module().toLocal8Bit().constData()), 0);
  PKCS11_SLOT *slots = nullptr;
  unsigned int count = 0;
  ASSERT_EQ(PKCS11_enumerate_slots(context, &slots, &count), 0);
  PKCS11_SLOT *slot = nullptr;
  for (unsigned int index = 0; index < count; ++index) {
    // A slot may hold no token, hence the null check before the label is read.
    if (slots[index].token != nullptr && m_label == QString::fromUtf8(slots[index].token->label)) {
      slot = &slots[index];
    }
  }
  ASSERT_NE(slot, nullptr);
  // The 1 asks for a read-write session, which storing an object needs; the 0 in the login below
  // selects the user rather than the security officer.
  EXPECT_EQ(PKCS11_open_session(slot, 1), 0);
  EXPECT_EQ(PKCS11_login(slot, 0, m_pin.toUtf8().constData()), 0);
  BIO *bio = BIO_new_file(m_pki.path(name + ".crt").toLocal8Bit().constData(), "r");
  X509 *x509 = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  // The same hexadecimal id went to softhsm2-util for the key, so "0c" becomes the byte 0x0c on
  // both objects and ties them together. The local copies exist because libp11 takes non-const
  // pointers.
  QByteArray id = QByteArray::fromHex(idHex);
  QByteArray label = name.toUtf8();
  EXPECT_EQ(PKCS11_store_certificate(slot->token, x509, label.data(), reinterpret_cast<unsigned char *>(id.data()),
                                     static_cast<size_t>(id.size()), nullptr),
            0);
  X509_free(x509);
  // The slots belong to the context and the loaded module, so they are released first, then the
  // module is unloaded, then the context is freed.
  PKCS11_release_all_slots(context, slots, count);
  PKCS11_CTX_unload(context);
  PKCS11_CTX_free(context);
}
