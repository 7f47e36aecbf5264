// SPDX-License-Identifier: LicenseRef-Proprietary
// velkudf export --to docx: the written package passes unzip's check and reads back.
#include "core/convert/docx/UDFDocxCodec.h"
#include "core/model/UDFDocument.h"
#include "tests/cli/CliRunSupport.h"
#include "tests/support/TestPaths.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Exports UDF containers to DOCX by running the built tool in a temporary folder, then inspects
// the package it leaves there. Each test builds a document in memory, writes it as a container,
// runs the export and stops if the exit code is not 0, since the output would then mean nothing.
// One test reads the text back through the importer; the other takes the picture's part out of the
// zip.
TEST(CLI_exportDocx, writesAPackageThatReadsBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Markup characters must be escaped inside the package's XML: without that, & and <itiraz> would
  // break the part or vanish, and the text read back would differ.
  const QStringList lines{QStringLiteral("Sayın Mahkeme"), QStringLiteral("Çağrı Öğüt & Şürekası <itiraz>")};
  writeContainer(documentOfLines(lines), dir.filePath(QStringLiteral("dilekce.udf")));
  const CliRun run = runVelkudf(
      {QStringLiteral("export"), QStringLiteral("dilekce.udf"), QStringLiteral("--to"), QStringLiteral("DOCX")}, dir.path());
  ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
  const QString written = dir.filePath(QStringLiteral("dilekce.docx"));
  const QByteArray bytes = TestPaths::readFile(written);
  // The byte count comes from the file on disk, so the message must tell what was really written.
  EXPECT_EQ(run.outText(), QStringLiteral("Dışa aktarıldı: %1 (%2 bayt)\n").arg(written).arg(bytes.size()));
  EXPECT_TRUE(unzipAccepts(written));
  EXPECT_EQ(unzipEntries(written).first(), QStringLiteral("[Content_Types].xml"));
  auto document = UDFDocxCodec::importDocx(bytes);
  ASSERT_TRUE(document.ok()) << document.error().describe().toStdString();
  EXPECT_EQ(document->document.plainText(), lines.join(QLatin1Char('\n')));
}

// A GIF picture is carried as PNG: the tool re-encodes it through the renderer module, which holds
// Qt's image readers.
TEST(CLI_exportDocx, aGIFPictureIsWrittenAsPNG) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                            ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
  UDFInlineImage image;
  // The array holds zero bytes and a final NUL added by the literal: sizeof minus 1 keeps the
  // former and drops the latter, where strlen would stop at the first zero.
  image.base64Data = QString::fromLatin1(QByteArray(gif, sizeof gif - 1).toBase64());
  UDFDocument document = documentOfLines({QStringLiteral("Ek: mühür")});
  UDFParagraph withPicture;
  withPicture.inlines.push_back(UDFInlineNode::image(image));
  document.blocks.push_back(UDFBlock::paragraph(withPicture));
  writeContainer(document, dir.filePath(QStringLiteral("ekli.udf")));

  const CliRun run = runVelkudf(
      {QStringLiteral("export"), QStringLiteral("ekli.udf"), QStringLiteral("--to"), QStringLiteral("docx")}, dir.path());
  ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
  const QString written = dir.filePath(QStringLiteral("ekli.docx"));
  EXPECT_TRUE(unzipAccepts(written));
  const QByteArray png = unzipEntry(written, QStringLiteral("word/media/image1.png"));
  // These eight bytes are the PNG signature; a GIF merely renamed to .png would fail here.
  EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1A\n")) << png.left(16).toHex().toStdString();
}
