// SPDX-License-Identifier: LicenseRef-Proprietary
// verify and inspect over containers signed by openssl, export --to udf of a signed file, and
// what sign does with its pass phrase.
#include "tests/cli/CliRunSupport.h"

#include "core/format/UDFDocumentService.h"
#include "tests/support/TestPaths.h"
#include "tests/support/UnwrittenPipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The subject holds ESC and the C1 control CSI: a name that tries to clear the screen.
const QByteArray kSubject = "/CN=K\xc3\xb6t\xc3\xbc\x1b[2J\xc2\x9b"
                            "Ad/O=Test Kurumu";
// ESC and U+009B are gone from kSubject's name while the printable "[2J" that followed ESC stays,
// so the expected text shows control characters being dropped one by one, not whole escape
// sequences.
const QString kShownName = QStringLiteral("Kötü[2JAd");
// The space makes the pass phrase depend on being handed over as one argument, and the text is
// distinctive enough to search for in the error output.
const QString kPass = QStringLiteral("gizli parola");

// Each test gets a fresh folder holding a signer made by openssl, the content.xml of a real sample
// and a signature over exactly those bytes. The tests build their own containers from these parts,
// so one test cannot see another's files.
class CLI_signed : public testing::Test {
protected:
  // The order matters: opensslSign gets just the folder and the bytes, so makeSigner has to put
  // the signer there first. The assertions are fatal, which keeps gtest from running the test body
  // with half of the parts missing.
  void SetUp() override {
    VELK_NEEDS_SAMPLES();
    ASSERT_TRUE(dir.isValid());
    makeSigner(dir.path(), kSubject, kPass);
    content = unzipEntry(TestPaths::sample(QStringLiteral("cover-letter.udf")), QStringLiteral("content.xml"));
    ASSERT_FALSE(content.isEmpty());
    // The signature covers content byte for byte; changing even a space in content afterwards no
    // longer matches it.
    signature = opensslSign(dir.path(), content);
    ASSERT_FALSE(signature.isEmpty());
  }

  // Gives the full path of a name in the temporary folder. Several tests compare messages with
  // this exact form, even where the command was given a relative name.
  QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }

  // Its destructor removes the folder with the keys and containers, so the files last as long as
  // the fixture object.
  QTemporaryDir dir;
  QByteArray content;
  QByteArray signature;
};

// One container for verify, described by what is done to the good parts before zipping and by what
// the command must answer.
struct SignatureCase {
  // Used as the container's file name and as the suffix of the gtest name, so it must be unique
  // and made of ASCII letters, digits or underscores.
  const char *name;
  bool alterContent;
  bool garbleSignature;
  // The same word is expected in the text output and in the JSON output.
  const char *status;
  // 0 also covers a valid signature whose root is not trusted; 3 stands for a signature that is
  // broken or does not match.
  int exitCode;
};

// Combining the fixture with the parameter interface makes SetUp run again for each case, with a
// new signer and signature.
class CLI_verify : public CLI_signed, public testing::WithParamInterface<SignatureCase> {};

// Runs verify twice on one container, as text and as JSON, so that the two forms cannot drift
// apart in status or exit code.
TEST_P(CLI_verify, reportsStatusInBothFormsWithItsExitCode) {
  const SignatureCase &c = GetParam();
  // replace works in place, hence the copy. The extra space, as in "<template  " for "<template ",
  // leaves the XML's meaning alone but changes the signed bytes, which is enough for the signature
  // to fail.
  const QByteArray stored = c.alterContent ? QByteArray(content).replace("<template", "<template ") : content;
  // The explicit length is needed because the data holds a zero byte, where a plain C string would
  // end. 12 is four leading bytes, the seven letters of "garbage" and the literal's own
  // terminating zero.
  const QByteArray sgn = c.garbleSignature ? QByteArray("\x30\x82\x01\x00garbage", 12) : signature;
  const QString file = path(QString::fromLatin1(c.name) + QStringLiteral(".udf"));
  zipContainer(file, stored, sgn);

  const CliRun text = runVelkudf({QStringLiteral("verify"), file});
  EXPECT_EQ(text.exitCode, c.exitCode) << testing::PrintToString(text);
  const QStringList lines = text.outText().split(QLatin1Char('\n'));
  // Guards the at() calls below. Splitting leaves an empty piece after the final line feed, so two
  // complete output lines already give three pieces.
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines.at(0), QStringLiteral("Durum   : ") + QLatin1String(c.status));
  EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Detay   : ")));
  // A bad signature is a result, not a failure of the command, so nothing goes to the error stream
  // even when the exit code is 3.
  EXPECT_TRUE(text.err.isEmpty());

  const CliRun json = runVelkudf({QStringLiteral("verify"), QStringLiteral("--json"), file});
  EXPECT_EQ(json.exitCode, c.exitCode);
  const QJsonObject report = json.json().toObject();
  EXPECT_EQ(report.value(QStringLiteral("status")).toString(), QLatin1String(c.status));
  // Just the presence of these keys is checked, since their values differ from case to case.
  EXPECT_TRUE(report.contains(QStringLiteral("contentXMLSHA256")));
  EXPECT_TRUE(report.contains(QStringLiteral("signers")));
  EXPECT_TRUE(report.contains(QStringLiteral("detailMessage")));
}

