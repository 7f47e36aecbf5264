// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFDocumentService.h"
#include "tests/app/desktop/DesktopRunSupport.h"
#include "tests/app/desktop/StudioSessionSupport.h"
#include "tests/core/folders/FolderTestSupport.h"
#include "tests/core/sign/SignTestSupport.h"
#include "tests/core/sign/TokenTestSupport.h"
#include "tests/support/TestPaths.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using DesktopRunSupport::ToolRun;

#define SKIP_WITHOUT_A_DRIVABLE_DESKTOP(session)                                                                                 \
  if (!(session).missing().isEmpty()) {                                                                                          \
    GTEST_SKIP() << (session).missing().toStdString();                                                                           \
  }

// velkudf's JSON answer for a folder command.
QJsonArray toolJSON(const StudioSession &session, const QStringList &arguments) {
  const ToolRun tool = DesktopRunSupport::run(session.velkudf(), arguments + QStringList{QStringLiteral("--json")});
  return QJsonDocument::fromJson(tool.out.toUtf8()).array();
}

// A case folder of `count` documents: every third a hearing minute ("tutanak"), every fifth an
// appeal written in capitals ("İSTİNAF") and every seventh one in small letters ("istinaf"); one
// of them signed, one signed and then changed, one that is no UDF file at all, and one long
// enough (tens of megabytes of text) that a search goes on for a good second after Enter.
void fillCaseFolder(CaseFolder &folder, TestPKI &pki, int count) {
  for (int i = 1; i <= count - 4; ++i) {
    QStringList lines{QStringLiteral("T.C. ANKARA %1. ASLİYE HUKUK MAHKEMESİ").arg(i),
                      QStringLiteral("Dosya No: 2026/%1 Esas").arg(i)};
    if (i % 3 == 0) {
      lines << QStringLiteral("Duruşma tutanak özeti, tanık dinlendi.");
    }
    if (i % 5 == 0) {
      lines << QStringLiteral("İSTİNAF YOLU AÇIK OLMAK ÜZERE KARAR VERİLDİ.");
    }
    if (i % 7 == 0) {
      lines << QStringLiteral("Karara karşı istinaf başvurusu yapıldı.");
    }
    folder.write(QStringLiteral("belge-%1.udf").arg(i, 3, 10, QLatin1Char('0')), udfOfLines(lines));
  }
  pki.makeRoot(QStringLiteral("root"), QStringLiteral("/CN=Deneme Kök"));
  pki.makeCertificate(QStringLiteral("avukat"), QStringLiteral("root"), QStringLiteral("/CN=Av. Deneme"));
  const QByteArray signedContent = contentXMLOfLines({QStringLiteral("İmzalı dilekçe, duruşma tutanak ekli.")});
  const QByteArray signature = pki.signWithOpenSSL(signedContent, {QStringLiteral("avukat")});
  folder.write(QStringLiteral("imzali.udf"), containerOf(signedContent, signature));
  folder.write(QStringLiteral("degistirilmis.udf"),
               containerOf(contentXMLOfLines({QStringLiteral("İmzalı dilekçe, sonradan değiştirildi.")}), signature));
  folder.write(QStringLiteral("bozuk.udf"), QByteArray("PK\x03\x04 no archive follows"));
  QStringList longLines;
  for (int i = 0; i < 150000; ++i) {
    longLines << QStringLiteral(
                     "%1. Davacı vekilinin dilekçesinde belirtilen hususlar dosya kapsamıyla birlikte değerlendirildi.")
                     .arg(i);
  }
  folder.write(QStringLiteral("zz-uzun-ek.udf"), udfOfLines(longLines));
}

// A signed copy as outside tools see it: OpenSSL accepts sign.sgn over content.xml under the
// test root, and velkudf verify reports it valid (the root is not one the system trusts).
void expectSignatureAcceptedByOutsideTools(TestPKI &pki, const StudioSession &session, const QString &signedFile) {
  auto opened = UDFDocumentService::openFile(signedFile);
  ASSERT_TRUE(opened.ok()) << signedFile.toStdString();
  ASSERT_TRUE(opened.value().signatureData().has_value()) << signedFile.toStdString();
  ASSERT_TRUE(opened.value().rawContentXMLData.has_value());
  EXPECT_TRUE(pki.verifyWithOpenSSL(*opened.value().rawContentXMLData, *opened.value().signatureData(), QStringLiteral("root")))
      << signedFile.toStdString();
  const ToolRun verify = DesktopRunSupport::run(session.velkudf(), {QStringLiteral("verify"), signedFile});
  EXPECT_EQ(verify.exitCode, 0) << verify.out.toStdString();
  EXPECT_TRUE(verify.out.startsWith(QStringLiteral("Durum   : cryptographicallyValidUntrustedRoot\n")))
      << verify.out.toStdString();
}

}

