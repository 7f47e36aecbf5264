// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditsAccountFile.h"
#include "kit/credits/VelkCreditsAccountManager.h"
#include "kit/credits/VelkCreditsAddresses.h"
#include "kit/credits/VelkCreditsEndpoints.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks where the account token is kept and which addresses the credits code accepts. The file
// tests save and clear tokens through a manager on a temporary folder, then look at the disk
// directly: bytes, permission bits, leftover temporary files, links and modification times. The
// address tests call the resolving functions with overrides, environment variables and settings.
// Environment and settings are shared by the whole process, so the tests that change them put them
// back or remove their entries.
mode_t modeOf(const QString &path) {
  struct stat info {};
  // Looks at a link itself, not at what it points to.
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
  // Drops the file type bits, so the result can be compared with a plain mode such as 0600.
  return info.st_mode & 07777;
}

// Creates missing parent folders first. The bytes are on disk for the next reader once the file
// object closes on return.
void writeFile(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray readFile(const QString &path) {
  QFile file(path);
  // A file that cannot be opened reads the same as an empty one, so comparisons need a non-empty
  // expected text to prove that the file exists.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList leftovers(const QString &dir) {
  // Names that start with a dot are listed only with the Hidden flag; without it this list would
  // be empty whatever was left behind.
  return QDir(dir).entryList({QStringLiteral(".account.*")}, QDir::Hidden | QDir::Files);
}

// Restores an environment variable when the test ends.
class EnvironmentGuard {
public:
  // Whether the variable was set is kept apart from its value, because qgetenv gives an empty
  // array both for an unset variable and for an empty one. The name is held as a pointer, so it
  // must outlive the guard, as a literal does.
  explicit EnvironmentGuard(const char *name) : m_name(name), m_set(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name)) {}
  ~EnvironmentGuard() {
    if (m_set) {
      qputenv(m_name, m_value);
    } else {
      qunsetenv(m_name);
    }
  }

private:
  const char *m_name;
  bool m_set;
  QByteArray m_value;
};

const QString gateway = QStringLiteral("https://gw.example");

} // namespace

TEST(CreditsAccountFile, tokenIsStoredTrimmedUnderTheGatewayKey) {
  QTemporaryDir dir;
  // Neither folder level exists yet, so the save has to create both. The blanks and the final
  // slash of the address must not reach the key in the file.
  VelkCreditsAccountManager manager(dir.path() + QStringLiteral("/new/acct"), std::nullopt,
                                    QStringLiteral("  https://gw.example/ "));
  ASSERT_TRUE(manager.saveToken(QStringLiteral("  tok \n")));
  EXPECT_EQ(manager.savedToken(), QStringLiteral("tok"));
  const QString file = dir.path() + QStringLiteral("/new/acct/account.json");
  // Pins the exact bytes: two-space indent, slashes written as \/ and no final newline.
  EXPECT_EQ(readFile(file), QByteArray("{\n  \"account-token https:\\/\\/gw.example\" : \"tok\"\n}"));
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(modeOf(dir.path() + QStringLiteral("/new/acct")), 0700u);
  EXPECT_EQ(modeOf(dir.path() + QStringLiteral("/new")), 0700u);
  EXPECT_TRUE(leftovers(dir.path() + QStringLiteral("/new/acct")).isEmpty());

  // Blank tokens touch nothing; other members survive rewrites; clearing keeps other gateways.
  const QByteArray before = readFile(file);
  // A blank token counts as a successful save, yet the file keeps its bytes.
  ASSERT_TRUE(manager.saveToken(QStringLiteral(" \n ")));
  EXPECT_EQ(readFile(file), before);
  // Two managers on one folder share one file and differ only in the gateway part of the key, so
  // clearing through the first must leave the second's entry.
  VelkCreditsAccountManager other(dir.path() + QStringLiteral("/new/acct"), std::nullopt, QStringLiteral("https://other"));
  ASSERT_TRUE(other.saveToken(QStringLiteral("t2")));
  manager.clearLocalToken();
  EXPECT_FALSE(manager.savedToken());
  EXPECT_EQ(other.savedToken(), QStringLiteral("t2"));
}