// The last argument turns the parameter into a readable test name ending in "/tampered" instead of
// "/1". The intact case expects an untrusted root because the test's own signer is not among the
// system's roots.
INSTANTIATE_TEST_SUITE_P(Containers, CLI_verify,
                         testing::Values(SignatureCase{"intact", false, false, "cryptographicallyValidUntrustedRoot", 0},
                                         SignatureCase{"tampered", true, false, "invalidOrTampered", 3},
                                         SignatureCase{"garbled", false, true, "malformed", 3}),
                         [](const testing::TestParamInfo<SignatureCase> &info) { return std::string(info.param.name); });

// A container whose sign.sgn holds no bytes holds a signature entry all the same: verify reports
// a broken signature (status 3) that says the entry is empty, in both forms, and the audit counts
// it among the broken files, never among the unsigned ones.
TEST_F(CLI_signed, anEmptySignatureEntryIsABrokenSignature) {
  // The containers get a folder of their own so that batch-verify finds exactly these two files
  // and none of the fixture's.
  const QString folder = path(QStringLiteral("dava"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString file = folder + QStringLiteral("/bos-imza.udf");
  zipContainer(file, content, QByteArray());
  // Makes sure the empty array really produced an entry. Without this check a helper that left the
  // entry out would turn the test into one about unsigned files.
  ASSERT_EQ(unzipEntries(file), (QStringList{QStringLiteral("content.xml"), QStringLiteral("sign.sgn")}));
  // std::nullopt means no signature entry, in contrast to the empty array above; the audit must
  // keep these two apart.
  zipContainer(folder + QStringLiteral("/imzasiz.udf"), content, std::nullopt);
  const QString detail = QStringLiteral("sign.sgn imza girdisi boş (0 bayt): imza bozuk.");

  const CliRun text = runVelkudf({QStringLiteral("verify"), file});
  EXPECT_EQ(text.exitCode, 3) << testing::PrintToString(text);
  // The prefix spans both of the first lines, so the status and the whole detail text are pinned,
  // up to the line feed that ends it.
  EXPECT_TRUE(text.outText().startsWith(QStringLiteral("Durum   : malformed\nDetay   : ") + detail + QLatin1Char('\n')))
      << text.outText().toStdString();
  const CliRun json = runVelkudf({QStringLiteral("verify"), QStringLiteral("--json"), file});
  EXPECT_EQ(json.exitCode, 3) << testing::PrintToString(json);
  EXPECT_EQ(json.json().toObject().value(QStringLiteral("status")).toString(), QStringLiteral("malformed"));
  EXPECT_EQ(json.json().toObject().value(QStringLiteral("detailMessage")).toString(), detail);

  // The counts must add up: 2 files are 0 verified, 1 unsigned and 1 broken. The one broken file
  // is what the exit code 3 reports; the unsigned file alone is not listed as a problem.
  const CliRun audit = runVelkudf({QStringLiteral("batch-verify"), folder});
  EXPECT_EQ(audit.exitCode, 3) << testing::PrintToString(audit);
  EXPECT_EQ(audit.outText(), QStringLiteral("Toplam: 2 · Doğrulandı: 0 · İmzasız: 1 · Sorunlu: 1\n"
                                            "  [malformed] bos-imza.udf\n"
                                            "  [unsigned] imzasiz.udf\n"));
}

// Roots the system store does not carry (the national e-signature roots) are read from
// "trust" in the program's data folder: a signature under such a root is trusted, where it was
// only cryptographically valid before. Files there that hold no certificate change nothing.
TEST_F(CLI_signed, rootsInTheDataFolderAreTrusted) {
  // One container serves all three checks. What changes between them is the content of the trust
  // folder, so a change of status can come from nowhere else.
  const QString file = path(QStringLiteral("signed.udf"));
  zipContainer(file, content, signature);
  // Not created yet: the first check below runs while the data folder does not exist at all.
  const QString data = path(QStringLiteral("veri"));
  const QString trust = data + QStringLiteral("/Quorvane/VelkUDF/trust");
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // On Linux this variable replaces the user's own data folder, so roots installed on the machine
  // running the test have no influence and nothing is written there.
  environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
  // Starts a new process on each call, so roots added in between are read afresh. It uses EXPECT
  // because a fatal assertion cannot be used in a lambda that returns a value. Exit code 0 is
  // expected for the untrusted and the trusted state alike.
  const auto status = [&] {
    const CliRun run = runVelkudf({QStringLiteral("verify"), QStringLiteral("--json"), file}, {}, environment);
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    return run.json().toObject().value(QStringLiteral("status")).toString();
  };
  EXPECT_EQ(status(), QStringLiteral("cryptographicallyValidUntrustedRoot"));
  ASSERT_TRUE(QDir().mkpath(trust));
  // A readable file that is no certificate must be passed over without an error and without making
  // anything trusted.
  writeFile(trust + QStringLiteral("/beni-oku.txt"), "Kök sertifikalar buraya.");
  EXPECT_EQ(status(), QStringLiteral("cryptographicallyValidUntrustedRoot"));
  // The signer's own certificate is put in as the root, under another name and extension than it
  // had.
  ASSERT_TRUE(QFile::copy(path(QStringLiteral("signer.crt")), trust + QStringLiteral("/kok.pem")));
  EXPECT_EQ(status(), QStringLiteral("verifiedTrusted"));
}

// Signs with the hostile name from kSubject and reads it back through verify, inspect and inspect
// --json.
TEST_F(CLI_signed, signerNamesLoseControlCharactersInTextButNotInJSON) {
  const QString file = path(QStringLiteral("signed.udf"));
  zipContainer(file, content, signature);

  const CliRun verify = runVelkudf({QStringLiteral("verify"), file});
  ASSERT_EQ(verify.exitCode, 0) << testing::PrintToString(verify);
  const QStringList lines = verify.outText().split(QLatin1Char('\n'));
  // Looks for a whole line, so the shown name may have nothing added after it.
  EXPECT_TRUE(lines.contains(QStringLiteral("İmzacı  : ") + kShownName)) << verify.outText().toStdString();
  // Issuer and serial number come from the generated certificate, so just the labels of their
  // lines are checked.
  EXPECT_TRUE(
      std::any_of(lines.begin(), lines.end(), [](const QString &line) { return line.startsWith(QStringLiteral("Makam   : ")); }));
  EXPECT_TRUE(
      std::any_of(lines.begin(), lines.end(), [](const QString &line) { return line.startsWith(QStringLiteral("Seri No : ")); }));

  const CliRun inspect = runVelkudf({QStringLiteral("inspect"), file});
  ASSERT_EQ(inspect.exitCode, 0);
  // inspect indents and pads its labels differently from verify, so the expected prefix is not the
  // one used above.
  EXPECT_TRUE(inspect.outText().contains(QStringLiteral("\n  İmzacı   : ") + kShownName));
  EXPECT_TRUE(inspect.outText().contains(QStringLiteral("E-İmza     : bütünlük geçerli, kök sertifika güvenilir değil — ")));

  // ESC is one byte and can be sought in the raw output. U+009B is two bytes in UTF-8, and the
  // byte 9B alone may belong to another letter, such as C4 9B, so that search runs on the decoded
  // text.
  for (const CliRun *run : {&verify, &inspect}) {
    EXPECT_FALSE(run->out.contains('\x1b'));
    EXPECT_FALSE(run->outText().contains(QChar(0x9B)));
  }

  // JSON escapes the characters; a program reading it gets the name as it is.
  const CliRun json = runVelkudf({QStringLiteral("inspect"), file, QStringLiteral("--json")});
  const QJsonObject output = json.json().toObject();
  EXPECT_TRUE(output.value(QStringLiteral("isSigned")).toBool());
  const QJsonArray signers = output.value(QStringLiteral("signers")).toArray();
  // Fatal, because the next check takes element 0.
  ASSERT_EQ(signers.size(), 1);
  // The literal is split before "Ad" because A and d are hexadecimal digits: written in one piece,
  // they would be read as part of the \x9b escape.
  EXPECT_EQ(signers.at(0).toObject().value(QStringLiteral("commonName")).toString(),
            QString::fromUtf8("K\xc3\xb6t\xc3\xbc\x1b[2J\xc2\x9b"
                              "Ad"));
}

// The output is judged from three sides: the archive's entries, the document read back by the
// service, and what verify says about it.
TEST_F(CLI_signed, exportToUdfDropsTheSignatureAndKeepsTheText) {
  const QString file = path(QStringLiteral("signed.udf"));
  zipContainer(file, content, signature);
  const QString out = path(QStringLiteral("fresh.udf"));
  const CliRun run = runVelkudf(
      {QStringLiteral("export"), file, QStringLiteral("--to"), QStringLiteral("udf"), QStringLiteral("-o"), out});
  ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
  EXPECT_TRUE(unzipAccepts(out));
  // The exact list rules out a leftover sign.sgn as well as any other entry.
  EXPECT_EQ(unzipEntries(out), QStringList{QStringLiteral("content.xml")});
  const auto original = UDFDocumentService::openFile(file);
  const auto exported = UDFDocumentService::openFile(out);
  // Both results are dereferenced below, so a failed open has to end the test here.
  ASSERT_TRUE(original.ok() && exported.ok());
  EXPECT_FALSE(exported->isSigned());
  EXPECT_EQ(exported->plainText(), original->plainText());
  // section with 0, 0 picks the first line, the status.
  EXPECT_EQ(runVelkudf({QStringLiteral("verify"), out}).outText().section(QLatin1Char('\n'), 0, 0),
            QStringLiteral("Durum   : unsigned"));
}

// The pass phrase on the command line is readable in the process list: one warning line,
// which the environment variable avoids.
TEST_F(CLI_signed, signWarnsOnlyAboutAPassPhraseOnTheCommandLine) {
  const QString file = path(QStringLiteral("plain.udf"));
  // The empty braces leave the signature entry out; passing QByteArray() would store an empty one.
  zipContainer(file, content, {});
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("VELKUDF_TEST_P12_PASS"), kPass);
  // Signing with this value would fail, so success in the last variant proves that the command
  // line's pass phrase was the one used.
  environment.insert(QStringLiteral("VELKUDF_TEST_WRONG_PASS"), QStringLiteral("yanlış"));
  const QString p12 = path(QStringLiteral("signer.p12"));
  // One way to hand over the pass phrase, and whether it puts the phrase itself on the command
  // line.
  struct Variant {
    QStringList passArguments;
    bool warns;
  };
  const Variant variants[] = {
      {{QStringLiteral("--pass"), kPass}, true},
      {{QStringLiteral("--password"), kPass}, true},
      {{QStringLiteral("--pass-env"), QStringLiteral("VELKUDF_TEST_P12_PASS")}, false},
      {{QStringLiteral("--pass-env"), QStringLiteral("VELKUDF_TEST_P12_PASS"), QStringLiteral("--pass"), kPass}, true},
      // The pass phrase on the command line wins over the variable: this one holds a wrong one.
      {{QStringLiteral("--pass-env"), QStringLiteral("VELKUDF_TEST_WRONG_PASS"), QStringLiteral("--password"), kPass}, true},
  };
  // No output is named, so each round writes the same default file again. Exit code 0 in the later
  // rounds thus also shows that an existing default output is replaced.
  for (const Variant &variant : variants) {
    const CliRun run = runVelkudf(QStringList{QStringLiteral("sign"), file, QStringLiteral("--p12"), p12} + variant.passArguments,
                                  {}, environment);
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    const QStringList errLines = run.errText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Counts lines that both start as a warning and name --pass-env, the option that avoids it,
    // leaving the exact wording to kWarning below.
    const qsizetype warnings = std::count_if(errLines.begin(), errLines.end(), [](const QString &line) {
      return line.startsWith(QStringLiteral("Uyarı: ")) && line.contains(QStringLiteral("--pass-env"));
    });
    // Exactly one warning, also in the variants that give both --pass-env and a phrase.
    EXPECT_EQ(warnings, variant.warns ? 1 : 0) << run.errText().toStdString();
    EXPECT_FALSE(run.errText().contains(kPass)) << "the pass phrase is never echoed";
  }
}

TEST_F(CLI_signed, signNamesAKeyFileItCannotRead) {
  const QString file = path(QStringLiteral("plain.udf"));
  zipContainer(file, content, {});
  // HOME merely serves as a variable that is normally set: the key file does not exist, so its
  // value is never tried as a pass phrase. The missing variable must not be the error that is
  // reported.
  const CliRun run = runVelkudf({QStringLiteral("sign"), file, QStringLiteral("--p12"), path(QStringLiteral("yok.p12")),
                                 QStringLiteral("--pass-env"), QStringLiteral("HOME")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errText(), QStringLiteral("Hata: ") + path(QStringLiteral("yok.p12")) +
                               QStringLiteral(" okunamadı: Böyle bir dosya ya da klasör yok\n"));
  // This is the name sign would choose by itself for plain.udf, so its absence shows that nothing
  // was written.
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("plain.imzali.udf"))));
}

