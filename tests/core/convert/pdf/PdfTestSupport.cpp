// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/core/convert/pdf/PdfTestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace PdfTestSupport {
namespace {

// Writes `pdf` to a temporary file that lives as long as the returned object.
std::unique_ptr<QTemporaryFile> storedPdf(const QByteArray &pdf) {
  // The callers keep the returned pointer in a local until their reading is done, because
  // QTemporaryFile deletes the file when it is destroyed.
  auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/velkudf-XXXXXX.pdf"));
  // EXPECT rather than ASSERT, here and in the other helpers: gtest's fatal assertions need a
  // function that returns void.
  EXPECT_TRUE(file->open());
  file->write(pdf);
  // The readers open the file by name, so bytes still in this object's write buffer would be
  // missing for them.
  file->flush();
  return file;
}

QByteArray toolOutput(const QString &program, const QStringList &arguments) {
  QProcess process;
  process.start(program, arguments);
  // -1 waits without a time limit, so a tool that hangs holds up the test. A program that doesn't
  // start leaves `ran` false, and its exit status is not looked at.
  const bool ran = process.waitForStarted(-1) && process.waitForFinished(-1);
  // A failed run is recorded but doesn't stop the caller, which goes on to parse whatever was
  // printed, possibly nothing.
  EXPECT_TRUE(ran && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
      << program.toStdString() << ": " << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput();
}

// A missing or unreadable attribute yields 0.0 and no test failure.
double attribute(const QXmlStreamReader &xml, const char *name) { return xml.attributes().value(QLatin1String(name)).toDouble(); }

}

UDFParagraph paragraphOf(const QString &text, UDFAlignment alignment) {
  UDFParagraph paragraph;
  paragraph.alignment = alignment;
  UDFTextRun run;
  run.text = text;
  paragraph.inlines.push_back(UDFInlineNode::text(run));
  return paragraph;
}

UDFDocument documentOf(const QStringList &paragraphs) {
  UDFDocument document;
  for (const QString &text : paragraphs) {
    document.blocks.push_back(UDFBlock::paragraph(paragraphOf(text)));
  }
  return document;
}

QString pngBase64(QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, so the fill has to cover it before it is saved.
  image.fill(color);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QString::fromLatin1(png.toBase64());
}

QList<QSizeF> qtPdfPageSizes(const QByteArray &pdf) {
  const auto file = storedPdf(pdf);
  QPdfDocument document;
  EXPECT_EQ(document.load(file->fileName()), QPdfDocument::Error::None);
  QList<QSizeF> sizes;
  for (int page = 0; page < document.pageCount(); ++page) {
    sizes.append(document.pagePointSize(page));
  }
  return sizes;
}

QList<QSizeF> pdfinfoPageSizes(const QByteArray &pdf) {
  const auto file = storedPdf(pdf);
  // pdfinfo stops at the last page, so the high -l covers the whole document. The range also makes
  // it print numbered "Page N size" lines, which the pattern below needs.
  const QString info = QString::fromUtf8(
      toolOutput(QStringLiteral("pdfinfo"),
                 {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("100000"), file->fileName()}));
  // "Page    1 size: 595.28 x 841.89 pts" gives 595.28 by 841.89. Without the multiline option ^
  // would match only at the start of the whole output.
  static const QRegularExpression line(QStringLiteral("^Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"),
                                       QRegularExpression::MultilineOption);
  QList<QSizeF> sizes;
  for (auto match = line.globalMatch(info); match.hasNext();) {
    const auto m = match.next();
    sizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
  }
  return sizes;
}

QString pdfText(const QByteArray &pdf) {
  const auto file = storedPdf(pdf);
  // The closing "-" sends the text to standard output, where toolOutput collects it, instead of to
  // a file.
  return QString::fromUtf8(toolOutput(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file->fileName(), QStringLiteral("-")}));
}

Pages pdfWords(const QByteArray &pdf) {
  const auto file = storedPdf(pdf);
  QXmlStreamReader xml(toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                                QStringLiteral("UTF-8"), file->fileName(), QStringLiteral("-")}));
  Pages pages;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) {
      continue;
    }
    if (xml.name() == QLatin1String("page")) {
      pages.sizes.append(QSizeF(attribute(xml, "width"), attribute(xml, "height")));
    } else if (xml.name() == QLatin1String("word")) {
      Word word;
      // A page element is counted before the words inside it: in the second page two sizes are
      // held, so its words get 1.
      word.page = static_cast<int>(pages.sizes.size()) - 1;
      word.box = QRectF(QPointF(attribute(xml, "xMin"), attribute(xml, "yMin")),
                        QPointF(attribute(xml, "xMax"), attribute(xml, "yMax")));
      // This moves the reader on to the word's end tag, so the box attributes must be read before
      // it.
      word.text = xml.readElementText();
      pages.words.append(word);
    }
  }
  // Malformed XML also ends the loop, and only this check tells it from a complete reading.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return pages;
}

QList<QSize> pdfImageSizes(const QByteArray &pdf) {
  const auto file = storedPdf(pdf);
  const QString list = QString::fromUtf8(toolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file->fileName()}));
  // "page num type width height ...", two heading lines, then one line per image.
  QList<QSize> sizes;
  const QStringList lines = list.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = 2; i < lines.size(); ++i) {
    // The columns are padded with runs of spaces; simplified() makes each run one space, so the
    // indexes below hold.
    const QStringList columns = lines[i].simplified().split(QLatin1Char(' '));
    // A row "1 0 image 200 100 ..." gives 200 by 100. Rows of another type, such as the soft mask
    // of a transparent image, are left out.
    if (columns.size() > 4 && columns[2] == QLatin1String("image")) {
      sizes.append(QSize(columns[3].toInt(), columns[4].toInt()));
    }
  }
  return sizes;
}

void spinEventLoop(int milliseconds) {
  QEventLoop loop;
  // The timer is set first because exec() blocks until quit is called.
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

}