TEST(CreditsAccountFile, ownFoldersOthersMayWriteAreTightenedAndOthersFoldersRefused) {
  QTemporaryDir dir;
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0750), 0);
  VelkCreditsAccountManager manager(dir.path(), std::nullopt, gateway);
  ASSERT_TRUE(manager.saveToken(QStringLiteral("tok")));
  EXPECT_EQ(modeOf(dir.path()), 0750u) << "a private enough folder keeps its permissions";

  // What a folder made under umask 002 looks like: the token can still be saved and cleared.
  for (const mode_t open : {0775u, 0707u}) {
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), open), 0);
    EXPECT_TRUE(manager.saveToken(QStringLiteral("new")).ok()) << open;
    // Only the write bits of group and others are taken away: 0775 becomes 0755 and 0707 becomes
    // 0705.
    EXPECT_EQ(modeOf(dir.path()), open & ~0022u);
    EXPECT_EQ(manager.savedToken(), QStringLiteral("new"));
  }
  // Opened up again, since the saves above narrowed the folder; this time clearing has to cope
  // with it.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0775), 0);
  EXPECT_TRUE(manager.clearLocalToken());
  EXPECT_FALSE(manager.savedToken());

  if (::geteuid() == 0) { // only root can hand a folder to another user
    ASSERT_TRUE(manager.saveToken(QStringLiteral("tok")).ok());
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), 65534, 65534), 0);
    // Mode 0777 lets anybody write here, so the refusal below comes from the manager's own check
    // of the folder and not from the system.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    EXPECT_FALSE(manager.saveToken(QStringLiteral("new")).ok()) << "someone else's open folder is refused";
    EXPECT_EQ(modeOf(dir.path()), 0777u);
    EXPECT_FALSE(manager.clearLocalToken()) << "a token that stays is reported";
    EXPECT_EQ(manager.savedToken(), QStringLiteral("tok"));
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), 0, 0), 0);
  }
}

TEST(CreditsAccountFile, failedWritesLeaveNoTemporaryFile) {
  QTemporaryDir dir;
  // The target's name is taken by a folder: the final rename fails.
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("account.json/inner")));
  VelkCreditsAccountManager manager(dir.path(), std::nullopt, gateway);
  EXPECT_FALSE(manager.saveToken(QStringLiteral("tok")).ok());
  EXPECT_TRUE(leftovers(dir.path()).isEmpty());
}

TEST(CreditsAccountFile, neverWritesThroughALink) {
  QTemporaryDir dir;
  const QString outside = dir.path() + QStringLiteral("/outside.json");
  writeFile(outside, "{}");
  ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/acct")));
  ::chmod(QFile::encodeName(dir.path() + QStringLiteral("/acct")).constData(), 0700);
  ASSERT_TRUE(QFile::link(outside, dir.path() + QStringLiteral("/acct/account.json")));
  VelkCreditsAccountManager manager(dir.path() + QStringLiteral("/acct"), std::nullopt, gateway);
  ASSERT_TRUE(manager.saveToken(QStringLiteral("tok")));
  // Had the save followed the link, the token would now stand in the outside file.
  EXPECT_EQ(readFile(outside), QByteArray("{}")) << "the link is replaced, its target untouched";
  EXPECT_FALSE(QFileInfo(dir.path() + QStringLiteral("/acct/account.json")).isSymLink());
}

