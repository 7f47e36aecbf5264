// SPDX-License-Identifier: LicenseRef-Proprietary
// The system's roots reach the store whichever way the system keeps them: as a hashed folder
// (looked up root by root) or only as a bundle file.
#include "core/sign/UDFTrustStore.h"
#include "core/sign/UDFOpenSSLHandles.h"
#include "tests/core/sign/SignTestSupport.h"
#include "tests/support/TestPaths.h"

#include <QTemporaryDir>

#include <openssl/x509_vfy.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedVariable {
public:
  ScopedVariable(const char *name, const QByteArray &value) : m_name(name) {
    if (qEnvironmentVariableIsSet(name)) {
      m_old = qgetenv(name);
    }
    qputenv(name, value);
  }
  ~ScopedVariable() {
    if (m_old) {
      qputenv(m_name, *m_old);
    } else {
      qunsetenv(m_name);
    }
  }
  ScopedVariable(const ScopedVariable &) = delete;
  ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
  const char *m_name;
  std::optional<QByteArray> m_old;
};

// The first root of the system's bundle.
UDFX509Ptr aSystemRoot() {
  return UDFOpenSSL::certificateFromBytes(TestPaths::readFile(QString::fromLocal8Bit(X509_get_default_cert_file())));
}

// A fresh store with the system's roots trusts `root` as it stands.
bool systemRootsTrust(X509 *root) {
  std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), X509_STORE_free);
  UDFTrustStore::addSystemRoots(store.get());
  UDFX509StoreCtxPtr context(X509_STORE_CTX_new());
  if (!context || X509_STORE_CTX_init(context.get(), store.get(), root, nullptr) != 1) {
    return false;
  }
  return X509_verify_cert(context.get()) == 1;
}

TEST(TrustStore_systemRoots, foundInTheHashedFolderOrTheBundle) {
  const UDFX509Ptr root = aSystemRoot();
  ASSERT_TRUE(root) << "the system's CA bundle (ca-certificates) holds no certificate";
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  const QByteArray emptyFolder = QFile::encodeName(empty.path());
  const QByteArray emptyFile = QFile::encodeName(empty.filePath(QStringLiteral("none.pem")));

  EXPECT_TRUE(systemRootsTrust(root.get())) << "the system's own folder and bundle";
  {
    // No hashed roots in the folder: the bundle is read instead.
    const ScopedVariable folder(X509_get_default_cert_dir_env(), emptyFolder);
    EXPECT_TRUE(systemRootsTrust(root.get())) << "bundle only";
  }
  {
    // Neither holds the root: it is not trusted (the environment is what counts).
    const ScopedVariable folder(X509_get_default_cert_dir_env(), emptyFolder);
    const ScopedVariable bundle(X509_get_default_cert_file_env(), emptyFile);
    EXPECT_FALSE(systemRootsTrust(root.get())) << "no roots";
  }
  {
    // A bundle of its own named by the environment counts beside the hashed system folder.
    TestPKI pki;
    pki.makeRoot(QStringLiteral("own"), QStringLiteral("/CN=Own Root"));
    const UDFX509Ptr own = UDFOpenSSL::certificateFromBytes(pki.certificateDER(QStringLiteral("own")));
    ASSERT_TRUE(own);
    const ScopedVariable folder(X509_get_default_cert_dir_env(), QByteArray(X509_get_default_cert_dir()));
    const ScopedVariable bundle(X509_get_default_cert_file_env(), QFile::encodeName(pki.path(QStringLiteral("own.crt"))));
    EXPECT_TRUE(systemRootsTrust(own.get())) << "own bundle";
    EXPECT_TRUE(systemRootsTrust(root.get())) << "system folder beside the own bundle";
  }
}

}
