// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFTokenEnvironment.h"
#include "core/sign/UDFDocumentSigner.h"
#include "core/sign/UDFPKCS11Tokens.h"
#include "tests/core/sign/TokenTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks which PKCS#11 drivers are detected on disk, and that the token report joins those drivers
// with the card readers and the signing identities. Detection runs against a temporary root filled
// from this table, while the report looks at the real machine and a software token. Whole entries
// are compared in order, so names, paths and row order here must equal those detectDrivers
// returns, and the cases pick rows by index.
const QList<UDFPKCS11Driver> kTable{
    {"TÜBİTAK AKİS (libakisp11)", "/usr/local/lib/libakisp11.so"},
    {"TÜBİTAK AKİS (Library)", "/usr/lib/libakisp11.so"},
    {"SafeNet / eToken (E-Güven / E-Tuğra)", "/usr/lib/libeToken.so"},
    {"SafeNet PKCS#11", "/usr/lib/libIDPrimePKCS11.so"},
    {"OpenSC PKCS#11", "/usr/lib/x86_64-linux-gnu/opensc-pkcs11.so"},
    {"OpenSC (Homebrew)", "/home/linuxbrew/.linuxbrew/lib/opensc-pkcs11.so"},
    {"ePass2003 / TürkTrust", "/usr/lib/libcastle.so.1.0.0"},
};

}

TEST(TokenEnvironment_drivers, onlyFilesThatExistInTableOrder) {
  struct Case {
    const char *what;
    QList<int> present; // rows of the table given a file
    bool asFolder = false;
  };
  const QList<Case> cases{
      {"none", {}},
      {"only Homebrew's OpenSC", {5}},
      {"all, created in reverse", {6, 5, 4, 3, 2, 1, 0}},
      {"two AKİS rows and ePass", {6, 1, 0}},
      {"a folder counts as present", {2}, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A new root for each case keeps the files of one case from being found in the next.
    QTemporaryDir root;
    for (const int row : c.present) {
      // Table paths begin with a slash, so they can be appended directly to the root, which stands
      // in for "/".
      const QString path = root.path() + kTable.at(row).path;
      QDir().mkpath(QFileInfo(path).path());
      if (c.asFolder) {
        QDir().mkpath(path);
      } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      }
    }
    // The order of creation must not show in the result: rows {6, 1, 0} are expected back as 0, 1,
    // 6.
    QList<int> rows = c.present;
    std::sort(rows.begin(), rows.end());
    QList<UDFPKCS11Driver> expected;
    for (const int row : rows) {
      expected.append(kTable.at(row));
    }
    EXPECT_EQ(UDFTokenEnvironment::detectDrivers(root.path()), expected);
  }
}

// The report is made over a module list of the test's own, so that what the machine's p11-kit
// configuration offers (other tokens, other drivers) plays no part.
TEST(TokenEnvironment_report, combinesReadersDriversAndIdentities) {
  TestPKI pki;
  pki.makeRoot("root", "/CN=Ortam Kök");
  pki.makeCertificate("signer", "root", "/CN=Ortam İmzacı");
  TestToken token(pki, "ortam", "1234", false);
  token.import("signer", "01");

  const UDFTokenEnvironmentReport report = UDFDocumentSigner::inspectTokenEnvironment({TestToken::module()});
  // What is installed differs between machines, so the expected list is worked out here from the
  // real paths, in table order.
  QList<UDFPKCS11Driver> installed;
  for (const UDFPKCS11Driver &driver : kTable) {
    if (QFileInfo::exists(driver.path)) {
      installed.append(driver);
    }
  }
  EXPECT_EQ(report.detectedPKCS11Drivers, installed);
  EXPECT_EQ(report.keychainIdentities, UDFPKCS11Tokens::listIdentities(TestToken::module()));
  ASSERT_EQ(report.keychainIdentities.size(), 1);
  EXPECT_EQ(report.keychainIdentities.first().commonName, QStringLiteral("Ortam İmzacı"));
  // Without a PC/SC service there are no readers; with one, the names are not empty.
  if (!QFileInfo::exists("/run/pcscd/pcscd.comm")) {
    EXPECT_TRUE(report.connectedSmartCardSlots.isEmpty());
  }
  for (const QString &reader : report.connectedSmartCardSlots) {
    EXPECT_FALSE(reader.isEmpty());
  }

  struct Case {
    const char *what;
    QStringList modules;
    int identities;
  };
  // A module that cannot be loaded adds nothing and does not stop the ones after it; a module
  // listed twice still gives its identity once.
  const QList<Case> cases{
      {"no module", {}, 0},
      {"a missing module, then the token's", {"/nonexistent/libpkcs11.so", TestToken::module()}, 1},
      {"the token's module twice", {TestToken::module(), TestToken::module()}, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(UDFDocumentSigner::inspectTokenEnvironment(c.modules).keychainIdentities.size(), c.identities);
  }
}
