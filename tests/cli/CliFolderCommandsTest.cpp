// SPDX-License-Identifier: LicenseRef-Proprietary
// search, batch-verify and batch-export end to end: the built tool over the real samples and
// over case folders made for the test.
#include "tests/cli/CliRunSupport.h"

#include "core/folders/UDFCaseFolderService.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFDocument.h"
#include "tests/support/TestPaths.h"
#include "tests/support/UnwrittenPipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The result is absolute, which the expected filePath values rely on even where the tool is given
// a relative path.
QString samplesFolder() { return QFileInfo(TestPaths::sample("cover-letter.udf")).absolutePath(); }

// The same folder as velkudf, started in the source folder, reaches it by a relative path: one
// level up from the main checkout, two from a worktree.
QString relativeSamplesFolder() { return QDir(TestPaths::sourceDir()).relativeFilePath(samplesFolder()); }

// A case folder in a temporary directory.
struct Folder {
  // The directory is deleted along with the struct, so a Folder declared inside a loop starts each
  // pass empty.
  QTemporaryDir dir;
  QString path(const QString &relative) const { return dir.filePath(relative); }
  // Missing parent folders are made first, so a name such as "alt/ek.udf" works without further
  // setup; mkpath also succeeds when they already exist.
  void document(const QString &relative, const QStringList &lines) const {
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    writeContainer(documentOfLines(lines), path(relative));
  }
  // Writes the data as it stands, with no container around it, which is how the tests make .udf
  // files that do not open.
  void bytes(const QString &relative, const QByteArray &data) const {
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    writeFile(path(relative), data);
  }
};

// Gets the expected reason by opening the file in this process, so the tests follow the service's
// wording instead of repeating it. A file that opens after all marks the test as failed and gives
// an empty string, because error() must not be asked of a successful result.
QString describeOpening(const QString &path) {
  const auto opened = UDFDocumentService::openFile(path);
  EXPECT_FALSE(opened.ok());
  return opened.ok() ? QString() : describeError(opened.error());
}

TEST(CLI_search, samplesInTextAndJson) {
  VELK_NEEDS_SAMPLES();
  // The service's own result is the reference: the tool's text is rebuilt from it and the JSON
  // hits are compared with it one by one.
  const auto expected = UDFCaseFolderService::searchFolder(samplesFolder(), "İSTANBUL", false, true, {});
  ASSERT_TRUE(expected.ok());
  ASSERT_EQ(expected->hits.size(), 2u);
  // Only the scanned count is filled in. The two hits and the "(2×)" after each name are fixed, so
  // both samples must match exactly twice, and just the first snippet of each is printed.
  QString text = QString("Taranan .udf: %1 · Eşleşen belge: 2\n").arg(expected->scannedCount);
  for (const UDFCaseSearchHit &hit : expected->hits) {
    text += "  • " + hit.relativePath + " (2×)\n    " + hit.snippets.first() + "\n";
  }
  // The folder as a relative path from the working directory, the query in capitals.
  const CliRun run = runVelkudf({"search", relativeSamplesFolder(), "İSTANBUL"});
  ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.outText(), text);
  EXPECT_TRUE(run.err.isEmpty());

  // The lower-case query must find the same hits as "İSTANBUL". Under Unicode's default rules İ
  // lower-cases to i plus a combining dot, so plain lower-casing would not make the two queries
  // equal.
  const CliRun json = runVelkudf({"search", "--json", relativeSamplesFolder(), "istanbul"});
  ASSERT_EQ(json.exitCode, 0) << testing::PrintToString(json);
  const QJsonArray hits = json.json().toArray();
  ASSERT_EQ(hits.size(), 2);
  for (qsizetype i = 0; i < hits.size(); ++i) {
    const QJsonObject hit = hits.at(i).toObject();
    // QJsonObject returns its keys sorted, so the list is alphabetical; a field added, dropped or
    // renamed fails here even if fromJson would tolerate it.
    EXPECT_EQ(hit.keys(), (QStringList{"fileName", "filePath", "isSigned", "matchCount", "relativePath", "snippets"}));
    EXPECT_EQ(UDFCaseSearchHit::fromJson(hit), expected->hits[i]);
  }
  // The folder was given as a relative path, yet filePath comes out absolute.
  EXPECT_EQ(hits.at(0).toObject().value("filePath").toString(), samplesFolder() + "/broken-overlapping-offsets.udf");

  // No match is still a success: exit code 0 and an empty array, which a JSON reader can parse,
  // rather than no output. The option is also accepted after the query here, while the run above
  // has it first.
  const CliRun none = runVelkudf({"search", relativeSamplesFolder(), "KADIKOY", "--json"});
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_EQ(none.outText(), "[\n]\n");
}

