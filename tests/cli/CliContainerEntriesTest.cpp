// SPDX-License-Identifier: LicenseRef-Proprietary
// What the commands that write a UDF do with the rest of their input's container: export --to
// udf, convert and sign give its entries back, kvkk --redact leaves them out and says so, and
// each of them says when the input held text that no paragraph covers.
#include "tests/cli/CliRunSupport.h"

#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"
#include "tests/support/CarriedEntriesForm.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Entry = CarriedEntriesForm::Entry;

const QString kContainerSignerPass = QStringLiteral("gizli parola");

class CLI_containerEntries : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    const QByteArray content = UDFXMLSerializer::serializeToData(
        documentOfLines({QStringLiteral("T.C. Kimlik No: 10000000146"), QStringLiteral("Sayın Mahkeme")}));
    ASSERT_TRUE(CarriedEntriesForm::write(path(QStringLiteral("dilekce.udf")), content));
    makeSigner(dir.path(), "/CN=Av. Deneme", kContainerSignerPass);
    environment.insert(QStringLiteral("VELKUDF_TEST_P12_PASS"), kContainerSignerPass);
  }

  QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }
  CliRun run(const QStringList &arguments) const { return runVelkudf(arguments, dir.path(), environment); }

  QTemporaryDir dir;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

QStringList entryNamesOf(const QList<Entry> &entries) {
  QStringList names;
  for (const Entry &entry : entries) {
    names.append(entry.first);
  }
  return names;
}

}