// The complete error output of a successful sign that got its pass phrase on the command line,
// final line feed included.
const QString kWarning = QStringLiteral(
    "Uyarı: parola komut satırında verildi ve süreç listesinden okunabilir; --pass-env <DEĞİŞKEN> ile bir "
    "ortam değişkeninden verin.\n");

// One successful call of sign. The commands run inside the temporary folder, so the arguments can
// use short relative names.
struct SignCase {
  const char *what;
  // The input must stay at index 1, right after "sign": the loop takes it from there to compare
  // the texts.
  QStringList arguments;
  // File name expected in the temporary folder, whether chosen by sign or given with -o or
  // --output.
  const char *written;
  bool warns;
};

// Each way of giving the input, the pass phrase and the output; the written container is
// checked by unzip and openssl and opened again by verify and text.
TEST_F(CLI_signed, signWritesAContainerThatOpensslAndVerifyAccept) {
  zipContainer(path(QStringLiteral("plain.udf")), content, {});
  zipContainer(path(QStringLiteral("signed.udf")), content, signature);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("VELKUDF_TEST_P12_PASS"), kPass);
  const QString sample = TestPaths::sample(QStringLiteral("fee-letter.udf"));
  const SignCase cases[] = {
      {"default output",
       {"sign", "plain.udf", "--p12", "signer.p12", "--pass-env", "VELKUDF_TEST_P12_PASS"},
       "plain.imzali.udf",
       false},
      {"--pass and -o", {"sign", "plain.udf", "--pass", kPass, "--p12", "signer.p12", "-o", "a.udf"}, "a.udf", true},
      {"--password and --output",
       {"sign", "plain.udf", "--password", kPass, "--p12", "signer.p12", "--output", "b.udf"},
       "b.udf",
       true},
      {"a signed input is signed anew",
       {"sign", "signed.udf", "--p12", "signer.p12", "--pass-env", "VELKUDF_TEST_P12_PASS"},
       "signed.imzali.udf",
       false},
      {"a real sample",
       {"sign", sample, "--p12", "signer.p12", "--pass-env", "VELKUDF_TEST_P12_PASS", "-o", "c.udf"},
       "c.udf",
       false},
  };
  // A failed ASSERT in the loop ends the whole test, so later cases are not run after a sign that
  // did not succeed.
  for (const SignCase &c : cases) {
    SCOPED_TRACE(c.what);
    const QString written = path(QString::fromLatin1(c.written));
    const CliRun run = runVelkudf(c.arguments, dir.path(), environment);
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    // The output path is reported in full although the arguments name it relatively, and the
    // signer's name appears without its control characters.
    EXPECT_EQ(run.outText(),
              QStringLiteral("İmzalandı & doğrulandı (") + kShownName + QStringLiteral(") → ") + written + QLatin1Char('\n'));
    // Compares the whole error output: without a warning it must be empty.
    EXPECT_EQ(run.errText(), c.warns ? kWarning : QString());
    EXPECT_TRUE(unzipAccepts(written));
    // The exact list also covers the input that was already signed: its old signature is replaced,
    // not kept beside the new one.
    EXPECT_EQ(unzipEntries(written), (QStringList{QStringLiteral("content.xml"), QStringLiteral("sign.sgn")}));
    EXPECT_TRUE(opensslVerifies(written, dir.path()));

    const CliRun verify = runVelkudf({QStringLiteral("verify"), written});
    EXPECT_EQ(verify.exitCode, 0);
    EXPECT_EQ(verify.outText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Durum   : cryptographicallyValidUntrustedRoot"));
    EXPECT_TRUE(verify.outText().contains(QStringLiteral("\nİmzacı  : ") + kShownName + QLatin1Char('\n')));
    const QString input = c.arguments.at(1);
    // Signing must leave the readable text as it was. The input is read from within the temporary
    // folder because its name may be relative.
    EXPECT_EQ(runVelkudf({QStringLiteral("text"), written}).out, runVelkudf({QStringLiteral("text"), input}, dir.path()).out);
  }
}

