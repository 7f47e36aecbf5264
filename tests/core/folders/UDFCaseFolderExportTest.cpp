// SPDX-License-Identifier: LicenseRef-Proprietary
#include "base/UDFFileAccess.h"
#include "core/container/UDFZipArchive.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/folders/UDFCaseFolderService.h"
#include "core/format/UDFDocumentService.h"
#include "core/render/UDFHTMLRenderer.h"
#include "tests/core/folders/FolderTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <thread>

namespace {

using UDFCaseFolderService::batchExportFolder;
using UDFCaseFolderService::batchExportFolderAsync;

// `unzip` run on an archive: its exit status and standard output.
std::pair<int, QString> unzip(const QStringList &arguments) {
  QProcess process;
  process.start("unzip", arguments);
  // The -1 waits without a time limit. QProcess gathers standard output while it waits, so the
  // read that follows gets the complete output.
  process.waitForFinished(-1);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot stand in a
// function that returns a document. When opening fails, the test is marked as failed and the
// caller goes on with an empty document.
UDFDocument opened(const QString &path) {
  auto document = UDFDocumentService::openFile(path);
  EXPECT_TRUE(document.ok()) << path.toStdString();
  return document.ok() ? document.value() : UDFDocument{};
}

// Keeps the order and any duplicates of the paths, so a comparison with an expected list also
// checks the order in which files were written.
QStringList namesOf(const QStringList &paths) {
  QStringList names;
  for (const QString &path : paths) {
    names.append(QFileInfo(path).fileName());
  }
  return names;
}

TEST(CaseFolderExport_refusal, synchronousFormRefusesPdfAndRtfBeforeAnything) {
  const CaseFolder folder;
  folder.writeDocument("a.udf", {"bir"});
  int calls = 0;
  const UDFFolderProgress progress = [&](int, int, const QString &) { ++calls; };
  for (const UDFExportFormat format : {UDFExportFormat::pdf, UDFExportFormat::rtf}) {
    // The second source does not exist. Getting the same refusal for it shows that the format is
    // checked before the source folder is looked at; otherwise the error would be about folder
    // access.
    for (const QString &source : {folder.root(), folder.path("yok")}) {
      const auto result = batchExportFolder(source, format, folder.path("cikti"), true, progress);
      ASSERT_FALSE(result.ok());
      // The error is a variant of conversion and folder errors, so the alternative is checked
      // before its text is compared.
      ASSERT_TRUE(std::holds_alternative<UDFConversionError>(result.error()));
      EXPECT_EQ(describeError(result.error()),
                "Belge dışa aktarılamadı: Toplu PDF/RTF dönüştürme için MainActor batchExportFolderAsync kullanın.");
    }
  }
  // A refused call must leave no trace: the output folder is not created and progress is not
  // reported, even for the source folder that does hold a document.
  EXPECT_FALSE(QFileInfo::exists(folder.path("cikti")));
  EXPECT_EQ(calls, 0);
}

// Output names are compared with their case. In the order alt1/karar.udf, alt2/Karar.UDF,
// alt2/karar.udf the first two get karar.txt and Karar.txt, and the third meets karar.txt again
// and becomes karar_2.txt. This needs a file system that tells case apart, for the two sources in
// alt2 as well as for the output.
TEST(CaseFolderExport_names, sameNamesInSubfoldersGetCounters) {
  const CaseFolder folder;
  folder.writeDocument("dava/alt1/karar.udf", {"birinci"});
  folder.writeDocument("dava/alt2/karar.udf", {"ikinci"});
  folder.writeDocument("dava/alt2/Karar.UDF", {"üçüncü"});
  const auto result = batchExportFolder(folder.path("dava"), UDFExportFormat::txt, folder.path("cikti"), true, {});
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result->totalFiles, 3);
  EXPECT_TRUE(result->failures.isEmpty());
  // "Karar.UDF" ties with "karar.udf" but for case, and its capital comes first by bytes.
  EXPECT_EQ(result->succeededURLs,
            (QStringList{folder.path("cikti/karar.txt"), folder.path("cikti/Karar.txt"), folder.path("cikti/karar_2.txt")}));
  EXPECT_EQ(readBytes(folder.path("cikti/karar.txt")), "birinci");
  EXPECT_EQ(readBytes(folder.path("cikti/karar_2.txt")), "ikinci");
  EXPECT_EQ(readBytes(folder.path("cikti/Karar.txt")), "üçüncü");
}

// A run remembers the names it has taken and tries each further source of the same name from
// the next counter on, instead of probing every taken name again. A name freed during the run
// (removed here from the progress callback) is therefore not taken a second time.
TEST(CaseFolderExport_names, aRunRemembersTheNamesItClaimed) {
  const CaseFolder folder;
  for (const char *sub : {"a", "b", "c", "d"}) {
    folder.writeDocument(QStringLiteral("dava/%1/karar.udf").arg(QLatin1String(sub)), {QString::fromLatin1(sub)});
  }
  const UDFFolderProgress progress = [&](int position, int, const QString &) {
    // When position 3 is reported, the first source has already been written as karar.txt and the
    // fourth is still to come. Removing the file now frees a name that a fresh probe of the folder
    // would find and reuse.
    if (position == 3) {
      QFile::remove(folder.path("cikti/karar.txt"));
    }
  };
  const auto result = batchExportFolder(folder.path("dava"), UDFExportFormat::txt, folder.path("cikti"), true, progress);
  ASSERT_TRUE(result.ok());
  // The list records what was written, so karar.txt stays in it although the callback has removed
  // the file. The fourth source gets counter 4, not the freed plain name.
  EXPECT_EQ(namesOf(result->succeededURLs), (QStringList{"karar.txt", "karar_2.txt", "karar_3.txt", "karar_4.txt"}));
  EXPECT_EQ(readBytes(folder.path("cikti/karar_4.txt")), "d");
}

TEST(CaseFolderExport_names, takenNamesAreNeverReplaced) {
  const CaseFolder folder;
  folder.writeDocument("dava/karar.udf", {"yeni"});
  folder.write("cikti/karar.md", "eski");
  folder.write("cikti/karar_2.md", "eski 2");
  // A folder takes a name just as a file does, so counter 3 has to be skipped as well.
  folder.makeFolder("cikti/karar_3.md");
  // A link whose target does not exist. QFileInfo::exists follows links and would call this name
  // free, and a plain write would go through the link and create the target. The check on the
  // target further down guards against that.
  folder.link("cikti/karar_4.md", folder.path("hiç-olmayan"));
  const auto result = batchExportFolder(folder.path("dava"), UDFExportFormat::markdown, folder.path("cikti"), false, {});
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result->succeededURLs, QStringList{folder.path("cikti/karar_5.md")});
  EXPECT_EQ(readBytes(folder.path("cikti/karar.md")), "eski");
  EXPECT_EQ(readBytes(folder.path("cikti/karar_2.md")), "eski 2");
  EXPECT_FALSE(QFileInfo::exists(folder.path("hiç-olmayan")));
  // The expected bytes come from the converter itself, so this test fixes the choice of name and
  // the unchanged content, not the details of the Markdown output.
  EXPECT_EQ(readBytes(folder.path("cikti/karar_5.md")),
            UDFDocumentConverter::exportMarkdown(opened(folder.path("dava/karar.udf"))).toUtf8());
}

