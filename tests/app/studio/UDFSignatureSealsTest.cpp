// SPDX-License-Identifier: LicenseRef-Proprietary
// The seals of listed signed files follow the files on disk: a file changed while it is listed is
// checked again, however it was changed, and its seal says what the new check found.
#include "app/studio/UDFSignatureSeals.h"
#include "app/studio/UDFWatchedFiles.h"
#include "tests/core/folders/FolderTestSupport.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

// A content.xml signed by a lawyer under a root nobody here trusts, and the same signature over
// the content changed afterwards; OpenSSL agrees which one holds.
struct SignedContainers {
  TestPKI pki;
  QByteArray intact;
  QByteArray tampered;

  SignedContainers() {
    pki.makeRoot(QStringLiteral("kok"), QStringLiteral("/CN=Deneme Kök"));
    pki.makeCertificate(QStringLiteral("avukat"), QStringLiteral("kok"), QStringLiteral("/CN=Av. Zeynep Kaya"));
    const QByteArray content = contentXMLOfLines({QStringLiteral("İmzalı istinaf dilekçesi")});
    const QByteArray changed = contentXMLOfLines({QStringLiteral("İmzadan sonra değiştirilmiş istinaf dilekçesi")});
    const QByteArray signature = pki.signWithOpenSSL(content, {QStringLiteral("avukat")});
    EXPECT_TRUE(pki.verifyWithOpenSSL(content, signature, QStringLiteral("kok")));
    EXPECT_FALSE(pki.verifyWithOpenSSL(changed, signature, QStringLiteral("kok")));
    intact = containerOf(content, signature);
    tampered = containerOf(changed, signature);
  }
};

void writeInPlace(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// As editors save: a new file beside the old one, renamed over it.
void replaceByRename(const QString &path, const QByteArray &bytes) {
  const QString beside = path + QStringLiteral(".kayit");
  writeInPlace(beside, bytes);
  ASSERT_EQ(std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()), 0);
}

bool sealBecomes(const UDFSignatureSeals &seals, const QString &path, UDFSignatureSeal seal) {
  return QTest::qWaitFor([&] { return seals.seal(path) == seal; }, 10000);
}

}

TEST(UDFSignatureSeals, aListedFileChangedOnDiskIsCheckedAgain) {
  const SignedContainers containers;
  using Change = std::function<void(const QString &, const QByteArray &)>;
  const Change removeThenWrite = [](const QString &path, const QByteArray &bytes) {
    ASSERT_TRUE(QFile::remove(path));
    // The removal is told on its own, before the file comes back: a seal that was already broken
    // shows no sign of it, so this is a pause longer than the changes take to settle.
    QTest::qWait(UDFWatchedFiles::kSettleMs * 3);
    writeInPlace(path, bytes);
  };
  const struct {
    const char *what;
    QByteArray changedTo;
    Change change;
  } cases[] = {
      {"its content changed after signing, written in place", containers.tampered, writeInPlace},
      {"overwritten with text", QByteArray("Bu dosya artık düz metin.\n"), writeInPlace},
      {"replaced by a changed copy renamed over it", containers.tampered, replaceByRename},
      {"removed and written again changed", containers.tampered, removeThenWrite},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    CaseFolder folder;
    const QString listed = folder.write(QStringLiteral("imzali.udf"), containers.intact);
    const QString neighbour = folder.write(QStringLiteral("komsu.udf"), containers.intact);
    UDFSignatureSeals seals;
    QObject list;
    seals.check({listed, neighbour}, &list);
    ASSERT_TRUE(sealBecomes(seals, listed, UDFSignatureSeal::intact));
    ASSERT_TRUE(sealBecomes(seals, neighbour, UDFSignatureSeal::intact));

    c.change(listed, c.changedTo);
    EXPECT_TRUE(sealBecomes(seals, listed, UDFSignatureSeal::broken));
    EXPECT_EQ(seals.seal(neighbour), UDFSignatureSeal::intact);
    // Put back as it was signed, by the same way it was changed: the watch on it still holds.
    c.change(listed, containers.intact);
    EXPECT_TRUE(sealBecomes(seals, listed, UDFSignatureSeal::intact));
    c.change(listed, c.changedTo);
    EXPECT_TRUE(sealBecomes(seals, listed, UDFSignatureSeal::broken));
  }
}

// A file stays followed only while a list shows it: one the list no longer names, or whose list
// is gone, is let go, and the others of the list are still followed.
TEST(UDFSignatureSeals, onlyTheFilesOfTheListsOnScreenAreFollowed) {
  const SignedContainers containers;
  CaseFolder folder;
  const QString first = folder.write(QStringLiteral("birinci.udf"), containers.intact);
  const QString second = folder.write(QStringLiteral("ikinci.udf"), containers.intact);
  UDFSignatureSeals seals;
  QObject startPage;
  seals.check({first}, &startPage);
  {
    QObject hub;
    seals.check({first, second}, &hub);
    seals.check({second}, &hub);
    EXPECT_EQ(seals.listedFiles(), (QSet<QString>{first, second}));
  }
  EXPECT_EQ(seals.listedFiles(), QSet<QString>{first});
  ASSERT_TRUE(sealBecomes(seals, first, UDFSignatureSeal::intact));
  writeInPlace(first, containers.tampered);
  EXPECT_TRUE(sealBecomes(seals, first, UDFSignatureSeal::broken));
}
