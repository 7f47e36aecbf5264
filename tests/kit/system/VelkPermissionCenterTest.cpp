// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkPermissionCenter.h"
#include "kit/system/VelkCodeSignatureStatus.h"
#include "kit/system/VelkSystemPermissionKind.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Category = VelkProtectedFolderCategory;
using Kind = VelkCodeSignatureStatus::Kind;

// Each id must lead back to its own kind through fromId(), and no kind has a settings address
// here. The list compared at the end fixes both the spelling of the ids and the order of
// allCases().
TEST(PermissionKinds, permissions_nineCasesNamedByThemselves) {
  QStringList ids;
  for (VelkSystemPermissionKind kind : VelkSystemPermission::allCases()) {
    ids.append(VelkSystemPermission::id(kind));
    EXPECT_EQ(VelkSystemPermission::fromId(ids.last()), kind);
    EXPECT_EQ(VelkSystemPermission::settingsURL(kind), std::nullopt);
  }
  EXPECT_EQ(ids, (QStringList{"accessibility", "screenRecording", "systemAudio", "fullDiskAccess", "filesAndFolders",
                              "automation", "camera", "microphone", "localNetwork"}));
  // The lookup is case sensitive: "camera" is an id, "Camera" is not.
  EXPECT_EQ(VelkSystemPermission::fromId(QStringLiteral("Camera")), std::nullopt);
}