TEST(CaseFolderExport_names, unsafeCharactersBecomeUnderscores) {
  // One underscore stands for each replaced character, without merging: the six characters \%*|<>
  // give six underscores. Spaces, parentheses and Turkish letters stay, and just the last
  // extension is cut, so iki.nokta.udf keeps its inner dot.
  const struct {
    QString source;
    QString output;
  } cases[] = {
      {"a:b?c\"d.udf", "a_b_c_d.txt"},
      {"\\%*|<>.udf", "______.txt"},
      {"Ayşe Öz dilekçe (son).udf", "Ayşe Öz dilekçe (son).txt"},
      {"::.udf", "__.txt"},
      {"iki.nokta.udf", "iki.nokta.txt"},
  };
  for (const auto &c : cases) {
    // A new folder for each case keeps the batch at one source and the output folder empty, so no
    // counter can get into the expected name.
    const CaseFolder folder;
    folder.writeDocument("dava/" + c.source, {"metin"});
    const auto result = batchExportFolder(folder.path("dava"), UDFExportFormat::txt, folder.path("cikti"), false, {});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(namesOf(result->succeededURLs), QStringList{c.output}) << c.source.toStdString();
  }
}

TEST(CaseFolderExport_formats, eachFormatWritesItsConversion) {
  const CaseFolder folder;
  const QStringList lines{"T.C. ANKARA", "1. ASLİYE HUKUK MAHKEMESİ", "Dava: alacak"};
  folder.write("dava/a:b.udf", containerOf(contentXMLOfLines(lines), "imza baytları"));
  // The expected bytes are made from the same file, opened and converted directly. The batch
  // export must therefore add nothing of its own, such as a byte order mark or a final line break.
  const UDFDocument document = opened(folder.path("dava/a:b.udf"));
  const struct {
    UDFExportFormat format;
    QString name;
    QByteArray bytes;
  } cases[] = {
      {UDFExportFormat::txt, "a_b.txt", document.plainText().toUtf8()},
      {UDFExportFormat::markdown, "a_b.md", UDFDocumentConverter::exportMarkdown(document).toUtf8()},
      // The page is titled with the name before sanitising.
      {UDFExportFormat::html, "a_b.html", UDFHTMLRenderer::renderStandaloneHTML(document, "a:b").toUtf8()},
  };
  // The three runs share one output folder without needing counters, because their names differ in
  // the extension.
  for (const auto &c : cases) {
    const auto result = batchExportFolder(folder.path("dava"), c.format, folder.path("cikti"), false, {});
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result->succeededURLs, QStringList{folder.path("cikti/" + c.name)});
    EXPECT_EQ(readBytes(result->succeededURLs[0]), c.bytes) << c.name.toStdString();
  }
  // The colon is replaced in the file name but must survive in the title, which shows that the two
  // come from different forms of the name.
  EXPECT_TRUE(readBytes(folder.path("cikti/a_b.html")).contains("<title>a:b</title>"));
  // A fixed text besides the comparison with plainText(): lines are joined by a single line feed
  // and none follows the last one.
  EXPECT_EQ(readBytes(folder.path("cikti/a_b.txt")), "T.C. ANKARA\n1. ASLİYE HUKUK MAHKEMESİ\nDava: alacak");
}

