// SPDX-License-Identifier: LicenseRef-Proprietary
// Saves that die or run out of room: the target holds the old or the new document, never a
// part of one, and the temporaries of killed saves go with the next successful save.
#include "core/format/UDFDocumentService.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// About 250 kB of content.xml, so that a save takes long enough to be caught in every step.
UDFDocument documentOf(const QString &word, int paragraphs) {
  UDFDocument document;
  for (int i = 0; i < paragraphs; ++i) {
    UDFParagraph paragraph;
    paragraph.inlines.push_back(UDFInlineNode::text(
        UDFTextRun{.text = QStringLiteral("%1 paragraf %2: dava dosyasına ilişkin açıklama").arg(word).arg(i)}));
    document.blocks.push_back(UDFBlock::paragraph(paragraph));
  }
  return document;
}

QStringList leftovers(const QString &folder) {
  return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden | QDir::System);
}

// Which of the two documents the file holds by the text it opens to, or an explanation.
std::string whichDocument(const QString &path, const QString &oldText, const QString &newText) {
  const auto opened = UDFDocumentService::openFile(path);
  if (!opened) {
    return "does not open: " + describeError(opened.error()).toStdString();
  }
  const QString text = opened->plainText();
  return text == oldText ? "old" : text == newText ? "new" : "another document";
}

int exitCodeOf(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Under AddressSanitizer each fork copies a far larger process and a save runs unoptimised:
// fewer kills there still walk the kill paths under the sanitizer in reasonable time.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKills = 40;
#else
constexpr int kKills = 300;
#endif

TEST(DocumentService_killedSave, targetIsAlwaysTheOldOrTheNewDocument) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("belge.udf"));
  const UDFDocument oldDocument = documentOf(QStringLiteral("eski"), 800);
  const UDFDocument newDocument = documentOf(QStringLiteral("yeni"), 900);
  ASSERT_TRUE(UDFDocumentService::save(oldDocument, target));

  // How long a child takes here to start and save twice: the kills spread over that time.
  const auto started = std::chrono::steady_clock::now();
  const pid_t timed = ::fork();
  ASSERT_GE(timed, 0);
  if (timed == 0) {
    const bool saved = UDFDocumentService::save(newDocument, target) && UDFDocumentService::save(oldDocument, target);
    ::_exit(saved ? 0 : 1);
  }
  ASSERT_EQ(exitCodeOf(timed), 0);
  const auto twoSaves = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();

  std::mt19937 random(14);
  std::uniform_int_distribution<long long> delay(0, twoSaves);
  int killsLeavingATemporary = 0;
  int killsAfterTheNewOne = 0;
  // A loaded machine can put every one of the first kills before or after the saves: more kills
  // then, until both outcomes were met, rather than a run that proves nothing.
  const auto bothOutcomesMet = [&] { return killsLeavingATemporary > 0 && killsAfterTheNewOne > 0; };
  for (int kill = 0; kill < kKills || (!bothOutcomesMet() && kill < 4 * kKills); ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) { // until killed; alternating keeps both documents in play
        (void)UDFDocumentService::save(i % 2 == 0 ? newDocument : oldDocument, target);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    ASSERT_EQ(exitCodeOf(child), -1);

    const std::string held = whichDocument(target, oldDocument.plainText(), newDocument.plainText());
    ASSERT_TRUE(held == "old" || held == "new") << "after kill " << kill << ": " << held;
    killsAfterTheNewOne += held == "new" ? 1 : 0;
    killsLeavingATemporary += leftovers(dir.path()).isEmpty() ? 0 : 1;
  }
  // Otherwise the kills never met a save in the middle and the test proved nothing.
  EXPECT_GT(killsLeavingATemporary, 0);
  EXPECT_GT(killsAfterTheNewOne, 0);

  ASSERT_TRUE(UDFDocumentService::save(newDocument, target));
  EXPECT_EQ(whichDocument(target, oldDocument.plainText(), newDocument.plainText()), "new");
  EXPECT_EQ(leftovers(dir.path()).join(QStringLiteral(", ")).toStdString(), "");
}