TEST(CodeRequirement, permissions_requirementTextsClassify) {
  struct Case {
    QString text;
    VelkCodeSignatureStatus expected;
  };
  const QString appleAnchored = QStringLiteral("anchor apple generic and identifier \"com.quorvane.velkudf\"");
  // This text names a hash and a certificate at once. The certificate decides, so a check for
  // cdhash alone must not come first.
  const QString both = QStringLiteral("cdhash H\"ab\" or certificate leaf[subject.OU] = X");
  // Blank text gives the default status, and so does an identifier without a certificate or hash.
  // Outer white space is trimmed from the text that is kept. Keywords match in either case, yet
  // "Certificate Root" is returned as it was spelled.
  const Case cases[] = {
      {QString(), {}},
      {QStringLiteral(" \n\t "), {}},
      {QStringLiteral("  ") + appleAnchored + QStringLiteral("\n"), {Kind::stableCertificate, appleAnchored}},
      {QStringLiteral("Certificate Root = H\"01\""), {Kind::stableCertificate, QStringLiteral("Certificate Root = H\"01\"")}},
      {QStringLiteral("cdhash H\"0123abcd\""), {Kind::adHocCDHash, QStringLiteral("cdhash H\"0123abcd\"")}},
      {both, {Kind::stableCertificate, both}},
      {QStringLiteral("identifier \"com.quorvane.velkudf\""), {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const VelkCodeSignatureStatus status = VelkCodeSignatureStatus::classifyCodeRequirement(c.text);
    EXPECT_EQ(status, c.expected);
    EXPECT_EQ(status.isStableForTCC(), c.expected.kind == Kind::stableCertificate);
  }
  // Without a requirement text the summary is a word for the kind; otherwise it is the text
  // itself.
  EXPECT_EQ((VelkCodeSignatureStatus{Kind::unsignedCode, {}}.requirementSummary()), QStringLiteral("unsigned"));
  EXPECT_EQ(VelkCodeSignatureStatus{}.requirementSummary(), QStringLiteral("unknown"));
  EXPECT_EQ((VelkCodeSignatureStatus{Kind::adHocCDHash, QStringLiteral("cdhash x")}.requirementSummary()),
            QStringLiteral("cdhash x"));
}

TEST(CodeRequirement, permissions_linuxProgramsAreUnsigned) {
  const QUrl self = QUrl::fromLocalFile(QCoreApplication::applicationFilePath());
  // An existing program counts as unsigned, while a path with no file behind it gives unknown, so
  // the two must be told apart.
  EXPECT_EQ(VelkPermissionCenter::codeSignatureStatus(self).kind, Kind::unsignedCode);
  EXPECT_EQ(VelkPermissionCenter::codeSignatureStatus(QUrl::fromLocalFile(QStringLiteral("/no/such/program"))).kind,
            Kind::unknown);
}

TEST(ProtectedFolders, permissions_foldersClassify) {
  const QString home = QStringLiteral("/home/ayse");
  struct Case {
    QString path;
    QString home;
    std::optional<Category> expected;
  };
  // Library packages are recognised by their extension in either case, at any depth inside them
  // and outside the home folder too. The other categories need a whole path component below the
  // home folder: DesktopOther is not Desktop, and Library/mail is not Library/Mail. Dot segments
  // and trailing slashes are resolved first, so dava/../dilekce still lies in Documents. Library
  // alone has no category.
  const Case cases[] = {
      {"/home/ayse/Pictures/Aile.PhotosLibrary", home, Category::photosLibrary},
      {"/home/ayse/Pictures/Aile.photoslibrary/originals/1.jpg", home, Category::photosLibrary},
      {"/srv/Music/Library.musiclibrary", home, Category::mediaLibrary},
      {"/srv/TV.tvlibrary/x", home, Category::mediaLibrary},
      {"/home/ayse/Desktop", home, Category::desktop},
      {"/home/ayse/Desktop/", "/home/ayse/", Category::desktop},
      {"~/Documents/dava", home, std::nullopt},
      {"/home/ayse/Documents/dava/../dilekce", home, Category::documents},
      {"/home/ayse/Downloads", home, Category::downloads},
      {"/home/ayse/DesktopOther", home, std::nullopt},
      {"/home/ayse/Library", home, std::nullopt},
      {"/home/ayse/Library/Mail", home, Category::libraryAppData},
      {"/home/ayse/Library/Mail/V10", "/home/ayse/", Category::libraryAppData},
      {"/home/ayse/Library/Application Support/AddressBook", home, Category::libraryAppData},
      {"/home/ayse/Library/Application Support/Other", home, std::nullopt},
      {"/home/ayse/Library/Fonts", home, std::nullopt},
      {"/home/ayse/Library/mail", home, std::nullopt},
      {"/", home, std::nullopt},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_EQ(VelkPermissionCenter::classifyProtectedFolder(c.path, c.home), c.expected);
  }
  // A tilde means the real home folder, which is not the one passed here.
  EXPECT_EQ(VelkPermissionCenter::classifyProtectedFolder(QStringLiteral("~/Documents/dava"), QDir::homePath()),
            Category::documents);
}

TEST(ProtectedFolders, permissions_walkSkipsOnlyWhatWouldPrompt) {
  const QString home = QStringLiteral("/home/ayse");
  struct Case {
    QString path;
    QString root;
    bool fullDiskAccess;
    bool skip;
  };
  // A protected folder is skipped unless the walk started at it or inside it, or full disk access
  // is given. Library is skipped from "/", but not when the root is Library/Mail, since it is then
  // an ancestor of the root. Starting in Mail does not open its neighbour Safari. Library/Fonts is
  // walked from Library because it is not protected, and /data/Documents because it is outside the
  // home folder.
  const Case cases[] = {
      {"/home/ayse/Desktop", "/", false, true},
      {"/home/ayse/Documents", "/", false, true},
      {"/home/ayse/Downloads", "/home", false, true},
      {"/home/ayse/.Trash", "/home/ayse/", false, true},
      {"/home/ayse/Documents", "/", true, false},
      {"/home/ayse/Documents", "/home/ayse/Documents", false, false},
      {"/home/ayse/Documents/dava", "/home/ayse/Documents", false, false},
      {"/home/ayse/Music", "/", false, false},
      {"/home/ayse/Library", "/", false, true},
      {"/home/ayse/Library", "/home/ayse/Library/Mail", false, false},
      {"/home/ayse/Library/Mail", "/home/ayse/Library/Mail", false, false},
      {"/home/ayse/Library/Mail", "/home/ayse/Library", false, true},
      {"/home/ayse/Library/Safari", "/home/ayse/Library/Mail", false, true},
      {"/home/ayse/Library/Mail/V10", "/home/ayse/Library/Mail", false, false},
      {"/home/ayse/Library/Fonts", "/home/ayse/Library", false, false},
      {"/home/ayse", "/home/ayse/Library/Mail", false, false},
      {"/home", "/home/ayse/Library/Mail", false, false},
      {"/data/Aile.PhotosLibrary", "/data", false, true},
      {"/data/Aile.PhotosLibrary", "/data/Aile.PhotosLibrary/", false, false},
      {"/data/Documents", "/data", false, false},
  };
  for (const Case &c : cases) {
    // The trace names path and root together, since the same path has different answers from
    // different roots.
    SCOPED_TRACE((c.path + QStringLiteral(" from ") + c.root).toStdString());
    EXPECT_EQ(VelkPermissionCenter::shouldSkipSubdirectoryToAvoidTCCPrompts(c.path, c.root, c.fullDiskAccess, home), c.skip);
  }
}

TEST(FullDiskAccess, permissions_probesOpenWithoutReading) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // A home folder with none of the probed items gives no proof of access, so the answer is false.
  EXPECT_FALSE(VelkPermissionCenter::isFullDiskAccessGranted(home.path(), false));
  ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("Library/Messages"))));
  QFile chat(home.filePath(QStringLiteral("Library/Messages/chat.db")));
  ASSERT_TRUE(chat.open(QIODevice::WriteOnly));
  // The file stays empty. Being able to open it is enough, whatever it holds.
  chat.close();
  // The trailing slash checks that the probe path is still built correctly from such a home
  // folder.
  EXPECT_TRUE(VelkPermissionCenter::isFullDiskAccessGranted(home.path() + QStringLiteral("/"), false));
  // With the database gone, the next answer cannot come from it and has to rest on the .Trash
  // folder.
  ASSERT_TRUE(chat.remove());
  ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral(".Trash"))));
  EXPECT_TRUE(VelkPermissionCenter::isFullDiskAccessGranted(home.path(), true));
}

TEST(Permissions, permissions_screenAndInputFollowThePlatform) {
  // The tests run offscreen: neither X11's open access nor anything to grant.
  EXPECT_FALSE(VelkPermissionCenter::isAccessibilityGranted(true));
  EXPECT_FALSE(VelkPermissionCenter::isScreenRecordingGranted());
  // There is nothing to compare here: the call only has to return for a kind without a settings
  // address.
  VelkPermissionCenter::openSystemSettings(VelkSystemPermissionKind::camera);
}

}