// A UDF copy is the document's container written again: its other entries stay as they were, and
// its signature only while the copy's content.xml is the very bytes it covers.
TEST(CaseFolderExport_formats, udfCopyKeepsTheEntriesAndASignatureOnlyOverItsContent) {
  // The first case relies on the writer producing exactly these bytes when it writes the document
  // again. If the writer's XML and this helper's XML drift apart, the signature is dropped and the
  // ayni.udf case fails.
  const QByteArray ours = contentXMLOfLines({"İmzalı metin"});
  QByteArray another = ours;
  // An XML comment changes the bytes of content.xml but not the text of the document. The copy is
  // written without it, so the old signature no longer covers the copy's content and sign.sgn must
  // be left out.
  another.replace("<template", "<!-- başka bir yazıcı -->\n<template");
  const struct {
    const char *name;
    QByteArray content;
    // The expected listing with one entry name per line, in archive order, so a change in the
    // order of entries also fails the test.
    QString entries;
  } cases[] = {
      {"ayni.udf", ours, "content.xml\nsign.sgn\ndocumentproperties.xml\n"},
      {"baska.udf", another, "content.xml\ndocumentproperties.xml\n"},
  };
  const QByteArray properties = "uyapdogrulamakodu=Kx9+Qa\n";
  const CaseFolder folder;
  for (const auto &c : cases) {
    auto archive = UDFZipArchive::createArchive(
        {{"content.xml", c.content}, {"sign.sgn", "imza baytları"}, {"documentproperties.xml", properties}});
    ASSERT_TRUE(archive.ok());
    folder.write(QStringLiteral("dava/") + c.name, *archive);
  }
  const auto result = batchExportFolder(folder.path("dava"), UDFExportFormat::udf, folder.path("cikti"), false, {});
  ASSERT_TRUE(result.ok());
  // Both sources must have been exported before the loop opens the copies by name.
  ASSERT_EQ(result->succeededURLs.size(), 2);
  for (const auto &c : cases) {
    const QString copy = folder.path(QStringLiteral("cikti/") + c.name);
    // With -t unzip reads the entries and checks their checksums, and exit status 0 means that it
    // found no error. An independent program is used so that a mistake shared by our own reader
    // and writer cannot hide.
    EXPECT_EQ(unzip({"-t", "-q", copy}).first, 0) << c.name;
    EXPECT_EQ(unzip({"-Z1", copy}).second, c.entries) << c.name;
    // With -p the bytes of the entry go to standard output without any heading, so they can be
    // compared directly.
    EXPECT_EQ(unzip({"-p", copy, "documentproperties.xml"}).second.toUtf8(), properties) << c.name;
    const UDFDocument reopened = opened(copy);
    // The expected state follows from the entry list: a copy counts as signed exactly where
    // sign.sgn is expected to remain.
    EXPECT_EQ(reopened.isSigned(), c.entries.contains("sign.sgn")) << c.name;
    EXPECT_EQ(reopened.plainText(), "İmzalı metin") << c.name;
  }
}

