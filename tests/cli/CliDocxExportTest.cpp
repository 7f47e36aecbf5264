// SPDX-License-Identifier: LicenseRef-Proprietary
// velkudf export --to docx: the written package passes unzip's check and reads back.
#include "core/convert/docx/UDFDocxCodec.h"
#include "tests/cli/CliRunSupport.h"
#include "tests/support/TestPaths.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CLI_exportDocx, writesAPackageThatReadsBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QStringList lines{QStringLiteral("Sayın Mahkeme"), QStringLiteral("Çağrı Öğüt & Şürekası <itiraz>")};
  writeContainer(documentOfLines(lines), dir.filePath(QStringLiteral("dilekce.udf")));
  const CliRun run = runVelkudf({QStringLiteral("export"), QStringLiteral("dilekce.udf"), QStringLiteral("--to"),
                                 QStringLiteral("DOCX")},
                                dir.path());
  ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
  const QString written = dir.filePath(QStringLiteral("dilekce.docx"));
  const QByteArray bytes = TestPaths::readFile(written);
  EXPECT_EQ(run.outText(), QStringLiteral("Dışa aktarıldı: %1 (%2 bayt)\n").arg(written).arg(bytes.size()));
  EXPECT_TRUE(unzipAccepts(written));
  EXPECT_EQ(unzipEntries(written).first(), QStringLiteral("[Content_Types].xml"));
  auto document = UDFDocxCodec::importDocx(bytes);
  ASSERT_TRUE(document.ok()) << document.error().describe().toStdString();
  EXPECT_EQ(document->document.plainText(), lines.join(QLatin1Char('\n')));
}
