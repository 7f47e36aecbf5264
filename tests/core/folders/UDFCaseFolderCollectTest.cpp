// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/folders/UDFBatchExportRun.h"
#include "core/folders/UDFCaseFolderService.h"
#include "core/folders/UDFCaseFolderSupport.h"
#include "core/folders/UDFFolderOrder.h"
#include "tests/core/folders/FolderTestSupport.h"
#include "tests/support/UnwrittenPipe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

#include <gtest/gtest.h>

#include <unicode/locid.h>

namespace {

QStringList relativeTo(const CaseFolder &folder, const QStringList &paths) {
  QStringList relative;
  for (const QString &path : paths) {
    relative.append(QDir(folder.root()).relativeFilePath(path));
  }
  return relative;
}

// A folder with every kind of entry the collection must tell apart.
void fillMixedFolder(const CaseFolder &folder) {
  folder.write("a.udf", "x");
  folder.write("B.UDF", "x");
  folder.write("c.Udf", "x");
  folder.write(".gizli.udf", "x");
  folder.write(".gizli-klasor/d.udf", "x");
  folder.write("notlar.txt", "x");
  folder.write("udf", "x");
  folder.makeFolder("klasor.udf");
  folder.write("alt/e.udf", "x");
  folder.write("alt/derin/f.udf", "x");
  folder.link("baglanti.udf", folder.path("a.udf"));
  folder.link("bagli-klasor", folder.path("alt"));
}

TEST(CaseFolderCollect_entries, keepsRegularVisibleUdfFilesOnly) {
  const CaseFolder folder;
  fillMixedFolder(folder);
  const struct {
    bool recursive;
    QStringList expected;
  } cases[] = {
      {false, {"a.udf", "B.UDF", "c.Udf"}},
      {true, {"a.udf", "alt/derin/f.udf", "alt/e.udf", "B.UDF", "c.Udf"}},
  };
  for (const auto &c : cases) {
    const auto files = UDFCaseFolderService::collectUDFFiles(folder.root(), c.recursive);
    ASSERT_TRUE(files.ok()) << c.recursive;
    EXPECT_EQ(relativeTo(folder, *files), c.expected) << c.recursive;
    for (const QString &file : *files) {
      EXPECT_TRUE(QDir::isAbsolutePath(file)) << file.toStdString();
    }
  }
}

// A case folder of one document, "1-dava.udf", beside entries named as UDF files that are no
// regular file: a named pipe, and links to a device, round in a loop, to nothing, to the document
// and to a folder. `named` says each one that is not read (the link to a folder is no file), in
// folder order, with why, as a search names a file it could not read.
struct RefusedEntries {
  explicit RefusedEntries(const CaseFolder &folder) : pipe(folder.path("2-boru.udf")) {
    folder.writeDocument("1-dava.udf", {"dava dilekçesi"});
    folder.makeFolder("alt");
    const struct {
      const char *name;
      QString target;
      const char *reason;
    } links[] = {
        {"3-aygit.udf", "/dev/zero", "Normal bir dosya değil"},
        {"4-dongu.udf", folder.path("4-dongu.udf"), "Çok fazla sembolik bağlantı düzeyi"},
        {"5-kayip.udf", folder.path("yok.udf"), "Böyle bir dosya ya da klasör yok"},
        {"6-baglanti.udf", folder.path("1-dava.udf"), "Sembolik bağlantı; izlenmedi"},
        {"7-klasor.udf", folder.path("alt"), nullptr},
    };
    named << "2-boru.udf: Dosya okunamadı: Normal bir dosya değil";
    for (const auto &link : links) {
      folder.link(link.name, link.target);
      if (link.reason != nullptr) {
        named << QString::fromUtf8(link.name) + ": Dosya okunamadı: " + QString::fromUtf8(link.reason);
      }
    }
  }