TEST(CaseFolderExport_formats, docxPackagesUnderCounterNames) {
  const CaseFolder folder;
  folder.writeDocument("dava/alt1/karar.udf", {"Birinci karar"});
  folder.writeDocument("dava/alt2/karar.udf", {"İkinci karar"});
  const auto result = batchExportFolder(folder.path("dava"), UDFExportFormat::docx, folder.path("cikti"), true, {});
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(result->failures.isEmpty()) << result->failures.join('\n').toStdString();
  // The size and the order are settled here, so the loop below can index the list and pair package
  // i with text i.
  ASSERT_EQ(result->succeededURLs, (QStringList{folder.path("cikti/karar.docx"), folder.path("cikti/karar_2.docx")}));
  const QString texts[] = {"Birinci karar", "İkinci karar"};
  for (int i = 0; i < 2; ++i) {
    const QString &package = result->succeededURLs[i];
    EXPECT_EQ(unzip({"-t", "-q", package}).first, 0) << package.toStdString();
    // The text lies between XML tags in word/document.xml, the main part of a DOCX package, so the
    // test looks for it inside the entry instead of comparing the entry whole.
    EXPECT_TRUE(unzip({"-p", package, "word/document.xml"}).second.contains(texts[i])) << package.toStdString();
  }
}

TEST(CaseFolderExport_formats, mainThreadFormWritesRtf) {
  const CaseFolder folder;
  folder.writeDocument("dava/dilekce.udf", {"Sayın Mahkeme"});
  // The form that accepts the formats refused by batchExportFolder. Its result is available when
  // the call returns, so nothing has to be waited for here.
  const auto result = batchExportFolderAsync(folder.path("dava"), UDFExportFormat::rtf, folder.path("cikti"), false, {});
  ASSERT_TRUE(result.ok());
  ASSERT_EQ(result->succeededURLs, QStringList{folder.path("cikti/dilekce.rtf")});
  // An RTF file begins with this group, so the check tells a real RTF file from plain text saved
  // under the extension.
  EXPECT_TRUE(readBytes(result->succeededURLs[0]).startsWith("{\\rtf1"));
}