TEST(CLI_search, namesAndSnippetsLoseControlCharacters) {
  const Folder folder;
  // ESC in the name and U+009B in the text can both begin a terminal control sequence. Only the
  // control character itself is dropped, so "ka\x1b[2Jrar" is printed as "ka[2Jrar" and the
  // visible rest stays.
  folder.document("alt/ka\x1b[2Jrar.udf", {QString("dava \u009B2J metni")});
  const CliRun run = runVelkudf({"search", folder.dir.path(), "dava"});
  ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.outText(), "Taranan .udf: 1 · Eşleşen belge: 1\n  • alt/ka[2Jrar.udf (1×)\n    dava 2J metni\n");
  // JSON keeps the values exactly: its escaping makes them harmless.
  const CliRun json = runVelkudf({"search", folder.dir.path(), "dava", "--json"});
  EXPECT_EQ(json.json().toArray().at(0).toObject().value("relativePath").toString(), "alt/ka\x1b[2Jrar.udf");
}

// Files that cannot be opened are not searched: a folder of nothing but such files is a
// failure, not a search without matches, and a few among readable ones are told on standard
// error; either way each is named below the folder, with the reason.
TEST(CLI_search, unreadableFilesAreNotPassedOffAsSearched) {
  const Folder unreadable;
  // Two ways to be unreadable: no bytes at all, and bytes that are no container.
  unreadable.bytes("bos.udf", QByteArray());
  unreadable.bytes("alt/bozuk.udf", "belge değil");
  for (const QStringList &arguments :
       {QStringList{"search", unreadable.dir.path(), "dava"}, QStringList{"search", unreadable.dir.path(), "dava", "--json"}}) {
    const CliRun run = runVelkudf(arguments);
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run);
    // Standard output stays empty with --json too; an empty array there would read as a search
    // that found nothing.
    EXPECT_TRUE(run.out.isEmpty());
    // The files are listed by relative path, not in the order they were made: "alt/bozuk.udf"
    // comes before "bos.udf".
    EXPECT_EQ(run.errText(), "Hata: Klasördeki .udf dosyalarının hiçbiri okunamadı (2 dosya):\n  alt/bozuk.udf: " +
                                 describeOpening(unreadable.path("alt/bozuk.udf")) +
                                 "\n  bos.udf: " + describeOpening(unreadable.path("bos.udf")) + "\n");
  }

  const Folder mixed;
  mixed.document("dava.udf", {"dava dilekçesi"});
  mixed.bytes("bos.udf", QByteArray());
  const CliRun run = runVelkudf({"search", mixed.dir.path(), "dava"});
  ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
  // The scanned count includes the file that could not be read, 2 here, so the warning on standard
  // error is what tells that only one was really searched.
  EXPECT_EQ(run.outText(), "Taranan .udf: 2 · Eşleşen belge: 1\n  • dava.udf (1×)\n    dava dilekçesi\n");
  EXPECT_EQ(run.errText(),
            "Uyarı: 1 .udf dosyası okunamadı; onlarda aranmadı:\n  bos.udf: " + describeOpening(mixed.path("bos.udf")) + "\n");
}

