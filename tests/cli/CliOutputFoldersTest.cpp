// SPDX-License-Identifier: LicenseRef-Proprietary
// Every command that writes a file or a folder follows one rule: the folders its output lies
// in are made when they are missing, and an output it cannot write is named in the error.
#include "tests/cli/CliRunSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kSignerPassPhrase = QStringLiteral("gizli parola");

class CLI_outputFolders : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    writeContainer(documentOfLines({QStringLiteral("Dilekçe"), QStringLiteral("Cep: 0532 123 45 67")}),
                   path(QStringLiteral("rapor.udf")));
    QDir().mkpath(path(QStringLiteral("dava")));
    writeContainer(documentOfLines({QStringLiteral("Dava")}), path(QStringLiteral("dava/belge.udf")));
    writeFile(path(QStringLiteral("notlar.txt")), "Notlar");
    QImage page(40, 30, QImage::Format_RGB32);
    page.fill(Qt::white);
    ASSERT_TRUE(page.save(path(QStringLiteral("tarama.png"))));
    makeSigner(dir.path(), "/CN=Test", kSignerPassPhrase);
    environment.insert(QStringLiteral("VELKUDF_TEST_P12_PASS"), kSignerPassPhrase);
  }
  QString path(const QString &name) const { return QDir::cleanPath(dir.filePath(name)); }

  QTemporaryDir dir;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

struct WritingCommand {
  QStringList arguments; // the output option's value is appended
  const char *output;
  const char *inside; // what a command whose output is a folder writes there
};

const WritingCommand kWritingCommands[] = {
    {{"export", "rapor.udf", "--to", "txt", "-o"}, "rapor.txt", ""},
    {{"export", "rapor.udf", "--to", "pdf", "-o"}, "rapor.pdf", ""},
    {{"convert", "notlar.txt", "-o"}, "notlar.udf", ""},
    {{"kvkk", "rapor.udf", "--redact", "-o"}, "anonim.udf", ""},
    {{"sign", "rapor.udf", "--p12", "signer.p12", "--pass-env", "VELKUDF_TEST_P12_PASS", "-o"}, "imzali.udf", ""},
    {{"scan-to-udf", "tarama.png", "--embed", "-o"}, "tarama.udf", ""},
    {{"batch-export", "dava", "--to", "txt", "-o"}, "cikti", "belge.txt"},
};

TEST_F(CLI_outputFolders, missingFoldersOfTheOutputAreMade) {
  int missing = 0;
  for (const WritingCommand &command : kWritingCommands) {
    // A folder of its own for each command: one made by the command before proves nothing.
    const QString output = QStringLiteral("yok%1/alt/").arg(++missing) + QString::fromLatin1(command.output);
    SCOPED_TRACE(command.arguments.join(u' ').toStdString());
    const CliRun run = runVelkudf(command.arguments + QStringList{output}, dir.path(), environment);
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    EXPECT_TRUE(QFileInfo(QDir(path(output)).filePath(QString::fromLatin1(command.inside))).isFile());
    EXPECT_TRUE(run.outText().contains(path(output))) << run.outText().toStdString();
  }
}

// An output below a file cannot be written: the error says which path, and nothing is printed
// as done.
TEST_F(CLI_outputFolders, anOutputThatCannotBeWrittenIsNamed) {
  for (const WritingCommand &command : kWritingCommands) {
    const QString output = QStringLiteral("notlar.txt/") + QString::fromLatin1(command.output);
    SCOPED_TRACE(command.arguments.join(u' ').toStdString());
    const CliRun run = runVelkudf(command.arguments + QStringList{output}, dir.path(), environment);
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run);
    EXPECT_TRUE(run.out.isEmpty());
    const QString named = QStringLiteral("Hata: ") + path(output) + (*command.inside ? ": " : " kaydedilemedi: ");
    EXPECT_TRUE(run.errText().startsWith(named)) << run.errText().toStdString();
    EXPECT_EQ(run.errText().count(QLatin1Char('\n')), 1) << run.errText().toStdString();
  }
}

}
