// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/LibreOfficeOracle.h"

#include "core/format/UDFDocumentService.h"
#include "core/model/UDFPaperSize.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace LibreOfficeOracle {
namespace {

QString output(const QString &program, const QStringList &arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(600000)) << program.toStdString() << " did not finish";
  return QString::fromUtf8(process.readAllStandardOutput());
}

void convert(const QStringList &inputs, const QString &format, const QString &workDir) {
  QProcess soffice;
  soffice.setProcessChannelMode(QProcess::MergedChannels);
  soffice.start(QStringLiteral("soffice"),
                QStringList{QStringLiteral("-env:UserInstallation=file://") + workDir + QStringLiteral("/profile"),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                            QStringLiteral("--outdir"), workDir + QStringLiteral("/out")} +
                    inputs);
  EXPECT_TRUE(soffice.waitForFinished(600000)) << "soffice did not finish";
  EXPECT_EQ(soffice.exitCode(), 0) << soffice.readAll().toStdString();
}

void expectPaperSize(const QString &pdf, const UDFPageFormat &format) {
  const QString info = output(QStringLiteral("pdfinfo"), {pdf});
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
  ASSERT_TRUE(size.hasMatch()) << info.toStdString();
  const UDFPageDimensions paper = UDFPaperSize::fromUYAPMediaSize(format.mediaSizeName).portraitSizePt();
  const bool landscape = format.paperOrientation == UDFPaperOrientation::landscape;
  EXPECT_NEAR(size.captured(1).toDouble(), landscape ? paper.height : paper.width, 1.5);
  EXPECT_NEAR(size.captured(2).toDouble(), landscape ? paper.width : paper.height, 1.5);
}

// Every word of the body is in the PDF as often as in the document. Label columns laid out
// with tabs and table cells come out of the PDF in an order of their own, so the order is not
// compared.
void expectEveryWord(const QString &pdf, const UDFDocument &document) {
  QHash<QString, qsizetype> shown;
  const QString text = output(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                            QStringLiteral("-")});
  for (const QString &word : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    ++shown[word];
  }
  // The body's words: the header and footer stand on every page.
  QString expected;
  for (const UDFBlock &block : document.blocks) {
    expected += block.plainText() + QLatin1Char(' ');
  }
  expected.replace(UDFBlock::pageBreakMarker(), QStringLiteral(" ")).remove(QChar(0xFFFC));
  QHash<QString, qsizetype> written;
  for (const QString &word : expected.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    ++written[word];
  }
  for (auto it = written.cbegin(); it != written.cend(); ++it) {
    EXPECT_GE(shown.value(it.key()), it.value()) << it.key().toStdString();
  }
}

void expectJustificationAndCells(const QString &htmlPath, const UDFDocument &document) {
  const QString html = QString::fromUtf8(TestPaths::readFile(htmlPath));
  bool justified = false;
  qsizetype cells = 0;
  for (const UDFBlock &block : document.blocks) {
    const UDFParagraph *p = block.asParagraph();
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
  EXPECT_GE(html.count(QLatin1String("<td")), cells);
}

}

bool enabled() { return qEnvironmentVariable("VELKUDF_LIBREOFFICE_TESTS") == QLatin1String("1"); }

std::vector<UDFDocument> realSamples() {
  const QStringList names = QDir(QFileInfo(TestPaths::sample(QStringLiteral("cover-letter.udf"))).absolutePath())
                                .entryList({QStringLiteral("*.udf")}, QDir::Files, QDir::Name);
  std::vector<UDFDocument> documents;
  for (const QString &name : names) {
    if (auto document = UDFDocumentService::openData(TestPaths::readSample(name))) {
      documents.push_back(*std::move(document));
    }
  }
  return documents;
}

void expectPageTextJustificationAndCells(const QStringList &inputs, const std::vector<UDFDocument> &documents,
                                         const QString &workDir) {
  ASSERT_EQ(std::size_t(inputs.size()), documents.size());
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