// The main-thread form renders PDF, each file under its own name and with its own text.
TEST(CaseFolderExport_formats, mainThreadFormWritesPdf) {
  const CaseFolder folder;
  folder.writeDocument("dava/dilekce.udf", {"Sayın Mahkeme"});
  folder.writeDocument("dava/alt/dilekce.udf", {"Çekişmeli boşanma"});
  std::vector<int> progress;
  const auto result = batchExportFolderAsync(folder.path("dava"), UDFExportFormat::pdf, folder.path("cikti"), true,
                                             [&](int done, int, const QString &) { progress.push_back(done); });
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(result->failures.isEmpty()) << result->failures.join('\n').toStdString();
  ASSERT_EQ(result->succeededURLs.size(), 2);
  // Progress is reported once for each of the two files, counting from 1.
  EXPECT_EQ(progress, (std::vector<int>{1, 2}));
  QStringList texts;
  for (const QString &written : result->succeededURLs) {
    EXPECT_TRUE(readBytes(written).startsWith("%PDF-")) << written.toStdString();
    QProcess pdftotext;
    // The final "-" sends the text to standard output instead of a file, and the encoding is named
    // so that the Turkish letters can be decoded as UTF-8 below.
    pdftotext.start("pdftotext", {"-enc", "UTF-8", written, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(-1));
    texts.append(QString::fromUtf8(pdftotext.readAllStandardOutput()).trimmed());
  }
  // Sorting makes the check independent of which file was exported first. The comparison is by
  // code unit, so "S" (U+0053) comes before "Ç" (U+00C7).
  texts.sort();
  EXPECT_EQ(texts, (QStringList{"Sayın Mahkeme", "Çekişmeli boşanma"}));
}

TEST(CaseFolderExport_failures, badFileIsListedAndLeavesNothing) {
  const CaseFolder folder;
  folder.writeDocument("dava/1.udf", {"bir"});
  // Begins like a ZIP file but cannot be opened as one. Its name places it between two good files,
  // so the test shows that the run goes on after a failure.
  folder.write("dava/2-bozuk.udf", "PK\x05\x06 kırık");
  folder.writeDocument("dava/3.udf", {"üç"});
  std::vector<int> positions;
  const UDFFolderProgress progress = [&](int position, int total, const QString &) {
    positions.push_back(position);
    // The total includes the file that will fail, since the files are counted before they are
    // opened.
    EXPECT_EQ(total, 3);
  };
  const auto result = batchExportFolder(folder.path("dava"), UDFExportFormat::txt, folder.path("cikti"), false, progress);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result->totalFiles, 3);
  EXPECT_EQ(namesOf(result->succeededURLs), (QStringList{"1.txt", "3.txt"}));
  // The same bytes are opened directly to obtain the expected error. The test thus fixes the form
  // "file name: error" without repeating the wording of the message.
  const auto opening = UDFDocumentService::openData(readBytes(folder.path("dava/2-bozuk.udf")));
  ASSERT_FALSE(opening.ok());
  EXPECT_EQ(result->failures, QStringList{"2-bozuk.udf: " + describeError(opening.error())});
  // The broken file takes its turn in the progress as well, so the positions have no gap.
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));
  // No temporary file is left behind either.
  EXPECT_EQ(folder.fileNames("cikti"), (QStringList{"1.txt", "3.txt"}));
}

TEST(CaseFolderExport_folders, outputFolderCreatedAndItsFailures) {
  const CaseFolder folder;
  folder.makeFolder("bos");
  folder.writeDocument("dava/ust.udf", {"üst"});
  folder.writeDocument("dava/alt/alt.udf", {"alt"});
  folder.write("dosya", "bir dosya");
  int calls = 0;
  const UDFFolderProgress progress = [&](int, int, const QString &) { ++calls; };

  // The source holds no documents, yet the output folder is created together with its missing
  // parents a and a/b. Success with an empty result tells this apart from an error.
  const auto empty = batchExportFolder(folder.path("bos"), UDFExportFormat::txt, folder.path("a/b/c"), true, progress);
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(*empty, UDFBatchExportResult{});
  EXPECT_TRUE(QFileInfo(folder.path("a/b/c")).isDir());
  EXPECT_EQ(calls, 0);

  // Without recursion the document in dava/alt is left out, so ust.txt is the sole output.
  const auto flat = batchExportFolder(folder.path("dava"), UDFExportFormat::txt, folder.path("d"), false, {});
  ASSERT_TRUE(flat.ok());
  EXPECT_EQ(namesOf(flat->succeededURLs), QStringList{"ust.txt"});

  // The output path is an existing regular file. That ends the whole call with a folder error and
  // is not listed as a failure of single files.
  const auto onFile = batchExportFolder(folder.path("dava"), UDFExportFormat::txt, folder.path("dosya"), false, {});
  ASSERT_FALSE(onFile.ok());
  ASSERT_TRUE(std::holds_alternative<UDFFolderAccessError>(onFile.error()));
  EXPECT_EQ(std::get<UDFFolderAccessError>(onFile.error()).code, UDFFolderAccessError::Code::outputFolderFailed);
  EXPECT_EQ(describeError(onFile.error()), folder.path("dosya") + ": Not a directory");

  const auto missing = batchExportFolderAsync(folder.path("yok"), UDFExportFormat::txt, folder.path("e"), true, {});
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(describeError(missing.error()), folder.path("yok") + ": No such file or directory");
  // The source folder is checked before the output folder is made, so a mistyped source leaves no
  // empty folder behind.
  EXPECT_FALSE(QFileInfo::exists(folder.path("e")));
}