// A named pipe, a link to a device and a link round in a loop, each named as a UDF file, are
// not read and not waited on: search names each below the folder with its reason, as it names a
// file it could not read, and the audit lists each as a file it could not check.
TEST(CLI_caseFolders, entriesThatAreNoFilesAreNamedAsNotRead) {
  const Folder folder;
  folder.document("dava.udf", {"dava dilekçesi"});
  ASSERT_TRUE(QDir().mkpath(folder.path("alt")));
  // The pipe has to exist for the whole test. Opening a pipe for reading normally blocks until
  // someone writes, so a tool that tried it would hang instead of failing.
  const UnwrittenPipe pipe(folder.path("alt/boru.udf"));
  // /dev/zero never comes to an end, so reading through this link as if it were a file would not
  // finish.
  ASSERT_TRUE(QFile::link("/dev/zero", folder.path("aygit.udf")));
  // The first argument is the target and the second the link's name: the link points at itself.
  // Resolving it fails in the system, which is why its reason differs from that of the other two.
  ASSERT_TRUE(QFile::link(folder.path("dongu.udf"), folder.path("dongu.udf")));
  // One string serves both commands: search prints these lines on standard error, and the loop
  // below rebuilds them from the audit's JSON, so the two must agree on order and reasons.
  const QString notRead = "  alt/boru.udf: Dosya okunamadı: Normal bir dosya değil\n"
                          "  aygit.udf: Dosya okunamadı: Normal bir dosya değil\n"
                          "  dongu.udf: Dosya okunamadı: Çok fazla sembolik bağlantı düzeyi\n";

  const CliRun search = runVelkudf({"search", folder.dir.path(), "dava"});
  ASSERT_EQ(search.exitCode, 0) << testing::PrintToString(search);
  // Four scanned: the one document plus the three entries that were not read.
  EXPECT_EQ(search.outText(), "Taranan .udf: 4 · Eşleşen belge: 1\n  • dava.udf (1×)\n    dava dilekçesi\n");
  EXPECT_EQ(search.errText(), "Uyarı: 3 .udf dosyası okunamadı; onlarda aranmadı:\n" + notRead);

  const CliRun audit = runVelkudf({"batch-verify", folder.dir.path()});
  EXPECT_EQ(audit.exitCode, 3) << testing::PrintToString(audit);
  // The counts add up to the total, 0 + 1 + 3 = 4. The summary gives status and path only; the
  // reasons are found in the JSON's detail field.
  EXPECT_EQ(audit.outText(), "Toplam: 4 · Doğrulandı: 0 · İmzasız: 1 · Sorunlu: 3\n"
                             "  [malformed] alt/boru.udf\n"
                             "  [malformed] aygit.udf\n"
                             "  [unsigned] dava.udf\n"
                             "  [malformed] dongu.udf\n");
  const CliRun json = runVelkudf({"batch-verify", folder.dir.path(), "--json"});
  QString details;
  for (const QJsonValue &item : json.json().toArray()) {
    if (item.toObject().value("status").toString() == "malformed") {
      details += "  " + item.toObject().value("relativePath").toString() + ": " + item.toObject().value("detail").toString() +
                 "\n";
    }
  }
  EXPECT_EQ(details, notRead);
}

// batch-export does not read them either, and names each on standard error with its reason, as
// search does: the count says how many of all the entries were written.
TEST(CLI_caseFolders, batchExportNamesEntriesThatAreNoFiles) {
  const Folder folder;
  folder.document("dava.udf", {"dava dilekçesi"});
  folder.document("alt/ek.udf", {"ek beyan"});
  const UnwrittenPipe pipe(folder.path("alt/boru.udf"));
  ASSERT_TRUE(QFile::link("/dev/zero", folder.path("aygit.udf")));
  ASSERT_TRUE(QFile::link(folder.path("dongu.udf"), folder.path("dongu.udf")));
  // The output folder lies inside the folder being exported, which the command has to accept.
  const QString output = folder.path("cikti");
  const CliRun run = runVelkudf({"batch-export", folder.dir.path(), "--to", "txt", "-o", output});
  ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
  // Two written out of five entries: the documents count on both sides, the pipe and the two links
  // only in the total. The exit code is still 0, whereas batch-verify ends with 3 on such entries.
  EXPECT_EQ(run.outText(), "Toplu dönüştürme: 2/5 .udf → " + output + "\n");
  // These lines give the bare file name, "boru.udf" and not "alt/boru.udf" as in search, though
  // the order still follows the path.
  EXPECT_EQ(run.errText(), "  Hata: boru.udf: Dosya okunamadı: Normal bir dosya değil\n"
                           "  Hata: aygit.udf: Dosya okunamadı: Normal bir dosya değil\n"
                           "  Hata: dongu.udf: Dosya okunamadı: Çok fazla sembolik bağlantı düzeyi\n");
  // Output is flat: alt/ek.udf becomes ek.txt directly in the output folder, with no "alt" beneath
  // it.
  EXPECT_EQ(QDir(output).entryList(QDir::Files, QDir::Name), (QStringList{"dava.txt", "ek.txt"}));
}