TEST(CreditsAccountFile, legacyFileIsKeptInStepOnlyWhenItExists) {
  QTemporaryDir dir;
  const QString primary = dir.path() + QStringLiteral("/p");
  const QString legacy = dir.path() + QStringLiteral("/l");
  // The second folder is the legacy one. It does not exist yet, and a save must not create it.
  VelkCreditsAccountManager manager(primary, legacy, gateway);
  ASSERT_TRUE(manager.saveToken(QStringLiteral("tok")));
  EXPECT_FALSE(QFileInfo::exists(legacy + QStringLiteral("/account.json")));

  // A primary file holding a number is no text map: the legacy token is read, and the next
  // save rewrites the primary with only the new member.
  writeFile(primary + QStringLiteral("/account.json"), R"({"account-token https:\/\/gw.example":"x","n":1})");
  writeFile(legacy + QStringLiteral("/account.json"), R"({"account-token https:\/\/gw.example":" old ","keep":"me"})");
  // The token is trimmed on reading as well: " old " comes back as "old". The "x" in the primary
  // is passed over because the number beside it spoils the whole file.
  EXPECT_EQ(manager.savedToken(), QStringLiteral("old"));
  ASSERT_TRUE(manager.saveToken(QStringLiteral("new")));
  EXPECT_EQ(VelkCreditsAccountFile::read(primary + QStringLiteral("/account.json"))->size(), 1);
  const auto legacyMap = VelkCreditsAccountFile::read(legacy + QStringLiteral("/account.json"));
  ASSERT_TRUE(legacyMap);
  EXPECT_EQ(legacyMap->value(QStringLiteral("keep")), QStringLiteral("me"));
  // The key is looked up with plain slashes, because \/ in JSON is just another spelling of a
  // slash.
  EXPECT_EQ(legacyMap->value(QStringLiteral("account-token https://gw.example")), QStringLiteral("new"));

  // Clearing where the key is absent writes nothing.
  VelkCreditsAccountManager elsewhere(primary, legacy, QStringLiteral("https://none"));
  const QDateTime before = QFileInfo(primary + QStringLiteral("/account.json")).lastModified();
  {
    QFile file(primary + QStringLiteral("/account.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Moves the file's time 100 seconds into the past. Any rewrite would set it to the present, so
    // the comparison below notices one even where file times are coarse.
    ASSERT_TRUE(file.setFileTime(before.addSecs(-100), QFileDevice::FileModificationTime));
  }
  elsewhere.clearLocalToken();
  EXPECT_EQ(QFileInfo(primary + QStringLiteral("/account.json")).lastModified(), before.addSecs(-100));
}

TEST(CreditsAccountFile, foldersFromTheEnvironment) {
  EnvironmentGuard first("QUORVANE_ACCOUNT_DIR");
  EnvironmentGuard second("ZARNOWRANK_ACCOUNT_DIR");
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);

  qputenv("QUORVANE_ACCOUNT_DIR", "/tmp/acct ");
  qputenv("ZARNOWRANK_ACCOUNT_DIR", "/tmp/z");
  VelkCreditsAccountManager withBlank;
  // The trailing blank stays part of the folder name. With this variable set there is no legacy
  // file, although the second variable is set too.
  EXPECT_EQ(withBlank.primaryAccountFile(), QStringLiteral("/tmp/acct /account.json"));
  EXPECT_FALSE(withBlank.legacyAccountFile());

  // A value of blanks alone names no folder, but it does not hand over to the second variable
  // either: the standard data folder is used, and a legacy file comes with it.
  qputenv("QUORVANE_ACCOUNT_DIR", "   ");
  VelkCreditsAccountManager blanks;
  EXPECT_EQ(blanks.primaryAccountFile(), data + QStringLiteral("/Quorvane/account.json"));
  EXPECT_TRUE(blanks.legacyAccountFile());

  // Only when the first variable is absent does the second one name the folder.
  qunsetenv("QUORVANE_ACCOUNT_DIR");
  VelkCreditsAccountManager legacyOnly;
  EXPECT_EQ(legacyOnly.primaryAccountFile(), QStringLiteral("/tmp/z/account.json"));
  EXPECT_FALSE(legacyOnly.legacyAccountFile());
}

// Goes up the order one step at a time: built-in default, stored setting, environment variable,
// and last the caller's override, which beats them all.
TEST(CreditsAddresses, gatewayResolutionOrder) {
  EnvironmentGuard env("QUORVANE_API_URL");
  qunsetenv("QUORVANE_API_URL");
  // A value left in the settings by an earlier run would otherwise win over the default.
  QSettings().remove(VelkCreditsEndpoints::gatewayURLDefaultsKey());
  EXPECT_EQ(VelkCreditsAddresses::resolvedGatewayURL(std::nullopt), VelkCreditsEndpoints::defaultGatewayURL());
  // A stored number is not taken as an address, and the blank override below does not count as
  // one, so the default still applies.
  QSettings().setValue(VelkCreditsEndpoints::gatewayURLDefaultsKey(), 5);
  EXPECT_EQ(VelkCreditsAddresses::resolvedGatewayURL(QStringLiteral("  ")), VelkCreditsEndpoints::defaultGatewayURL());
  QSettings().setValue(VelkCreditsEndpoints::gatewayURLDefaultsKey(), QStringLiteral("https://d/"));
  EXPECT_EQ(VelkCreditsAddresses::resolvedGatewayURL(QStringLiteral("  ")), QStringLiteral("https://d"));
  qputenv("QUORVANE_API_URL", " https://e// ");
  EXPECT_EQ(VelkCreditsAddresses::resolvedGatewayURL(std::nullopt), QStringLiteral("https://e"));
  EXPECT_EQ(VelkCreditsAddresses::resolvedGatewayURL(QStringLiteral(" https://o/\n")), QStringLiteral("https://o"));
  QSettings().remove(VelkCreditsEndpoints::gatewayURLDefaultsKey());
}

// Turkish has its own page names at the root, while German shares the English pages under /en. A
// final slash on the portal address does not double.
TEST(CreditsAddresses, portalPagesAndWhatMayBeOpened) {
  EXPECT_EQ(VelkCreditsAddresses::topUpURL(QStringLiteral("https://p/"), VelkLanguage::tr),
            QUrl(QStringLiteral("https://p/kredi")));
  EXPECT_EQ(VelkCreditsAddresses::topUpURL(QStringLiteral("https://p"), VelkLanguage::de),
            QUrl(QStringLiteral("https://p/en/credits")));
  EXPECT_EQ(VelkCreditsAddresses::budgetsURL(QStringLiteral("https://p"), VelkLanguage::tr),
            QUrl(QStringLiteral("https://p/kullanim")));
  EXPECT_EQ(VelkCreditsAddresses::budgetsURL(QStringLiteral("https://p"), VelkLanguage::en),
            QUrl(QStringLiteral("https://p/en/usage")));
  // Plain http is accepted for this machine only, as the localhost and [::1] cases show.
  EXPECT_FALSE(VelkCreditsAddresses::topUpURL(QStringLiteral("http://evil.example"), VelkLanguage::en));
  EXPECT_FALSE(VelkCreditsAddresses::topUpURL(QStringLiteral("javascript:alert(1)"), VelkLanguage::en));
  EXPECT_TRUE(VelkCreditsAddresses::topUpURL(QStringLiteral("http://localhost:8080"), VelkLanguage::en));
  EXPECT_TRUE(VelkCreditsAddresses::isPermittedServiceURL(QUrl(QStringLiteral("http://[::1]:9/"))));
  // Opening in the browser is the looser rule: http to another host passes here, while schemes
  // that reach files or shares do not.
  EXPECT_TRUE(VelkCreditsAddresses::isOpenableURL(QUrl(QStringLiteral("http://portal.example/d"))));
  EXPECT_FALSE(VelkCreditsAddresses::isOpenableURL(QUrl(QStringLiteral("file:///etc/passwd"))));
  EXPECT_FALSE(VelkCreditsAddresses::isOpenableURL(QUrl(QStringLiteral("smb://host/share"))));
}
