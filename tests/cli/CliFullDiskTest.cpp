// SPDX-License-Identifier: LicenseRef-Proprietary
// Every command that writes a file, run out of room: it fails naming the file with the system's
// text, and the file it would have replaced is untouched, with no temporary beside it.
#include "tests/cli/CliRunSupport.h"

#include "core/model/UDFDocument.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <random>
#include <unistd.h>

namespace {

constexpr qint64 kRoom = 64 * 1024;

// Lines of letters in no pattern: every output format stays far above kRoom, deflated too.
QStringList randomLines() {
  std::mt19937 random(14);
  QStringList lines;
  for (int line = 0; line < 2000; ++line) {
    QString text;
    for (int i = 0; i < 100; ++i) {
      text += QChar(u'a' + static_cast<char16_t>(random() % 26));
    }
    lines.append(text);
  }
  return lines;
}

TEST(CLI_fullDisk, writingCommandsFailAndKeepTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QStringList lines = randomLines();
  writeContainer(documentOfLines(lines), dir.filePath(QStringLiteral("rapor.udf")));
  writeFile(dir.filePath(QStringLiteral("notlar.txt")), lines.join(QLatin1Char('\n')).toUtf8());
  const QString tooLarge = QStringLiteral("Dosya çok büyük");
  const struct {
    QStringList arguments;
    const char *output;
    QString error;
  } cases[] = {
      {{"export", "rapor.udf", "--to", "txt", "-o", "cikti.txt"}, "cikti.txt", tooLarge},
      {{"export", "rapor.udf", "--to", "md", "-o", "cikti.md"}, "cikti.md", tooLarge},
      {{"export", "rapor.udf", "--to", "html", "-o", "cikti.html"}, "cikti.html", tooLarge},
      {{"export", "rapor.udf", "--to", "rtf", "-o", "cikti.rtf"}, "cikti.rtf", tooLarge},
      {{"export", "rapor.udf", "--to", "docx", "-o", "cikti.docx"}, "cikti.docx", tooLarge},
      {{"export", "rapor.udf", "--to", "udf", "-o", "cikti.udf"}, "cikti.udf", tooLarge},
      {{"convert", "notlar.txt", "-o", "notlar.udf"}, "notlar.udf", tooLarge},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const QString output = dir.filePath(QString::fromLatin1(c.output));
    writeFile(output, "eski dosya");
    QStringList arguments = c.arguments;
    for (QString &argument : arguments) {
      if (argument.contains(QLatin1Char('.'))) {
        argument = dir.filePath(argument);
      }
    }
    const CliRun run = runVelkudfWithFileSizeLimit(kRoom, arguments);
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.errText(), "Hata: " + output + " kaydedilemedi: " + c.error + "\n");
    EXPECT_EQ(TestPaths::readFile(output), "eski dosya");
    const QStringList hidden = QDir(dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(hidden.join(QStringLiteral(", ")).toStdString(), "");

    // With room, the same command replaces the old file.
    EXPECT_EQ(runVelkudf(arguments, dir.path()).exitCode, 0);
    EXPECT_GT(QFileInfo(output).size(), kRoom);
  }
}

// What a command did on a full file system: its status and error text, and afterwards the file
// it was to replace and everything beside it.
struct FullDiskRun {
  int status = -1;
  QString error;
  QStringList listing;
  QByteArray file;
};

// Runs velkudf with `arguments` in a mount namespace of its own, in which `folder` is a tmpfs of
// 64 KiB that holds only the file `name` with the text "eski dosya". Nothing when this system
// lets us mount no tmpfs (not root, or no namespaces).
std::optional<FullDiskRun> runOnFullTmpfs(const QString &folder, const QString &name, const QStringList &arguments) {
  const QString errorFile = folder + QStringLiteral(".stderr");
  const QString script = QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$0\" 2>/dev/null || exit 77\n"
                                        "printf %s 'eski dosya' > \"$0/$1\"\n"
                                        "folder=$0; name=$1; err=$2; shift 2\n"
                                        "\"$@\" >/dev/null 2>\"$err\"\n"
                                        "printf '%s\\n' $?; ls -A \"$folder\"; printf -- '--\\n'; cat \"$folder/$name\"\n");
  const CliRun run = runTool(QStringLiteral("unshare"),
                             QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script, folder, name,
                                         errorFile, TestPaths::binaryDir() + QStringLiteral("/bin/velkudf")} +
                                 arguments);
  if (run.exitCode != 0) {
    return std::nullopt;
  }
  FullDiskRun result;
  const qsizetype firstLine = run.out.indexOf('\n');
  const qsizetype separator = run.out.indexOf("--\n", firstLine);
  result.status = run.out.left(firstLine).toInt();
  result.listing = QString::fromUtf8(run.out.mid(firstLine + 1, separator - firstLine - 1))
                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  result.file = run.out.mid(separator + 3);
  result.error = QString::fromUtf8(TestPaths::readFile(errorFile));
  return result;
}

// A file system that is really full, for every format the tool writes, PDF included (its web
// engine would not survive a file-size limit on the whole process).
TEST(CLI_fullDisk, everyFormatIntoAFullFileSystem) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "mounting a small tmpfs needs root";
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QStringList lines = randomLines();
  const QString input = dir.filePath(QStringLiteral("rapor.udf"));
  writeContainer(documentOfLines(lines), input);
  const QString text = dir.filePath(QStringLiteral("notlar.txt"));
  writeFile(text, lines.join(QLatin1Char('\n')).toUtf8());
  const QString folder = dir.filePath(QStringLiteral("dolu"));
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString noSpace = QStringLiteral("Aygıtta boş yer kalmadı");
  const struct {
    QStringList arguments;
    const char *output;
    QString error;
  } cases[] = {
      {{"export", input, "--to", "pdf"}, "cikti.pdf", noSpace}, {{"export", input, "--to", "docx"}, "cikti.docx", noSpace},
      {{"export", input, "--to", "rtf"}, "cikti.rtf", noSpace}, {{"export", input, "--to", "html"}, "cikti.html", noSpace},
      {{"export", input, "--to", "md"}, "cikti.md", noSpace},   {{"export", input, "--to", "txt"}, "cikti.txt", noSpace},
      {{"export", input, "--to", "udf"}, "cikti.udf", noSpace}, {{"convert", text}, "notlar.udf", noSpace},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const QString name = QString::fromLatin1(c.output);
    const auto run = runOnFullTmpfs(folder, name,
                                    c.arguments + QStringList{QStringLiteral("-o"), folder + QLatin1Char('/') + name});
    if (!run) {
      GTEST_SKIP() << "no mount namespace for a small tmpfs here";
    }
    EXPECT_EQ(run->status, 1);
    EXPECT_EQ(run->error, "Hata: " + folder + QLatin1Char('/') + name + " kaydedilemedi: " + c.error + "\n");
    EXPECT_EQ(run->file, "eski dosya");
    EXPECT_EQ(run->listing, QStringList{name});
  }
}

}