TEST(CLI_search, folderThatCannotBeListedFails) {
  const Folder folder;
  // A readable document that contains the query, so when it is passed as the folder the refusal
  // can only come from its not being a folder.
  folder.document("dosya.udf", {"dava"});
  const struct {
    QString argument;
    QString error;
  } cases[] = {
      {folder.path("yok"), folder.path("yok") + ": Böyle bir dosya ya da klasör yok"},
      {folder.path("dosya.udf"), folder.path("dosya.udf") + ": Bir klasör değil"},
  };
  // Each case has its own reason after the path, and standard output stays empty, so a caller
  // cannot take the failure for a search without hits.
  for (const auto &c : cases) {
    const CliRun run = runVelkudf({"search", c.argument, "dava"});
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.errText(), "Hata: " + c.error + "\n");
  }
}

// A signed file (self-signed, so valid but untrusted), an unsigned one in a sub-folder, and
// one that is no document.
class CLI_batchVerify : public testing::Test {
protected:
  void SetUp() override {
    // The signer's files go into a directory of their own and so stay out of the folder being
    // audited.
    makeSigner(keys.path(), "/CN=Av. Ayşe Demir", "parola");
    // Serialized once and used twice: the signature covers exactly these bytes, so the container
    // must hold the same ones for the file to count as intact.
    const QByteArray content = UDFXMLSerializer::serializeToData(documentOfLines({"İmzalı dilekçe"}));
    zipContainer(folder.path("1-imzali.udf"), content, opensslSign(keys.path(), content));
    folder.document("alt/2-imzasiz.udf", {"İmzasız ek"});
    folder.bytes("3-bozuk.udf", "düz metin");
  }

  QTemporaryDir keys;
  Folder folder;
};

// The folder holds a file that is no document: every form of the report ends with status 3.
TEST_F(CLI_batchVerify, summaryMarkdownAndJson) {
  const CliRun text = runVelkudf({"batch-verify", folder.dir.path()});
  ASSERT_EQ(text.exitCode, 3) << testing::PrintToString(text);
  // The self-signed file counts as verified, since its signature holds, and only its label tells
  // of the untrusted root. Order is by path: "1-" and "3-" come before "alt/", whatever the
  // numbers in the names suggest.
  EXPECT_EQ(text.outText(), "Toplam: 3 · Doğrulandı: 1 · İmzasız: 1 · Sorunlu: 1\n"
                            "  [cryptographicallyValidUntrustedRoot] 1-imzali.udf\n"
                            "  [malformed] 3-bozuk.udf\n"
                            "  [unsigned] alt/2-imzasiz.udf\n");

  // The same folder audited in this process; the Markdown and the JSON are both compared with this
  // result.
  const auto items = UDFCaseFolderService::batchVerifyFolder(folder.dir.path(), true, {});
  ASSERT_TRUE(items.ok());
  const CliRun markdown = runVelkudf({"batch-verify", "--md", folder.dir.path()});
  ASSERT_EQ(markdown.exitCode, 3);
  // The report is titled with the folder's last path component, and the tool adds one newline
  // after it.
  EXPECT_EQ(markdown.outText(),
            UDFCaseFolderService::markdownAuditReport(*items, QFileInfo(folder.dir.path()).fileName()) + "\n");
  // Spelled out as well, because a wrong row made by the service would appear on both sides of the
  // comparison above.
  EXPECT_TRUE(markdown.outText().contains("| `1-imzali.udf` | ✓ Bütünlük Geçerli | Av. Ayşe Demir | `"));

  // "--json" wins over "--md".
  const CliRun json = runVelkudf({"batch-verify", "--md", folder.dir.path(), "--json"});
  ASSERT_EQ(json.exitCode, 3);
  const QJsonArray array = json.json().toArray();
  ASSERT_EQ(array.size(), 3);
  for (qsizetype i = 0; i < array.size(); ++i) {
    EXPECT_EQ(UDFBatchVerifyItem::fromJson(array.at(i).toObject()), (*items)[i]);
  }
  // Positions follow the path order of the text summary: 1 is the broken file and 2 the unsigned
  // one in "alt".
  EXPECT_EQ(array.at(2).toObject().value("status").toString(), "unsigned");
  EXPECT_EQ(array.at(1).toObject().value("detail").toString(), describeOpening(folder.path("3-bozuk.udf")));
}

