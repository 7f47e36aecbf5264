// SPDX-License-Identifier: LicenseRef-Proprietary
// LibreOffice as the oracle of the reader: what we read of the HTML LibreOffice writes for a
// document is what LibreOffice itself shows of that document in its PDF: the same words in the
// same order (list labels included), the same pages, and each table row's cells side by side.
#include "HTMLReadingSupport.h"

#include "core/convert/html/UDFHTMLReader.h"
#include "tests/support/LibreOfficeOracle.h"
#include "tests/support/TestPaths.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace HTMLReadingSupport;

QString pdfText(const QByteArray &pdf, const char *mode) {
  QTemporaryDir dir;
  EXPECT_TRUE(dir.isValid());
  QFile file(dir.filePath(QStringLiteral("shown.pdf")));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  file.close();
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QString::fromLatin1(mode), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                file.fileName(), QStringLiteral("-")});
  EXPECT_TRUE(pdftotext.waitForFinished(60000));
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The words as LibreOffice prints them: a tab's leader is drawn, not written.
QStringList wordsOf(QString text) {
  text.replace(QRegularExpression(QStringLiteral("[-_.]{3,}")), QStringLiteral(" "));
  return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Our words in the order LibreOffice prints them: each list item after its label, a table's cells
// row by row.
void appendWords(const std::vector<UDFBlock> &blocks, QStringList &words) {
  QHash<QString, qint64> counters;
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *p = block.asParagraph()) {
      QString label;
      if (p->numbered) {
        const qint64 count = ++counters[QStringLiteral("%1_%2").arg(p->listId.value_or(0)).arg(p->listLevel)];
        label = p->numberType.value_or(UDFNumberType::numberDot).format(count);
      } else if (p->bulleted) {
        label = p->bulletType.value_or(UDFBulletType::ellipse).glyph();
      }
      words << wordsOf(label + u' ' + p->plainText());
    } else if (const UDFTable *table = block.asTable()) {
      for (const UDFTableRow &row : table->rows) {
        for (const UDFTableCell &cell : row.cells) {
          appendWords(cell.blocks, words);
        }
      }
    }
  }
}

TEST(HTMLReader_LibreOffice, readsLibreOfficesPageAsLibreOfficePrintsTheDocument) {
  if (!LibreOfficeOracle::enabled()) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run LibreOffice";
  }
  for (const char *fixture : {"tests/fixtures/paste/petition.fodt", "tests/fixtures/convert/libreoffice-tabs-and-breaks.fodt",
                              "tests/fixtures/convert/libreoffice-sections.fodt"}) {
    SCOPED_TRACE(fixture);
    const QByteArray document = TestPaths::readFile(TestPaths::sourceDir() + u'/' + QLatin1String(fixture));
    ASSERT_FALSE(document.isEmpty());
    const QByteArray html = LibreOfficeOracle::converted(document, QStringLiteral("fodt"), QStringLiteral("html"));
    const QByteArray pdf = LibreOfficeOracle::converted(document, QStringLiteral("fodt"), QStringLiteral("pdf"));
    ASSERT_FALSE(html.isEmpty());
    ASSERT_FALSE(pdf.isEmpty());
    const UDFHTMLReading reading = readAsImport(UDFHTMLReader::decodedFile(html));

    QStringList ours;
    appendWords(reading.blocks, ours);
    const QString raw = pdfText(pdf, "-raw");
    EXPECT_EQ(ours.join(u' ').toStdString(), wordsOf(raw).join(u' ').toStdString());

    const qsizetype pageBreaks = std::ranges::count_if(reading.blocks, [](const UDFBlock &block) { return block.isPageBreak(); });
    EXPECT_EQ(pageBreaks + 1, raw.count(u'\f'));

    // Each row's cells stand on one printed line, in order.
    const QString layout = pdfText(pdf, "-layout");
    for (const UDFTable *table : tablesOf(reading.blocks)) {
      for (const UDFTableRow &row : table->rows) {
        QStringList cells;
        for (const UDFTableCell &cell : row.cells) {
          const QStringList words = wordsOf(cell.blocks.front().plainText());
          QStringList escaped;
          for (const QString &word : words) {
            escaped << QRegularExpression::escape(word);
          }
          cells << escaped.join(QStringLiteral("\\s+"));
        }
        const QRegularExpression line(QStringLiteral("(^|\\n)\\s*") + cells.join(QStringLiteral("\\s{2,}")) +
                                      QStringLiteral("\\s*\\n"));
        EXPECT_TRUE(line.match(layout).hasMatch()) << line.pattern().toStdString() << "\n" << layout.toStdString();
      }
    }
  }
}

}
