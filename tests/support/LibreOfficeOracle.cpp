// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/LibreOfficeOracle.h"

#include "core/format/UDFDocumentService.h"
#include "core/model/UDFPaperSize.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace LibreOfficeOracle {
namespace {

// Runs soffice, pdfinfo and pdftotext as child processes to judge exported documents from the
// outside. The batch check writes an export of each sample that opens into a temporary directory,
// converts them all to PDF and then to HTML, and compares paper size, words, justification and
// cells with the models it kept in a parallel vector. The single-file conversion shares the
// soffice step and hands back the resulting bytes. Problems are recorded as GoogleTest failures
// rather than returned, so the helpers belong inside a running test.
QString output(const QString &program, const QStringList &arguments) {
  QProcess process;
  process.start(program, arguments);
  // A program that cannot be started also makes the wait return false; the text is then empty, so
  // the caller's comparison fails as well.
  EXPECT_TRUE(process.waitForFinished(600000)) << program.toStdString() << " did not finish";
  return QString::fromUtf8(process.readAllStandardOutput());
}

void convert(const QStringList &inputs, const QString &format, const QString &workDir) {
  QProcess soffice;
  // Both channels are merged so that the exit code check below can print whatever soffice said, on
  // either one.
  soffice.setProcessChannelMode(QProcess::MergedChannels);
  soffice.start(QStringLiteral("soffice"),
                QStringList{QStringLiteral("-env:UserInstallation=file://") + workDir + QStringLiteral("/profile"),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                            workDir + QStringLiteral("/out")} +
                    inputs);
  EXPECT_TRUE(soffice.waitForFinished(600000)) << "soffice did not finish";
  EXPECT_EQ(soffice.exitCode(), 0) << soffice.readAll().toStdString();
}

void expectPaperSize(const QString &pdf, const UDFPageFormat &format) {
  const QString info = output(QStringLiteral("pdfinfo"), {pdf});
  const QRegularExpressionMatch size = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
  // A failed ASSERT leaves only this function; the caller goes on to the word and cell checks.
  ASSERT_TRUE(size.hasMatch()) << info.toStdString();
  const UDFPageDimensions paper = UDFPaperSize::fromUYAPMediaSize(format.mediaSizeName).portraitSizePt();
  const bool landscape = format.paperOrientation == UDFPaperOrientation::landscape;
  // The model gives the portrait size, so landscape swaps the sides: A4 is then expected as about
  // 842 x 595 points. The tolerance of 1.5 points absorbs rounding.
  EXPECT_NEAR(size.captured(1).toDouble(), landscape ? paper.height : paper.width, 1.5);
  EXPECT_NEAR(size.captured(2).toDouble(), landscape ? paper.width : paper.height, 1.5);
}

// Every word of the body is in the PDF. Label columns laid out with tabs and table cells
// come out of the PDF in an order of their own, and a line may break inside a run of dots,
// so the order and the white space are not compared.
void expectEveryWord(const QString &pdf, const UDFDocument &document) {
  // In the order the page draws its text: where a tab lets text overlap, a layout order
  // would interleave the letters of the two pieces.
  QString shown = output(QStringLiteral("pdftotext"),
                         {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  // With all white space gone, a word that the PDF breaks over two lines is still found in one
  // piece.
  shown.remove(QRegularExpression(QStringLiteral(R"(\s+)")));
  // The body's words: the header and footer stand on every page.
  QString expected;
  for (const UDFBlock &block : document.blocks) {
    expected += block.plainText() + QLatin1Char(' ');
  }
  // The page break marker becomes a space, or the words on its two sides would be joined into one
  // that the PDF never shows. U+FFFC, the object replacement character, has no text to find.
  expected.replace(UDFBlock::pageBreakMarker(), QStringLiteral(" ")).remove(QChar(0xFFFC));
  // Tabs and line feeds count as separators after simplified(). Each word is only looked up, not
  // counted: one that the body holds twice passes if the PDF has it once.
  for (const QString &word : expected.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    EXPECT_TRUE(shown.contains(word)) << word.toStdString();
  }
}

void expectJustificationAndCells(const QString &htmlPath, const UDFDocument &document) {
  const QString html = QString::fromUtf8(TestPaths::readFile(htmlPath));
  bool justified = false;
  qsizetype cells = 0;
  for (const UDFBlock &block : document.blocks) {
    const UDFParagraph *p = block.asParagraph();
    // A justified paragraph with nothing but white space does not count, since it has no text
    // whose justification must show.
    justified = justified || (p && p->alignment == UDFAlignment::justify && !p->plainText().trimmed().isEmpty());
    if (const UDFTable *table = block.asTable()) {
      for (const UDFTableRow &row : table->rows) {
        cells += qsizetype(row.cells.size());
      }
    }
  }
  if (justified) {
    EXPECT_TRUE(html.contains(QLatin1String("align=\"justify\"")) || html.contains(QLatin1String("text-align: justify")));
  }
  // A lower bound, because only tables standing directly among the document's blocks are counted.
  EXPECT_GE(html.count(QLatin1String("<td")), cells);
}

}

bool enabled() { return qEnvironmentVariable("VELKUDF_LIBREOFFICE_TESTS") == QLatin1String("1"); }

QByteArray converted(const QByteArray &input, const QString &extension, const QString &format) {
  QTemporaryDir dir;
  EXPECT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("input.") + extension);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(input);
  // Closing flushes the bytes to disk before soffice, a separate process, opens the file.
  file.close();
  convert({path}, format, dir.path());
  // A format may name its filter too ("txt:Text (encoded):UTF8"); the file takes the extension.
  QFile result(dir.path() + QStringLiteral("/out/input.") + format.section(QLatin1Char(':'), 0, 0));
  EXPECT_TRUE(result.open(QIODevice::ReadOnly)) << "LibreOffice wrote no " << format.toStdString();
  return result.readAll();
}

void expectExportsKeepPageTextJustificationAndCells(const std::function<QByteArray(const UDFDocument &)> &exporter,
                                                    const QString &extension) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString workDir = dir.path();
  const QStringList names = QDir(QFileInfo(TestPaths::sample(QStringLiteral("cover-letter.udf"))).absolutePath())
                                .entryList({QStringLiteral("*.udf")}, QDir::Files, QDir::Name);
  // Entry k here belongs to entry k of inputs; both are appended in the same pass, and a sample
  // that does not open is left out of both.
  std::vector<UDFDocument> documents;
  QStringList inputs;
  for (const QString &name : names) {
    auto document = UDFDocumentService::openData(TestPaths::readSample(name));
    if (!document) {
      continue;
    }
    const QString path = dir.filePath(QFileInfo(name).completeBaseName() + QLatin1Char('.') + extension);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(exporter(*document));
    inputs.append(path);
    // The move comes last because the exporter still reads the document above.
    documents.push_back(*std::move(document));
  }
  // Without a minimum, an empty sample directory would let the loop below check nothing and pass.
  ASSERT_GE(inputs.size(), 6) << "the samples written by the editor all open";
  convert(inputs, QStringLiteral("pdf"), workDir);
  convert(inputs, QStringLiteral("html"), workDir);
  for (qsizetype k = 0; k < inputs.size(); ++k) {
    SCOPED_TRACE(inputs[k].toStdString());
    const UDFDocument &document = documents[std::size_t(k)];
    const QString base = workDir + QStringLiteral("/out/") + QFileInfo(inputs[k]).completeBaseName();
    expectPaperSize(base + QStringLiteral(".pdf"), document.pageFormat);
    expectEveryWord(base + QStringLiteral(".pdf"), document);
    expectJustificationAndCells(base + QStringLiteral(".html"), document);
  }
}

}
