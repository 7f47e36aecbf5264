// SPDX-License-Identifier: LicenseRef-Proprietary
// Every command that writes a file, run out of room: it fails with the system's text (wrapped
// as a save failure where the document service saves), and the file it would have replaced is
// untouched, with no temporary beside it.
#include "tests/cli/CliRunSupport.h"

#include "core/model/UDFDocument.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <random>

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
  const QString tooLarge = qt_error_string(EFBIG);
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
      {{"convert", "notlar.txt", "-o", "notlar.udf"}, "notlar.udf", QStringLiteral("Dosya kaydedilemedi: ") + tooLarge},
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
    EXPECT_EQ(run.errText().toStdString(), "Hata: " + c.error.toStdString() + "\n");
    EXPECT_EQ(TestPaths::readFile(output), "eski dosya");
    const QStringList hidden = QDir(dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(hidden.join(QStringLiteral(", ")).toStdString(), "");

    // With room, the same command replaces the old file.
    EXPECT_EQ(runVelkudf(arguments, dir.path()).exitCode, 0);
    EXPECT_GT(QFileInfo(output).size(), kRoom);
  }
}

}