TEST_F(CLI_batchVerify, namesInLabelLinesLoseControlCharacters) {
  // A newline is allowed in a Unix file name, but printed as it is it would split one item over
  // two lines and could imitate another entry. It is dropped, which joins the halves to
  // "satırsonu.udf".
  folder.document("satır\nsonu.udf", {"ek"});
  const CliRun run = runVelkudf({"batch-verify", folder.dir.path()});
  // The fixture's broken file is still in the folder, hence 3 and not 0.
  ASSERT_EQ(run.exitCode, 3);
  EXPECT_TRUE(run.outText().endsWith("  [unsigned] alt/2-imzasiz.udf\n  [unsigned] satırsonu.udf\n"))
      << run.outText().toStdString();
}

// Status 3 as soon as one file is tampered with or unreadable, whatever form the report takes;
// signed and unsigned files alone give 0.
TEST(CLI_batchVerify_status, threeForATamperedOrMalformedFileOnly) {
  const QTemporaryDir keys;
  makeSigner(keys.path(), "/CN=Av. Ayşe Demir", "parola");
  const QByteArray content = UDFXMLSerializer::serializeToData(documentOfLines({"İmzalı dilekçe"}));
  const QByteArray changed = UDFXMLSerializer::serializeToData(documentOfLines({"Değiştirilmiş dilekçe"}));
  // Made over content only. Packed with changed it no longer fits the bytes beside it, which is
  // what the tampered case needs.
  const QByteArray signature = opensslSign(keys.path(), content);
  enum class Extra { none, tampered, malformed };
  const struct {
    Extra extra;
    int status;
  } cases[] = {{Extra::none, 0}, {Extra::tampered, 3}, {Extra::malformed, 3}};
  for (const auto &c : cases) {
    // A new folder for each case, so the extra file of one case cannot raise the status of the
    // next.
    const Folder folder;
    zipContainer(folder.path("1-imzali.udf"), content, signature);
    folder.document("2-imzasiz.udf", {"İmzasız ek"});
    if (c.extra == Extra::tampered) {
      zipContainer(folder.path("3-degistirilmis.udf"), changed, signature);
    } else if (c.extra == Extra::malformed) {
      // Here the content is the signed one and the signature entry is plain text: an unreadable
      // signature gives 3 just as a mismatched one does.
      zipContainer(folder.path("3-bozuk-imza.udf"), content, "imza değil");
    }
    for (const QStringList &form : {QStringList{}, QStringList{"--md"}, QStringList{"--json"}}) {
      const CliRun run = runVelkudf(QStringList{"batch-verify", folder.dir.path()} + form);
      EXPECT_EQ(run.exitCode, c.status) << testing::PrintToString(run);
      // With status 3 the report is still printed; the status is a finding about the files, not a
      // failure of the command.
      EXPECT_FALSE(run.out.isEmpty());
    }
  }
}