// Two exports of one folder into one output folder at the same time: every file of both runs
// must survive under its own name, whole.
TEST(CaseFolderExport_concurrency, twoRunsIntoOneFolderKeepEveryFile) {
  const CaseFolder folder;
  constexpr int kFiles = 40;
  for (int i = 0; i < kFiles; ++i) {
    folder.writeDocument(QString("dava/belge %1.udf").arg(i), {QString("metin %1").arg(i)});
  }
  UDFBatchExportResult results[2];
  std::thread runs[2];
  for (int r = 0; r < 2; ++r) {
    // The counter r is captured by value because it changes while the threads run. Each thread
    // writes its own element of results, and the elements are read after both joins, so no lock is
    // needed.
    runs[r] = std::thread([&, r] {
      auto result = batchExportFolder(folder.path("dava"), UDFExportFormat::txt, folder.path("cikti"), false, {});
      if (result.ok()) {
        results[r] = result.value();
      }
    });
  }
  for (std::thread &run : runs) {
    run.join();
  }
  QStringList written;
  for (const UDFBatchExportResult &result : results) {
    // A run that returned an error leaves its default result behind, and the count of zero makes
    // it fail here, so the threads themselves need no assertion.
    EXPECT_EQ(result.totalFiles, kFiles);
    EXPECT_TRUE(result.failures.isEmpty());
    written += result.succeededURLs;
  }
  // If both runs reported the same path, removing duplicates would bring the list below 80
  // entries.
  written.removeDuplicates();
  EXPECT_EQ(written.size(), 2 * kFiles);
  EXPECT_EQ(folder.fileNames("cikti").size(), 2 * kFiles);
  for (int i = 0; i < kFiles; ++i) {
    const QString base = folder.path(QString("cikti/belge %1").arg(i));
    // Either run may win the plain name of a file; the other then takes _2. Both hold the same
    // text, so the check does not depend on which thread was faster.
    EXPECT_EQ(readBytes(base + ".txt"), QString("metin %1").arg(i).toUtf8()) << i;
    EXPECT_EQ(readBytes(base + "_2.txt"), QString("metin %1").arg(i).toUtf8()) << i;
  }
}

TEST(CaseFolderExport_freeName, claimsTheFirstFreeNameWithoutReplacing) {
  const CaseFolder folder;
  folder.write("out/ad.txt", "eski");
  // Attempts are counted from 1, and the first one gives the name without a counter. With ad.txt
  // taken, attempt 2 gives ad_2.txt, so there is no ad_1.txt.
  const auto nameFor = [](int attempt) { return attempt == 1 ? QString("ad.txt") : QString("ad_%1.txt").arg(attempt); };
  const auto first = UDFFileAccess::writeUnderFreeName(folder.path("out"), nameFor, "yeni");
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(*first, folder.path("out/ad_2.txt"));
  EXPECT_EQ(readBytes(folder.path("out/ad.txt")), "eski");
  EXPECT_EQ(readBytes(*first), "yeni");
  EXPECT_EQ(folder.fileNames("out"), (QStringList{"ad.txt", "ad_2.txt"}));

  // A missing folder must end the attempts with an error. It is not the same as a taken name, for
  // which the next counter is tried.
  const auto missing = UDFFileAccess::writeUnderFreeName(folder.path("yok"), nameFor, "yeni");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().description, "No such file or directory");
}

}