// Each command that writes the document as a UDF gives every entry it does not write itself
// back under its name with its bytes, as unzip extracts them; sign puts its sign.sgn right after
// content.xml, and openssl accepts it.
TEST_F(CLI_containerEntries, everyCommandThatWritesTheDocumentKeepsTheOtherEntries) {
  const QList<Entry> carried = CarriedEntriesForm::entriesBesideContent(path(QStringLiteral("dilekce.udf")));
  ASSERT_EQ(carried.size(), 2);
  const struct {
    const char *what;
    QStringList arguments;
    const char *written;
    QStringList order;
  } cases[] = {
      {"export --to udf", {"export", "dilekce.udf", "--to", "udf", "-o", "kopya.udf"}, "kopya.udf", {"content.xml"}},
      {"convert", {"convert", "dilekce.udf", "-o", "cevrilen.udf"}, "cevrilen.udf", {"content.xml"}},
      {"sign",
       {"sign", "dilekce.udf", "--p12", "signer.p12", "--pass-env", "VELKUDF_TEST_P12_PASS"},
       "dilekce.imzali.udf",
       {"content.xml", "sign.sgn"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun result = run(c.arguments);
    ASSERT_EQ(result.exitCode, 0) << testing::PrintToString(result);
    EXPECT_TRUE(result.errText().isEmpty()) << result.errText().toStdString();
    const QString written = path(QString::fromLatin1(c.written));
    EXPECT_TRUE(unzipAccepts(written));
    EXPECT_EQ(unzipEntries(written), c.order + entryNamesOf(carried));
    for (const Entry &entry : carried) {
      EXPECT_EQ(unzipEntry(written, entry.first), entry.second) << entry.first.toStdString();
    }
    if (c.order.contains(QStringLiteral("sign.sgn"))) {
      EXPECT_TRUE(opensslVerifies(written, dir.path()));
    }
  }
}

// The masked copy is handed out: it carries content.xml alone, nothing of the verification code
// is anywhere in it, and the output names what was left out with what it held.
TEST_F(CLI_containerEntries, theMaskedCopyLeavesThemOutAndSaysSo) {
  const CliRun result = run({"kvkk", "dilekce.udf", "--redact", "-o", "anonim.udf"});
  ASSERT_EQ(result.exitCode, 0) << testing::PrintToString(result);
  const QString written = path(QStringLiteral("anonim.udf"));
  EXPECT_EQ(result.outText(), QStringLiteral("KVKK anonimleştirildi (1 gizleme) → ") + written +
                                  QStringLiteral("\nKopyaya alınmadı: documentproperties.xml (birim, UYAP doğrulama kodu, UYAP "
                                                 "sicil numarası); info.xml (yazar, tarih, başlık)\n"));
  EXPECT_TRUE(unzipAccepts(written));
  EXPECT_EQ(unzipEntries(written), QStringList{QStringLiteral("content.xml")});
  const QByteArray content = unzipEntry(written, QStringLiteral("content.xml"));
  EXPECT_FALSE(content.contains("Kx9")) << "the verification code";
  EXPECT_FALSE(content.contains("10000000146"));
  EXPECT_TRUE(UDFDocumentService::documentProperties(UDFDocumentService::openFile(written).value()).isEmpty());
}

// The court's editor's properties are named by what they hold whichever form Java wrote them in:
// the XML form's elements are no keys of their own.
TEST_F(CLI_containerEntries, theMaskedCopyNamesWhatThePropertiesHoldInEitherForm) {
  const QByteArray content = UDFXMLSerializer::serializeToData(documentOfLines({QStringLiteral("Sayın Mahkeme")}));
  const struct {
    const char *form;
    Entry properties;
  } cases[] = {
      {"text", CarriedEntriesForm::documentProperties()},
      {"XML", CarriedEntriesForm::documentPropertiesInXML()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.form);
    ASSERT_TRUE(CarriedEntriesForm::write(path(QStringLiteral("ozellikli.udf")), content, {}, {}, c.properties));
    const CliRun result = run({"kvkk", "ozellikli.udf", "--redact", "-o", "maskeli.udf"});
    ASSERT_EQ(result.exitCode, 0) << testing::PrintToString(result);
    EXPECT_TRUE(result.outText().endsWith(QStringLiteral("\nKopyaya alınmadı: documentproperties.xml (birim, UYAP doğrulama "
                                                         "kodu, UYAP sicil numarası); info.xml (yazar, tarih, başlık)\n")))
        << result.outText().toStdString();
    EXPECT_EQ(unzipEntries(path(QStringLiteral("maskeli.udf"))), QStringList{QStringLiteral("content.xml")});
    QFile::remove(path(QStringLiteral("maskeli.udf")));
  }
}

// A file whose pool holds text that no element covers: every command that writes it as a UDF
// writes it all the same and says on standard error what the written file does not have; a
// command that writes no UDF, or a file without such text, says nothing.
TEST_F(CLI_containerEntries, textThatNoParagraphCoversIsNamedByEveryCommandThatWritesAUdf) {
  VELK_NEEDS_SAMPLES();
  const QString broken = TestPaths::sample(QStringLiteral("broken-uncovered-text.udf"));
  const QString cover = TestPaths::sample(QStringLiteral("cover-letter.udf"));
  const QString warning = QStringLiteral("Uyarı: Dosyanın metnindeki 189 karakter hiçbir paragrafa bağlı olmadığından "
                                         "kaydedilmedi: “ca, vekaletname yerine geçmek üzere, SADECE DURUŞMALARA…”\n");
  const struct {
    const char *what;
    QStringList arguments;
    const char *written;
    bool warns;
  } cases[] = {
      {"export --to udf", {"export", broken, "--to", "udf", "-o", "a.udf"}, "a.udf", true},
      {"convert", {"convert", broken, "-o", "b.udf"}, "b.udf", true},
      {"kvkk --redact", {"kvkk", broken, "--redact", "-o", "c.udf"}, "c.udf", true},
      {"sign", {"sign", broken, "--p12", "signer.p12", "--pass-env", "VELKUDF_TEST_P12_PASS", "-o", "d.udf"}, "d.udf", true},
      {"export --to txt", {"export", broken, "--to", "txt", "-o", "e.txt"}, "e.txt", false},
      {"a court editor's file", {"export", cover, "--to", "udf", "-o", "f.udf"}, "f.udf", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun result = run(c.arguments);
    ASSERT_EQ(result.exitCode, 0) << testing::PrintToString(result);
    EXPECT_EQ(result.errText(), c.warns ? warning : QString());
    EXPECT_TRUE(QFile::exists(path(QString::fromLatin1(c.written))));
  }
}