TEST(CLI_batchVerify_missing, folderThatCannotBeListedFails) {
  const QTemporaryDir dir;
  const CliRun run = runVelkudf({"batch-verify", dir.filePath("yok"), "--md"});
  // A folder that cannot be listed gives 1, not 3, so scripts can tell "could not audit" from
  // "found bad files". No Markdown is begun either.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_EQ(run.errText(), "Hata: " + dir.filePath("yok") + ": Böyle bir dosya ya da klasör yok\n");
}

// The real samples are all unsigned; every one of them is one item, in path order.
TEST(CLI_batchVerify_samples, summaryMarkdownAndJson) {
  VELK_NEEDS_SAMPLES();
  const auto items = UDFCaseFolderService::batchVerifyFolder(samplesFolder(), true, {});
  ASSERT_TRUE(items.ok());
  // Counted apart from the service and without going into sub-folders, so the check holds only
  // while the samples all lie directly in this folder.
  const int sampleCount = QDir(samplesFolder()).entryList({"*.udf"}, QDir::Files).size();
  ASSERT_EQ(items->size(), std::size_t(sampleCount));
  // One arg() call replaces both %1 markers, so the total and the unsigned count are the same
  // number.
  QString summary = QString("Toplam: %1 · Doğrulandı: 0 · İmzasız: %1 · Sorunlu: 0\n").arg(sampleCount);
  for (const UDFBatchVerifyItem &item : *items) {
    summary += "  [unsigned] " + item.relativePath + "\n";
  }
  const CliRun text = runVelkudf({"batch-verify", relativeSamplesFolder()});
  ASSERT_EQ(text.exitCode, 0) << testing::PrintToString(text);
  EXPECT_EQ(text.outText(), summary);
  EXPECT_TRUE(text.err.isEmpty());
  // Two neighbours spelled out: the summary was built from the service's items, so a wrong order
  // there would not show in the comparison above.
  EXPECT_TRUE(text.outText().contains("  [unsigned] authority-table-image.udf\n  [unsigned] broken-overlapping-offsets.udf\n"));

  const CliRun markdown = runVelkudf({"batch-verify", relativeSamplesFolder(), "--md"});
  ASSERT_EQ(markdown.exitCode, 0);
  // The title is the folder's own name, though the argument was a relative path.
  EXPECT_EQ(markdown.outText(), UDFCaseFolderService::markdownAuditReport(*items, "samples") + "\n");
  EXPECT_TRUE(markdown.outText().contains("- **Klasör:** samples\n"));
  EXPECT_TRUE(markdown.outText().contains("| `cover-letter.udf` | — İmzasız | — | `"));

  const CliRun json = runVelkudf({"batch-verify", "--json", relativeSamplesFolder()});
  ASSERT_EQ(json.exitCode, 0);
  const QJsonArray array = json.json().toArray();
  ASSERT_EQ(array.size(), sampleCount);
  for (qsizetype i = 0; i < array.size(); ++i) {
    EXPECT_EQ(array.at(i).toObject().keys(), (QStringList{"detail", "fileName", "filePath", "isIntegrityIntact", "relativePath",
                                                          "sha256", "signerNames", "status"}));
    EXPECT_EQ(UDFBatchVerifyItem::fromJson(array.at(i).toObject()), (*items)[i]);
  }
}