  const UnwrittenPipe pipe;
  QStringList named;
};

// Entries named as UDF files that are no regular file are not read, and nothing that could wait
// is opened: a search names each among the files it could not read, with the reason, and the
// audit gives each a malformed item, in folder order with the files read. A link to a folder is
// no file, and collectUDFFiles still keeps only regular files.
TEST(CaseFolderCollect_refused, entriesThatAreNotReadAreNamedWithTheirReason) {
  const CaseFolder folder;
  const RefusedEntries refused(folder);
  const QStringList &expected = refused.named;

  const auto search = UDFCaseFolderService::searchFolder(folder.root(), "dava", false, true, {});
  ASSERT_TRUE(search.ok());
  EXPECT_EQ(search->unreadable, expected);
  EXPECT_EQ(search->scannedCount, 1 + expected.size());
  ASSERT_EQ(search->hits.size(), 1u);
  EXPECT_EQ(search->hits[0].relativePath, "1-dava.udf");

  const auto items = UDFCaseFolderService::batchVerifyFolder(folder.root(), true, {});
  ASSERT_TRUE(items.ok());
  QStringList audited;
  for (const UDFBatchVerifyItem &item : *items) {
    if (item.status == UDFSignatureStatus::malformed) {
      audited << item.relativePath + ": " + item.detail;
    } else {
      EXPECT_EQ(item.relativePath, "1-dava.udf");
    }
  }
  EXPECT_EQ(audited, expected);
  EXPECT_EQ(items->size(), std::size_t(1 + expected.size()));

  const auto files = UDFCaseFolderService::collectUDFFiles(folder.root(), true);
  ASSERT_TRUE(files.ok());
  EXPECT_EQ(relativeTo(folder, *files), QStringList{"1-dava.udf"});
}

// A batch export does not read them either, and names each among its failures with the reason, as
// a search and an audit name them: the blocking export and the run the hub drives alike, the
// document written and counted with them.
TEST(CaseFolderCollect_refused, aBatchExportNamesEachEntryItDoesNotRead) {
  const CaseFolder folder;
  const RefusedEntries refused(folder);
  const auto exported = UDFCaseFolderService::batchExportFolder(folder.root(), UDFExportFormat::txt, folder.path("cikti"), true,
                                                                {});
  ASSERT_TRUE(exported.ok());
  EXPECT_EQ(exported->failures, refused.named);
  EXPECT_EQ(exported->succeededURLs, QStringList{folder.path("cikti/1-dava.txt")});
  EXPECT_EQ(exported->totalFiles, 1 + refused.named.size());

  UDFBatchExportRun run(folder.root(), UDFExportFormat::txt, folder.path("cikti-hub"), true);
  std::optional<UDFBatchExportRun::Result> result;
  QObject::connect(&run, &UDFBatchExportRun::finished, &run, [&result](const UDFBatchExportRun::Result &r) { result = r; });
  run.start();
  const QDeadlineTimer deadline(60'000);
  while (!result && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  ASSERT_TRUE(result && result->ok());
  EXPECT_EQ(result->value().failures, refused.named);
  EXPECT_EQ(result->value().succeededURLs, QStringList{folder.path("cikti-hub/1-dava.txt")});
  EXPECT_EQ(result->value().totalFiles, 1 + refused.named.size());
}

TEST(CaseFolderCollect_order, turkishNumericOrderThenBytes) {
  const CaseFolder folder;
  // Written in an order that is none of the expected ones.
  const QStringList names{"dosya 10.udf", "zeytin.udf", "Dosya 3.udf", "dava.udf", "çanta.udf",  "cevap.udf",
                          "a.udf",        "A.udf",      "ılık.udf",    "ilik.udf", "dosya 2.udf"};
  for (const QString &name : names) {
    folder.write(name, "x");
  }
  const auto files = UDFCaseFolderService::collectUDFFiles(folder.root(), false);
  ASSERT_TRUE(files.ok());
  // Case is ignored ("A" and "a" tie and fall back to their bytes), ç follows c, ı precedes
  // i, and 2 precedes 3 precedes 10.
  EXPECT_EQ(relativeTo(folder, *files), (QStringList{"A.udf", "a.udf", "cevap.udf", "çanta.udf", "dava.udf", "dosya 2.udf",
                                                     "Dosya 3.udf", "dosya 10.udf", "ılık.udf", "ilik.udf", "zeytin.udf"}));
}

TEST(CaseFolderCollect_order, sameOrderWhateverTheProcessLocale) {
  const UDFFolderOrder order;
  const std::vector<QString> texts{"b/dosya 10.udf", "B/Dosya 9.udf", "b/Çek.udf", "b/cek.udf"};
  const std::vector<std::size_t> before = order.ascendingIndices(texts);
  const icu::Locale saved = icu::Locale::getDefault();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale("en_US"), status);
  const UDFFolderOrder english;
  EXPECT_EQ(english.ascendingIndices(texts), before);
  icu::Locale::setDefault(saved, status);
  EXPECT_EQ(before, (std::vector<std::size_t>{3, 2, 1, 0}));
}

// A case folder that cannot be listed is an error in both modes: an empty answer would pass
// for "searched everything, found nothing".
TEST(CaseFolderCollect_unreadable, missingOrNotAFolderIsAnErrorInBothModes) {
  const CaseFolder folder;
  folder.write("dosya.udf", "x");
  const struct {
    QString path;
    QString detail;
  } cases[] = {
      {folder.path("yok"), "No such file or directory"},
      {folder.path("dosya.udf"), "Not a directory"},
      {folder.path("yok/alt"), "No such file or directory"},
  };
  for (const auto &c : cases) {
    for (const bool recursive : {false, true}) {
      const auto files = UDFCaseFolderService::collectUDFFiles(c.path, recursive);
      ASSERT_FALSE(files.ok()) << c.path.toStdString() << recursive;
      EXPECT_EQ(files.error().code, UDFFolderAccessError::Code::folderUnreadable);
      EXPECT_EQ(files.error().describe(), c.path + ": " + c.detail);
    }
  }
}

TEST(CaseFolderCollect_paths, relativePathAndCleanFolder) {
  const CaseFolder folder;
  folder.write("ust.udf", "x");
  folder.write("bir/iki/alt.udf", "x");
  // A folder named with "." and ".." pieces and a trailing slash lists the same clean paths.
  const QString spelled = folder.root() + "/bir/../.";
  const UDFFolderOrder order;
  const auto collection = UDFCaseFolderSupport::collect(spelled, true, order);
  ASSERT_TRUE(collection.ok());
  EXPECT_EQ(collection->folder, folder.root());
  ASSERT_EQ(collection->files.size(), 2);
  const struct {
    QString file;
    QString base;
    QString expected;
  } cases[] = {
      {collection->files[0], folder.root(), "bir/iki/alt.udf"},
      {collection->files[1], folder.root(), "ust.udf"},
      {"/elsewhere/x.udf", folder.root(), "x.udf"},
      {folder.root() + "-kardes/x.udf", folder.root(), "x.udf"},
      {"/x.udf", "/", "x.udf"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(UDFCaseFolderSupport::relativePath(c.file, c.base), c.expected) << c.file.toStdString();
  }
}

}