QString temporaryName(const QString &target) {
  return QStringLiteral(".%1.%2.part").arg(target, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

TEST(DocumentService_killedSave, onlyUnlockedTemporariesOfTheTargetAreRemoved) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto file = [&](const QString &name) { return dir.filePath(name); };
  const auto create = [&](const QString &name) {
    QFile f(file(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    f.write("part of an earlier save");
  };
  const QString stale = temporaryName(QStringLiteral("belge.udf"));
  const QString live = temporaryName(QStringLiteral("belge.udf"));
  const QString linked = temporaryName(QStringLiteral("belge.udf"));
  const QString folder = temporaryName(QStringLiteral("belge.udf"));
  const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  const QStringList kept{
      QStringLiteral(".belge.udf.part"),
      QStringLiteral(".belge.udf.") + uuid + QStringLiteral(".part.bak"),
      QStringLiteral(".belge.udf.") + uuid.toLower() + QStringLiteral(".part"),
      QStringLiteral(".belge.udf.") + uuid.left(35) + QStringLiteral(".part"),
      QStringLiteral("belge.udf.") + uuid + QStringLiteral(".part"),
      temporaryName(QStringLiteral("diger.udf")), // another target's, removed by that one's saves
      QStringLiteral("kullanici.txt"),
  };
  for (const QString &name : kept) {
    create(name);
  }
  create(stale);
  create(live);
  ASSERT_EQ(::symlink("kullanici.txt", QFile::encodeName(file(linked)).constData()), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir(folder));

  // A save running elsewhere holds its temporary locked until it renames it.
  const int liveFd = ::open(QFile::encodeName(file(live)).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(liveFd, 0);
  ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);

  ASSERT_TRUE(UDFDocumentService::save(documentOf(QStringLiteral("yeni"), 3), file(QStringLiteral("belge.udf"))));
  EXPECT_FALSE(QFile::exists(file(stale)));
  EXPECT_TRUE(QFile::exists(file(live))) << "a running save keeps its temporary";
  for (const QString &name : kept) {
    EXPECT_EQ(TestPaths::readFile(file(name)), "part of an earlier save") << name.toStdString();
  }
  EXPECT_TRUE(QFileInfo(file(linked)).isSymLink());
  EXPECT_TRUE(QFileInfo(file(folder)).isDir());

  ::close(liveFd); // that save died: its temporary goes with the next one
  ASSERT_TRUE(UDFDocumentService::save(documentOf(QStringLiteral("yeni"), 3), file(QStringLiteral("belge.udf"))));
  EXPECT_FALSE(QFile::exists(file(live)));
  EXPECT_TRUE(QFile::exists(file(kept.last())));
}

// A save into a full file system: a small tmpfs mounted in a mount namespace of a child
// process when we may, else a file-size limit on the child. Returns the child's exit code:
// 0 when the save failed with `expected` and left the old file and no temporary behind.
int saveIntoFullDisk(const QString &folder, bool tmpfs, const UDFDocument &document, const QString &expected) {
  const pid_t child = ::fork();
  if (child != 0) {
    return exitCodeOf(child);
  }
  if (tmpfs) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0) {
      ::_exit(77);
    }
  } else {
    std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead
    const rlimit limit{64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      ::_exit(3);
    }
  }
  const QString target = folder + QStringLiteral("/belge.udf");
  const UDFDocument small = documentOf(QStringLiteral("eski"), 3);
  if (!UDFDocumentService::save(small, target)) {
    ::_exit(4);
  }
  const auto saved = UDFDocumentService::save(document, target);
  if (saved || describeError(saved.error()) != expected) {
    ::_exit(5);
  }
  const auto reopened = UDFDocumentService::openFile(target);
  if (!reopened || reopened->plainText() != small.plainText()) {
    ::_exit(6);
  }
  ::_exit(leftovers(folder).isEmpty() ? 0 : 7);
}

TEST(DocumentService_fullDisk, saveFailsWithTheSystemTextAndKeepsTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Far larger than the room left even after deflating.
  UDFDocument large = documentOf(QStringLiteral("yeni"), 20);
  large.blocks.clear();
  std::mt19937 random(7);
  QString noise;
  for (int i = 0; i < 200'000; ++i) {
    noise += QChar(u'a' + static_cast<char16_t>(random() % 26));
  }
  UDFParagraph paragraph;
  paragraph.inlines.push_back(UDFInlineNode::text(UDFTextRun{.text = noise}));
  large.blocks.push_back(UDFBlock::paragraph(paragraph));

  EXPECT_EQ(saveIntoFullDisk(dir.path(), false, large, QStringLiteral("Dosya kaydedilemedi: Dosya çok büyük")), 0);
  const QString mountPoint = dir.filePath(QStringLiteral("tmpfs"));
  ASSERT_TRUE(QDir().mkdir(mountPoint));
  const int onTmpfs = saveIntoFullDisk(mountPoint, true, large, QStringLiteral("Dosya kaydedilemedi: Aygıtta boş yer kalmadı"));
  if (onTmpfs == 77) {
    GTEST_SKIP() << "no mount namespace here for a small tmpfs";
  }
  EXPECT_EQ(onTmpfs, 0);
}

}