// The samples folder is read-only, so the output goes elsewhere; every sample is written, and
// each output reads back with the sample's text.
TEST(CLI_batchExport, samplesToDocxAndText) {
  VELK_NEEDS_SAMPLES();
  const QTemporaryDir dir;
  const QStringList names = QDir(samplesFolder()).entryList({"*.udf"}, QDir::Files, QDir::Name);
  // Guards the loops below: with an empty or nearly empty folder they would pass while checking
  // little or nothing.
  ASSERT_GE(names.size(), 8);
  const QString count = QString::number(names.size());
  for (const QString extension : {"docx", "txt"}) {
    const QString output = dir.filePath(extension);
    const CliRun run = runVelkudf({"batch-export", samplesFolder(), "--to", extension, "-o", output});
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    EXPECT_EQ(run.outText(), "Toplu dönüştürme: " + count + "/" + count + " .udf → " + output + "\n");
    EXPECT_TRUE(run.err.isEmpty());
    for (const QString &name : names) {
      // completeBaseName removes the last suffix only, so "a.b.udf" is expected as "a.b.docx", not
      // "a.docx".
      const QString written = output + "/" + QFileInfo(name).completeBaseName() + "." + extension;
      const auto sample = UDFDocumentService::openFile(samplesFolder() + "/" + name);
      ASSERT_TRUE(sample.ok()) << name.toStdString();
      if (extension == QLatin1String("docx")) {
        EXPECT_TRUE(unzipAccepts(written)) << written.toStdString();
        // The DOCX is checked through the tool itself: converted back to UDF, then printed with
        // the text command. Each sample reuses back.udf, so convert must replace an output that
        // already exists; the exit code is checked first, or a stale file from the sample before
        // could be compared.
        const CliRun back = runVelkudf({"convert", written, "-o", dir.filePath("back.udf")});
        ASSERT_EQ(back.exitCode, 0) << testing::PrintToString(back);
        // The DOCX import reads the header and the body; the footer, which holds the page
        // number, is not read.
        QStringList body;
        // An empty header is passed over, as its blocks would add blank lines that the text read
        // back does not have.
        if (sample->header && !sample->header->isEmpty()) {
          for (const UDFBlock &block : sample->header->blocks) {
            body.append(block.plainText());
          }
        }
        for (const UDFBlock &block : sample->blocks) {
          body.append(block.plainText());
        }
        // The text command ends its output with a newline; the exported .txt below has none of its
        // own and must equal plainText exactly.
        EXPECT_EQ(runVelkudf({"text", dir.filePath("back.udf")}).outText(), body.join(QLatin1Char('\n')) + "\n")
            << name.toStdString();
      } else {
        EXPECT_EQ(QString::fromUtf8(TestPaths::readFile(written)), sample->plainText()) << name.toStdString();
      }
    }
  }
}

TEST(CLI_batchExport, defaultFolderTotalsAndFailureLines) {
  const Folder folder;
  folder.document("dava/1.udf", {"Birinci"});
  folder.document("dava/alt/2.udf", {"İkinci"});
  // The escape ends at "z", which is no hex digit, so the name is "bo", ESC, "zuk". The failure
  // line is expected to show it as "bozuk.udf", while opening it needs the true name.
  folder.bytes("dava/bo\x1bzuk.udf", "bozuk");
  const QString bad = folder.path("dava/bo\x1bzuk.udf");
  const struct {
    QString word;
    QString extension;
  } cases[] = {{"md", "md"}, {"MARKDOWN", "md"}, {"txt", "txt"}, {"html", "html"}};
  for (const auto &c : cases) {
    // The default folder is named after the extension, not the word typed: "MARKDOWN" also writes
    // to cikti_md.
    const QString output = folder.path("dava/cikti_" + c.extension);
    // "md" and "MARKDOWN" share a folder, so without this the second pass could succeed on files
    // left by the first. The outputs lie inside the exported tree but are no .udf files, so the
    // total stays 3 from pass to pass.
    QDir(output).removeRecursively();
    const CliRun run = runVelkudf({"batch-export", folder.path("dava"), "--to", c.word});
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    EXPECT_EQ(run.outText(), "Toplu dönüştürme: 2/3 .udf → " + output + "\n");
    EXPECT_EQ(run.errText(), "  Hata: bozuk.udf: " + describeOpening(bad) + "\n");
    // Hidden files are listed too, so a temporary file left behind, or an output begun for the
    // broken document, would show up.
    EXPECT_EQ(QDir(output).entryList(QDir::Files | QDir::Hidden), (QStringList{"1." + c.extension, "2." + c.extension}));
  }
  EXPECT_EQ(TestPaths::readFile(folder.path("dava/cikti_txt/2.txt")), "İkinci");
}

