// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkKeychainStore.h"
#include "kit/system/VelkSecretService.h"
#include "tests/kit/system/keychain/KeyringDaemonSupport.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

void PrintTo(const VelkKeychainError &error, std::ostream *out) {
  *out << "keyring error " << error.code << ": " << error.message.toStdString();
}

namespace {

const QString service = QStringLiteral("com.quorvane.test");
const QString account = QStringLiteral("token");

class KeychainStoreTest : public testing::Test {
protected:
  void SetUp() override {
    m_daemon = std::make_unique<KeyringDaemon>();
    ASSERT_TRUE(m_daemon->startupProblem().isEmpty()) << m_daemon->startupProblem().toStdString();
  }

  std::unique_ptr<KeyringDaemon> m_daemon;
};

// The real keyring, except that it refuses every store as a full or unreachable one would.
class RefusingKeyring final : public VelkSecretService {
public:
  std::optional<VelkKeychainError> storeReplacing(const VelkKeychainItemKey &, QByteArrayView) override {
    return VelkKeychainError{5, QStringLiteral("refused")};
  }
  std::optional<QByteArray> lookup(const VelkKeychainItemKey &key) override { return session().lookup(key); }
  bool contains(const VelkKeychainItemKey &key) override { return session().contains(key); }
  void clear(const VelkKeychainItemKey &key) override { session().clear(key); }
};

TEST_F(KeychainStoreTest, keychain_savedSecretLoadsBackAndExists) {
  EXPECT_EQ(VelkKeychainStore::save(QStringLiteral("s3cret"), service, account), std::nullopt);
  EXPECT_EQ(VelkKeychainStore::load(service, account), QStringLiteral("s3cret"));
  EXPECT_TRUE(VelkKeychainStore::exists(service, account));
  EXPECT_EQ(m_daemon->itemCount(service, account), 1);
}

TEST_F(KeychainStoreTest, keychain_secretsOfEveryShapeRoundTrip) {
  const QList<QString> secrets = {
      QString(),
      QStringLiteral("İstanbul ğüşöç ĞÜŞÖÇ ı"),
      QStringLiteral("line one\nline two\ttab"),
      QString::fromUtf8("emoji \xF0\x9F\x94\x91 key"),
      QStringLiteral("before") + QChar(u'\0') + QStringLiteral("after"),
      QString(4096, QLatin1Char('x')),
  };
  for (const QString &secret : secrets) {
    SCOPED_TRACE(secret.left(40).toStdString());
    ASSERT_EQ(VelkKeychainStore::save(secret, service, account), std::nullopt);
    EXPECT_EQ(VelkKeychainStore::load(service, account), secret);
  }
}

TEST_F(KeychainStoreTest, keychain_secondSaveReplacesTheFirstInOneItem) {
  ASSERT_EQ(VelkKeychainStore::save(QStringLiteral("first"), service, account), std::nullopt);
  ASSERT_EQ(VelkKeychainStore::save(QStringLiteral("second"), service, account), std::nullopt);
  EXPECT_EQ(VelkKeychainStore::load(service, account), QStringLiteral("second"));
  EXPECT_EQ(m_daemon->itemCount(service, account), 1);
}

TEST_F(KeychainStoreTest, keychain_pairsAreKeptApart) {
  ASSERT_EQ(VelkKeychainStore::save(QStringLiteral("a"), service, account), std::nullopt);
  ASSERT_EQ(VelkKeychainStore::save(QStringLiteral("b"), service, QStringLiteral("other")), std::nullopt);
  ASSERT_EQ(VelkKeychainStore::save(QStringLiteral("c"), QStringLiteral("com.quorvane.else"), account), std::nullopt);
  EXPECT_EQ(VelkKeychainStore::load(service, account), QStringLiteral("a"));
  EXPECT_EQ(VelkKeychainStore::load(service, QStringLiteral("other")), QStringLiteral("b"));
  EXPECT_EQ(VelkKeychainStore::load(QStringLiteral("com.quorvane.else"), account), QStringLiteral("c"));
}

TEST_F(KeychainStoreTest, keychain_neverSavedPairIsAbsent) {
  EXPECT_EQ(VelkKeychainStore::load(service, account), std::nullopt);
  EXPECT_FALSE(VelkKeychainStore::exists(service, account));
}

TEST_F(KeychainStoreTest, keychain_removeLeavesNothingAndMissingRemoveIsQuiet) {
  ASSERT_EQ(VelkKeychainStore::save(QStringLiteral("gone soon"), service, account), std::nullopt);
  VelkKeychainStore::remove(service, account);
  EXPECT_EQ(VelkKeychainStore::load(service, account), std::nullopt);
  EXPECT_FALSE(VelkKeychainStore::exists(service, account));
  EXPECT_EQ(m_daemon->itemCount(service, account), 0);
  VelkKeychainStore::remove(service, account);
  EXPECT_FALSE(VelkKeychainStore::exists(service, account));
}

TEST_F(KeychainStoreTest, keychain_refusedSaveKeepsTheOldSecret) {
  ASSERT_EQ(VelkKeychainStore::save(QStringLiteral("old"), service, account), std::nullopt);
  RefusingKeyring refusing;
  const std::optional<VelkKeychainError> error = VelkKeychainStore::save(refusing, QStringLiteral("new"), service, account);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, 5);
  EXPECT_EQ(VelkKeychainStore::load(service, account), QStringLiteral("old"));
  EXPECT_EQ(m_daemon->itemCount(service, account), 1);
}

TEST_F(KeychainStoreTest, keychain_lockedItemExistsWithoutPrompt) {
  ASSERT_EQ(VelkKeychainStore::save(QStringLiteral("locked away"), service, account), std::nullopt);
  ASSERT_TRUE(m_daemon->lockDefaultCollection());
  EXPECT_TRUE(VelkKeychainStore::exists(service, account));
  EXPECT_FALSE(VelkKeychainStore::exists(service, QStringLiteral("nobody")));
}

}

namespace {

// Everything below `folder` that mentions `needle`.
QStringList filesMentioning(const QString &folder, const QByteArray &needle) {
  QStringList found;
  QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle)) {
      found.append(file.fileName());
    }
  }
  return found;
}

TEST(KeychainWithoutKeyring, keychain_unreachableKeyringRefusesAndWritesNoFile) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    environment.insert(QString::fromLatin1(name), home.path());
  }
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                     QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
  environment.insert(QStringLiteral("VELK_KEYCHAIN_UNREACHABLE_PROBE"), QStringLiteral("1"));
  QProcess probe;
  probe.setProcessEnvironment(environment);
  probe.setWorkingDirectory(home.path());
  probe.start(QCoreApplication::applicationFilePath(), {});
  ASSERT_TRUE(probe.waitForFinished(60000));
  EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(probe.exitCode(), 0) << "the save claimed success without a keyring";
  EXPECT_EQ(filesMentioning(home.path(), "probe-secret-4711"), QStringList());
}

}