// The case-folder hub on a folder of 200 documents opened from the command line: searches whose
// counts match the command-line tool's, Turkish capitals and small letters alike; the signature
// audit's pills match `velkudf batch-verify`; an export to PDF closed after a few files stops, and
// a second export into the same folder keeps those files and writes its own under "_2" names.
TEST(UDFStudioSheetsEndToEnd, CaseFolderHubSearchesVerifiesAndExportsAFolder) {
  StudioSession session;
  SKIP_WITHOUT_A_DRIVABLE_DESKTOP(session);
  constexpr int fileCount = 200;
  CaseFolder folder;
  TestPKI pki;
  fillCaseFolder(folder, pki, fileCount);
  const QString output = session.home() + QStringLiteral("/pdf");
  ASSERT_TRUE(QDir().mkpath(output));

  const ToolRun driven = session.drive(QStringLiteral("case_folder_hub_end_to_end.py"),
                                       {session.program(), session.dataHome(), folder.root(), QString::number(fileCount), output,
                                        // Each search's summary differs from the one before, which tells its end.
                                        QStringLiteral("İSTİNAF"), QStringLiteral("tutanak"), QStringLiteral("istinaf"),
                                        QStringLiteral("imzalı dilekçe")},
                                       540000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();
  const QMap<QString, QString> shown = StudioSession::shown(driven.out);

  for (const QString &query : {QStringLiteral("tutanak"), QStringLiteral("İSTİNAF"), QStringLiteral("istinaf")}) {
    const qsizetype expected = toolJSON(session, {QStringLiteral("search"), folder.root(), query}).size();
    EXPECT_GT(expected, 0) << query.toStdString();
    EXPECT_EQ(shown.value(QStringLiteral("search ") + query), QString::number(expected)) << query.toStdString();
  }
  EXPECT_EQ(shown.value(QStringLiteral("search İSTİNAF")), shown.value(QStringLiteral("search istinaf")));
  EXPECT_EQ(shown.value(QStringLiteral("search imzalı dilekçe")), QStringLiteral("2"));

  // A signed file's card and its recent document's card show the seal only for the signature
  // that holds, whatever either carried when it was found or opened.
  for (const QString &where : {QStringLiteral("card mark "), QStringLiteral("recent mark ")}) {
    EXPECT_EQ(shown.value(where + QStringLiteral("imzali.udf")), QStringLiteral("Signature verified"));
    EXPECT_EQ(shown.value(where + QStringLiteral("degistirilmis.udf")), QStringLiteral("Signature does not verify"));
  }
  // A click 0.3 s after Enter on a scrolled list opens the card that stood under the pointer.
  EXPECT_FALSE(shown.value(QStringLiteral("under the pointer")).isEmpty());
  EXPECT_EQ(shown.value(QStringLiteral("opened after the new search")), shown.value(QStringLiteral("under the pointer")));

  int intact = 0;
  int unsignedCount = 0;
  const QJsonArray audit = toolJSON(session, {QStringLiteral("batch-verify"), folder.root()});
  ASSERT_EQ(audit.size(), fileCount);
  for (const QJsonValue &item : audit) {
    intact += item[QStringLiteral("isIntegrityIntact")].toBool() ? 1 : 0;
    unsignedCount += !item[QStringLiteral("isIntegrityIntact")].toBool() &&
                             item[QStringLiteral("status")] == QStringLiteral("unsigned")
                         ? 1
                         : 0;
  }
  EXPECT_EQ(intact, 1);
  EXPECT_EQ(fileCount - intact - unsignedCount, 2) << "the changed file and the broken one";
  EXPECT_EQ(shown.value(QStringLiteral("verify ✓")), QString::number(intact));
  EXPECT_EQ(shown.value(QStringLiteral("verify —")), QString::number(unsignedCount));
  EXPECT_EQ(shown.value(QStringLiteral("verify ✗")), QString::number(fileCount - intact - unsignedCount));

  // The first run was cut short; the second wrote the same documents again beside them.
  const int first = shown.value(QStringLiteral("first export files")).toInt();
  EXPECT_GE(first, 2);
  EXPECT_LT(first, fileCount - 10) << "closing the hub stops the run";
  const QStringList pdfs = QDir(output).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
  const QStringList seconds = pdfs.filter(QStringLiteral("_2.pdf"));
  EXPECT_EQ(seconds.size(), first) << pdfs.join(QLatin1Char(' ')).toStdString();
  for (const QString &name : seconds) {
    const QString firstName = QString(name).replace(QStringLiteral("_2.pdf"), QStringLiteral(".pdf"));
    EXPECT_TRUE(pdfs.contains(firstName)) << firstName.toStdString();
    EXPECT_TRUE(TestPaths::readFile(output + QLatin1Char('/') + name).startsWith("%PDF-")) << name.toStdString();
  }
  EXPECT_GT(pdfs.size() - seconds.size(), first) << "the second run went past where the first stopped";
}

// A notice from the template gallery, filled in the placeholder wizard (a typed name, the contract
// date from "Today"), applied, saved through the save panel and opened again: the core reads the
// values in the saved file where the tokens stood.
TEST(UDFStudioSheetsEndToEnd, TemplateFilledInThePlaceholderWizardIsSavedAndReopened) {
  StudioSession session;
  SKIP_WITHOUT_A_DRIVABLE_DESKTOP(session);
  const QString saved = session.home() + QStringLiteral("/ihtarname.udf");

  const ToolRun driven = session.drive(QStringLiteral("placeholder_wizard_end_to_end.py"),
                                       {session.program(), session.dataHome(), saved}, 300000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();
  const QString today = StudioSession::shown(driven.out).value(QStringLiteral("today"));
  EXPECT_EQ(today, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

  auto reopened = UDFDocumentService::openFile(saved);
  ASSERT_TRUE(reopened.ok());
  const QString text = reopened.value().plainText();
  EXPECT_TRUE(text.contains(QStringLiteral("İHTARNAME"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Av. Deneme Yılmaz"))) << text.toStdString();
  EXPECT_TRUE(text.contains(today + QStringLiteral(" tarihinde"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("[SÖZLEŞME TARİHİ]")));
  EXPECT_TRUE(session.log().contains(QStringLiteral("Opened ihtarname.udf")));
}

// The sign sheet on two open documents: one signed with a smart-card identity of a SoftHSM2 token
// after its PIN was given in the program's PIN dialog, one with a PKCS#12 file and its pass
// phrase; each signed copy is checked by OpenSSL and velkudf, and neither secret reaches the log.
TEST(UDFStudioSheetsEndToEnd, SignsWithASmartCardTokenAndWithAPKCS12File) {
  VELK_NEEDS_SAMPLES();
  StudioSession session;
  SKIP_WITHOUT_A_DRIVABLE_DESKTOP(session);
  if (!QFile::exists(TestToken::module())) {
    GTEST_SKIP() << "SoftHSM2 missing";
  }
  TestPKI pki;
  pki.makeRoot(QStringLiteral("root"), QStringLiteral("/CN=Deneme Kök"));
  pki.makeCertificate(QStringLiteral("kart"), QStringLiteral("root"), QStringLiteral("/CN=Av. Kart Sahibi"));
  pki.makeCertificate(QStringLiteral("avukat"), QStringLiteral("root"), QStringLiteral("/CN=Av. Dosya Sahibi"), false,
                      QStringLiteral("1002"));
  const QString passPhrase = QStringLiteral("gizli-parola");
  pki.writeFile(QStringLiteral("avukat.p12"), pki.makePKCS12(QStringLiteral("avukat"), passPhrase));
  // The token's configuration reaches the program through the environment it inherits.
  TestToken token(pki, QStringLiteral("e-imza"), QStringLiteral("123456"), true);
  token.import(QStringLiteral("kart"), "01");

  const QString cardFile = session.home() + QStringLiteral("/dilekce.udf");
  const QString p12File = session.home() + QStringLiteral("/ust-yazi.udf");
  ASSERT_TRUE(QFile::copy(TestPaths::sample(QStringLiteral("fee-letter.udf")), cardFile));
  ASSERT_TRUE(QFile::copy(TestPaths::sample(QStringLiteral("cover-letter.udf")), p12File));
  const QString cardCopy = session.home() + QStringLiteral("/dilekce-kart-imzali.udf");
  const QString p12Copy = session.home() + QStringLiteral("/ust-yazi-imzali.udf");

  const ToolRun driven = session.drive(QStringLiteral("sign_end_to_end.py"),
                                       {session.program(), session.dataHome(), cardFile, QStringLiteral("Av. Kart Sahibi"),
                                        QStringLiteral("123456"), cardCopy, p12File, pki.path(QStringLiteral("avukat.p12")),
                                        passPhrase, p12Copy},
                                       300000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();

  expectSignatureAcceptedByOutsideTools(pki, session, cardCopy);
  expectSignatureAcceptedByOutsideTools(pki, session, p12Copy);
  EXPECT_TRUE(DesktopRunSupport::run(session.velkudf(), {QStringLiteral("inspect"), cardCopy})
                  .out.contains(QStringLiteral("Av. Kart Sahibi")));
  EXPECT_TRUE(DesktopRunSupport::run(session.velkudf(), {QStringLiteral("inspect"), p12Copy})
                  .out.contains(QStringLiteral("Av. Dosya Sahibi")));
  const QString log = session.log();
  EXPECT_FALSE(log.contains(passPhrase));
  EXPECT_FALSE(log.contains(QStringLiteral("123456")));
}

// The KVKK sheet with one finding unticked: the saved anonymized copy keeps that value and masks
// the others. The comparison sheet on two real versions of a letter: the report it copies to the
// clipboard is the summary `velkudf diff` prints for the same pair.
TEST(UDFStudioSheetsEndToEnd, KVKKCopyKeepsTheUntickedFindingAndTheComparisonReportIsCopied) {
  VELK_NEEDS_SAMPLES();
  StudioSession session;
  SKIP_WITHOUT_A_DRIVABLE_DESKTOP(session);
  const QString identityNumber = QStringLiteral("10000000146");
  const QString iban = QStringLiteral("TR33 0006 1005 1978 6457 8413 26");
  const QString mail = QStringLiteral("ali@example.com");
  const QString piiFile = session.home() + QStringLiteral("/muvekkil.udf");
  {
    QFile out(piiFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(udfOfLines({QStringLiteral("Müvekkil T.C. Kimlik No: ") + identityNumber, QStringLiteral("IBAN: ") + iban,
                          QStringLiteral("E-posta: ") + mail}));
  }
  const QString kvkkCopy = session.home() + QStringLiteral("/muvekkil-kvkk.udf");
  const QString older = session.home() + QStringLiteral("/cover-letter.older.udf");
  ASSERT_TRUE(QFile::copy(TestPaths::sample(QStringLiteral("cover-letter.older.udf")), older));
  const QString newer = TestPaths::sample(QStringLiteral("cover-letter.udf"));
  const QString report = session.home() + QStringLiteral("/report.md");

  const ToolRun driven = session.drive(
      QStringLiteral("kvkk_and_compare_end_to_end.py"),
      {session.program(), session.dataHome(), piiFile, QStringLiteral("IBAN"), kvkkCopy, older, newer, report}, 300000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();
  EXPECT_EQ(StudioSession::shown(driven.out).value(QStringLiteral("findings")), QStringLiteral("3"));

  auto masked = UDFDocumentService::openFile(kvkkCopy);
  ASSERT_TRUE(masked.ok());
  const QString text = masked.value().plainText();
  EXPECT_TRUE(text.contains(iban)) << "the unticked finding stays: " << text.toStdString();
  EXPECT_FALSE(text.contains(identityNumber)) << text.toStdString();
  EXPECT_FALSE(text.contains(mail)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Müvekkil T.C. Kimlik No: "))) << text.toStdString();

  const ToolRun diff = DesktopRunSupport::run(session.velkudf(), {QStringLiteral("diff"), older, newer});
  ASSERT_FALSE(diff.out.trimmed().isEmpty());
  EXPECT_EQ(DesktopRunSupport::readText(report).trimmed(), diff.out.trimmed());
}

// A second start hands a case folder over while the settings sheet is open: the window comes
// forward with the sheet still in front and holding the keyboard, so Escape closes it; the hub
// then opens on the folder, whose name ends in "/" as shell completion writes it.
TEST(UDFStudioSheetsEndToEnd, ASheetKeepsTheKeyboardWhenASecondStartHandsAFolderOver) {
  StudioSession session;
  SKIP_WITHOUT_A_DRIVABLE_DESKTOP(session);
  const QString folder = session.home() + QStringLiteral("/Tebligatlar");
  ASSERT_TRUE(QDir().mkpath(folder));
  const ToolRun driven = session.drive(QStringLiteral("sheet_keyboard_end_to_end.py"),
                                       {session.program(), session.dataHome(), folder + QLatin1Char('/')}, 240000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();
}