// PDF is the default: every readable document of the tree becomes a PDF with its text in
// dava/cikti_pdf, and an unreadable one is a failure line that stops nothing.
TEST(CLI_batchExport, pdfByDefault) {
  const Folder folder;
  folder.document("dava/1.udf", {"Birinci dilekçe"});
  // İ, ı, ş and ğ lie outside Latin-1; they must come back from the PDF as text, which fails if
  // the characters are drawn but not mapped to Unicode.
  folder.document("dava/alt/2.udf", {"İkinci ılık çiğ"});
  folder.bytes("dava/bozuk.udf", "bozuk");
  const CliRun run = runVelkudf({"batch-export", folder.path("dava")});
  ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
  const QString output = folder.path("dava/cikti_pdf");
  EXPECT_EQ(run.outText(), "Toplu dönüştürme: 2/3 .udf → " + output + "\n");
  EXPECT_EQ(run.errText(), "  Hata: bozuk.udf: " + describeOpening(folder.path("dava/bozuk.udf")) + "\n");
  EXPECT_EQ(QDir(output).entryList(QDir::Files | QDir::Hidden), (QStringList{"1.pdf", "2.pdf"}));
  EXPECT_TRUE(pdfText(output + "/1.pdf").contains("Birinci dilekçe"));
  EXPECT_TRUE(pdfText(output + "/2.pdf").contains("İkinci ılık çiğ"));
  EXPECT_EQ(pdfPageSizes(output + "/2.pdf").size(), 1);
}

TEST(CLI_batchExport, outputOptionRtfAndDocx) {
  const Folder folder;
  folder.document("dava/dilekce.udf", {"Sayın Mahkeme"});
  // A relative -o is taken from the working directory.
  const CliRun rtf = runVelkudf({"batch-export", "dava", "--to", "rtf", "-o", "cikti/rtf"}, folder.dir.path());
  ASSERT_EQ(rtf.exitCode, 0) << testing::PrintToString(rtf);
  EXPECT_EQ(rtf.outText(), "Toplu dönüştürme: 1/1 .udf → " + folder.path("cikti/rtf") + "\n");
  EXPECT_TRUE(TestPaths::readFile(folder.path("cikti/rtf/dilekce.rtf")).startsWith("{\\rtf1"));

  // The long form of -o, given before --to this time: the order of the options does not matter.
  const CliRun docx = runVelkudf({"batch-export", folder.path("dava"), "--output", folder.path("w"), "--to", "docx"});
  ASSERT_EQ(docx.exitCode, 0) << testing::PrintToString(docx);
  EXPECT_TRUE(unzipAccepts(folder.path("w/dilekce.docx")));
  EXPECT_TRUE(unzipEntry(folder.path("w/dilekce.docx"), "word/document.xml").contains("Sayın Mahkeme"));
}

TEST(CLI_batchExport, allFailingStillSucceedsAndMissingFolderFails) {
  const Folder folder;
  folder.bytes("dava/a.udf", "bir");
  folder.bytes("dava/b.udf", "iki");
  const CliRun run = runVelkudf({"batch-export", folder.path("dava"), "--to", "txt", "-o", folder.path("o")});
  // Even with nothing written the exit code is 0, unlike search, which gives 1 when no file could
  // be read. A caller has to look at the "0/2" or at standard error.
  EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.outText(), "Toplu dönüştürme: 0/2 .udf → " + folder.path("o") + "\n");
  EXPECT_EQ(run.errText(), "  Hata: a.udf: " + describeOpening(folder.path("dava/a.udf")) +
                               "\n  Hata: b.udf: " + describeOpening(folder.path("dava/b.udf")) + "\n");

  const CliRun missing = runVelkudf({"batch-export", folder.path("yok"), "--to", "md"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.out.isEmpty());
  EXPECT_EQ(missing.errText(), "Hata: " + folder.path("yok") + ": Böyle bir dosya ya da klasör yok\n");
  // The default output folder would lie inside the missing one, so making it too early would
  // create "yok" as a side effect.
  EXPECT_FALSE(QFileInfo::exists(folder.path("yok")));
}

}