// An empty pass phrase is a pass phrase: a PKCS#12 file made without one signs.
TEST(CLI_sign, anEmptyPassPhraseIsPassedOn) {
  // This test stands outside the fixture, whose signer has a pass phrase, and so needs its own
  // sample check, folder and signer.
  VELK_NEEDS_SAMPLES();
  QTemporaryDir dir;
  makeSigner(dir.path(), "/CN=Bos Parola", QString());
  zipContainer(dir.filePath(QStringLiteral("a.udf")),
               unzipEntry(TestPaths::sample(QStringLiteral("cover-letter.udf")), QStringLiteral("content.xml")), {});
  // The empty string must reach the program as an argument of its own; were it treated as absent,
  // --pass would have no value and signing would fail.
  const CliRun run = runVelkudf({"sign", "a.udf", "--p12", "signer.p12", "--pass", ""}, dir.path());
  ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.outText(), QStringLiteral("İmzalandı & doğrulandı (Bos Parola) → ") +
                               dir.filePath(QStringLiteral("a.imzali.udf")) + QLatin1Char('\n'));
  EXPECT_TRUE(opensslVerifies(dir.filePath(QStringLiteral("a.imzali.udf")), dir.path()));
}

// One call of sign that must fail, with the beginning of the message it must print.
struct SignFailure {
  const char *what;
  QStringList arguments;
  // Entries that end in a line feed pin the whole message. The others stop before a reason or path
  // that the test leaves open.
  QString errorStart;
};

// Every failure says why after "Hata: ", exits with 1 and leaves no output file behind. A key
// file that cannot be used is named, as every input is, whether it could not be read or held
// no key that opens with the pass phrase.
TEST_F(CLI_signed, signFailuresWriteNothing) {
  zipContainer(path(QStringLiteral("plain.udf")), content, {});
  writeFile(path(QStringLiteral("not.p12")), "bu bir sertifika değil");
  // Has to live until the loop is over. Opening a pipe for reading normally waits for a writer, so
  // a command that did not check the file type first would hang here.
  const UnwrittenPipe pipe(path(QStringLiteral("boru.p12")));
  const QString keyRefused = QStringLiteral(": Sertifika dosyası (.p12/.pfx) açılamadı: ");
  // Snapshots of the input and the key, taken before any command runs, for the cases that name one
  // of them as the output.
  const QByteArray before = TestPaths::readFile(path(QStringLiteral("plain.udf")));
  const QByteArray keyBefore = TestPaths::readFile(path(QStringLiteral("signer.p12")));
  // Gives the key file a second name, so comparing the paths as text would not notice that the
  // output is the key itself.
  ASSERT_TRUE(QFile::link(path(QStringLiteral("signer.p12")), path(QStringLiteral("anahtar-link.p12"))));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("VELKUDF_TEST_P12_PASS"), kPass);
  environment.insert(QStringLiteral("VELKUDF_TEST_WRONG_PASS"), QStringLiteral("yanlış"));
  const SignFailure cases[] = {
      {"wrong pass phrase",
       {"sign", "plain.udf", "--p12", "signer.p12", "--pass-env", "VELKUDF_TEST_WRONG_PASS"},
       QStringLiteral("Hata: ") + path(QStringLiteral("signer.p12")) + keyRefused +
           QStringLiteral("Sertifika parolası hatalı.\n")},
      {"not a PKCS#12 file",
       {"sign", "plain.udf", "--p12", "not.p12", "--pass-env", "VELKUDF_TEST_P12_PASS"},
       QStringLiteral("Hata: ") + path(QStringLiteral("not.p12")) + keyRefused +
           QStringLiteral("Geçersiz PKCS#12 (.p12/.pfx) biçimi.\n")},
      {"a certificate without its key",
       {"sign", "plain.udf", "--p12", "signer.crt", "--pass-env", "VELKUDF_TEST_P12_PASS"},
       QStringLiteral("Hata: ") + path(QStringLiteral("signer.crt")) + keyRefused},
      {"a device without end",
       {"sign", "plain.udf", "--p12", "/dev/zero", "--pass-env", "VELKUDF_TEST_P12_PASS"},
       QStringLiteral("Hata: /dev/zero okunamadı: Normal bir dosya değil\n")},
      {"a named pipe no one writes to",
       {"sign", "plain.udf", "--p12", "boru.p12", "--pass-env", "VELKUDF_TEST_P12_PASS"},
       QStringLiteral("Hata: ") + path(QStringLiteral("boru.p12")) + QStringLiteral(" okunamadı: Normal bir dosya değil\n")},
      {"unreadable input",
       {"sign", "yok.udf", "--p12", "signer.p12", "--pass-env", "VELKUDF_TEST_P12_PASS"},
       QStringLiteral("Hata: ") + path(QStringLiteral("yok.udf")) + QStringLiteral(" okunamadı: ")},
      {"a key file that is not there",
       {"sign", "plain.udf", "--p12", "yok.p12", "--pass-env", "VELKUDF_TEST_P12_PASS"},
       QStringLiteral("Hata: ") + path(QStringLiteral("yok.p12")) + QStringLiteral(" okunamadı: ")},
      {"output below a file",
       {"sign", "plain.udf", "--p12", "signer.p12", "--pass-env", "VELKUDF_TEST_P12_PASS", "-o", "not.p12/imzali.udf"},
       "Hata: "},
      {"output over the input",
       {"sign", "plain.udf", "--p12", "signer.p12", "--pass-env", "VELKUDF_TEST_P12_PASS", "-o", "./plain.udf"},
       "Hata: Çıktı dosyası girdi dosyasının kendisi olamaz ("},
      {"output over the key file",
       {"sign", "plain.udf", "--p12", "signer.p12", "--pass-env", "VELKUDF_TEST_P12_PASS", "-o", "signer.p12"},
       "Hata: Çıktı dosyası girdi dosyasının kendisi olamaz ("},
      {"output over the key file through a link",
       {"sign", "plain.udf", "--p12", "signer.p12", "--pass-env", "VELKUDF_TEST_P12_PASS", "-o", "anahtar-link.p12"},
       "Hata: Çıktı dosyası girdi dosyasının kendisi olamaz ("},
  };
  for (const SignFailure &c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun run = runVelkudf(c.arguments, dir.path(), environment);
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run);
    // A failure leaves standard output empty, so a script reading it cannot mistake an error for a
    // result.
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.errText().startsWith(c.errorStart)) << run.errText().toStdString();
    // One line feed means one message line, with no warning or second error around it.
    EXPECT_EQ(run.err.count('\n'), 1);
    EXPECT_FALSE(run.errText().contains(kPass));
  }
  // Catches the default output names and any leftover that has "imzali" in its name; the cases
  // that overwrite are covered by the two comparisons below.
  EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*imzali*")}, QDir::Files), QStringList());
  EXPECT_EQ(TestPaths::readFile(path(QStringLiteral("plain.udf"))), before);
  EXPECT_EQ(TestPaths::readFile(path(QStringLiteral("signer.p12"))), keyBefore);
}

}
