// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/core/convert/docx/DocxTestSupport.h"

#include "core/container/UDFZipArchive.h"
#include "core/convert/docx/UDFDocxCodec.h"
#include "core/convert/docx/UDFDocxTabStops.h"
#include "tests/support/TestPaths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace DocxTestSupport {

// Gives the DOCX tests two ways into the codec: exporting a model document and cutting text out of
// the resulting ZIP, or assembling a small package by hand and importing it. On the export path
// each helper builds on the one before it, from package entries to the main part, to its body, to
// the tab stops parsed from that body. Failures inside the helpers are mostly non-fatal
// expectations followed by an empty result, so a calling test keeps running and must cope with
// empty values. No state is shared between calls.
QMap<QString, QByteArray> entries(const QByteArray &package) {
  QMap<QString, QByteArray> map;
  auto read = UDFZipArchive::readEntries(package);
  EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.error().describe().toStdString());
  if (read) {
    for (const UDFZipEntry &entry : *read) {
      // A repeated entry name keeps only its last data, and the map sorts by name; entryNames is
      // the one that preserves archive order and duplicates.
      map.insert(entry.name(), entry.data());
    }
  }
  return map;
}

// An unreadable package gives an empty list without failing the test by itself.
QStringList entryNames(const QByteArray &package) {
  QStringList names;
  auto read = UDFZipArchive::readEntries(package);
  if (read) {
    for (const UDFZipEntry &entry : *read) {
      names.append(entry.name());
    }
  }
  return names;
}

QString documentXML(const UDFDocument &document) {
  auto package = UDFDocxCodec::exportDocx(document);
  EXPECT_TRUE(package.ok());
  return package ? QString::fromUtf8(entries(*package).value(QStringLiteral("word/document.xml"))) : QString();
}

QString bodyXML(const UDFDocument &document) {
  const QString xml = documentXML(document);
  // The marker is 9 characters long, counting its line feed, so start is the first character after
  // it. In an empty document the section properties' own leading line feed comes right there, so
  // start equals end and the result is empty.
  const qsizetype start = xml.indexOf(QLatin1String("<w:body>\n")) + 9;
  const qsizetype end = xml.indexOf(QLatin1String("\n    <w:sectPr>"));
  return xml.mid(start, end - start);
}

std::vector<std::vector<UDFTabStop>> writtenTabStops(const QString &body) {
  std::vector<std::vector<UDFTabStop>> stops;
  // A body may hold several paragraphs side by side, while XML allows a single root, hence the
  // wrapper.
  QXmlStreamReader reader(QStringLiteral("<body>") + body + QStringLiteral("</body>"));
  // The fragment lacks the declaration of the w prefix, which a namespace-aware reader would
  // reject; names are therefore compared with their prefix.
  reader.setNamespaceProcessing(false);
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) {
      continue;
    }
    const QXmlStreamAttributes attributes = reader.attributes();
    if (reader.qualifiedName() == u"w:p") {
      // Every paragraph gets an entry, even one without stops, so indexes match paragraph order.
      // Paragraphs in table cells count too.
      stops.emplace_back();
    } else if (reader.qualifiedName() == u"w:tab" && attributes.hasAttribute(QLatin1String("w:pos")) && !stops.empty()) {
      // A run's tab has no position: only a paragraph's stops do.
      const auto stop = UDFDocxTabStops::fromElement(attributes.value(QLatin1String("w:val")),
                                                     attributes.value(QLatin1String("w:leader")),
                                                     attributes.value(QLatin1String("w:pos")).toDouble());
      EXPECT_TRUE(stop.has_value());
      if (stop) {
        stops.back().push_back(*stop);
      }
    }
  }
  // Malformed XML also ends the loop, so without this check a truncated list could pass for a
  // complete one.
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return stops;
}

UDFDocument documentOf(std::vector<UDFBlock> blocks) {
  UDFDocument document;
  document.blocks = std::move(blocks);
  return document;
}

UDFParagraph paragraphOf(const QString &text) {
  UDFParagraph p;
  UDFTextRun run;
  run.text = text;
  p.inlines.push_back(UDFInlineNode::text(run));
  return p;
}

ToolRun runTool(const QString &program, const QStringList &arguments, const QString &workingDirectory) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  if (!workingDirectory.isEmpty()) {
    process.setWorkingDirectory(workingDirectory);
  }
  process.start(program, arguments);
  // -1 turns off the timeouts, so a hanging tool hangs the test. A program that cannot be started
  // ends up here, with the reason as its output.
  if (!process.waitForStarted(-1) || !process.waitForFinished(-1)) {
    return {-1, process.errorString().toUtf8()};
  }
  // After a crash the exit code means nothing, so -1 stands in for it and cannot be taken for
  // success.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

void expectValidPackage(const QByteArray &package) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("package.docx"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(package);
  // Closing flushes the data to disk before another process reads the file.
  file.close();
  const ToolRun unzip = runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), path});
  EXPECT_EQ(unzip.exitCode, 0) << unzip.output.toStdString();
  const ToolRun python = runTool(QStringLiteral("python3"),
                                 {QStringLiteral("-m"), QStringLiteral("zipfile"), QStringLiteral("-t"), path});
  EXPECT_EQ(python.exitCode, 0) << python.output.toStdString();
  const QMap<QString, QByteArray> parts = entries(package);
  for (auto it = parts.begin(); it != parts.end(); ++it) {
    if (!it.key().endsWith(QLatin1String(".xml")) && !it.key().endsWith(QLatin1String(".rels"))) {
      continue;
    }
    // One flat name serves all parts, since entry names such as word/document.xml would need
    // subdirectories. Truncating keeps the tail of a longer earlier part out of a shorter one.
    const QString partPath = dir.filePath(QStringLiteral("part.xml"));
    QFile part(partPath);
    ASSERT_TRUE(part.open(QIODevice::WriteOnly | QIODevice::Truncate));
    part.write(it.value());
    part.close();
    const ToolRun lint = runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), partPath});
    EXPECT_EQ(lint.exitCode, 0) << it.key().toStdString() << ": " << lint.output.toStdString();
  }
}

// The body is inserted as raw XML. Content types and the package-level relationships are not added
// here; a test that needs them passes them in `more`.
QByteArray packageOf(const QString &body, const QByteArray &relationships, const QList<std::pair<QString, QByteArray>> &more) {
  const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                     R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                                     R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
                                     R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
                                     R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
                                     R"(xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture" )"
                                     R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"><w:body>)") +
                      body + QStringLiteral("</w:body></w:document>");
  QList<UDFZipArchive::NewEntry> entries{{QStringLiteral("word/document.xml"), xml.toUtf8()}};
  if (!relationships.isEmpty()) {
    entries.append({QStringLiteral("word/_rels/document.xml.rels"), relationships});
  }
  entries.append(more);
  auto archive = UDFZipArchive::createArchive(entries);
  EXPECT_TRUE(archive.ok());
  return archive ? *archive : QByteArray();
}

QByteArray relationshipsOf(const QList<std::pair<QString, QString>> &targets) {
  QString xml = QStringLiteral(
      R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)");
  for (const auto &[id, target] : targets) {
    // Id and target are inserted unescaped, so they must already be valid attribute text. Every
    // relationship gets the image type.
    xml +=
        QStringLiteral(
            R"(<Relationship Id="%1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="%2"/>)")
            .arg(id, target);
  }
  return (xml + QStringLiteral("</Relationships>")).toUtf8();
}

UDFDocument imported(const QByteArray &package) {
  auto document = UDFDocxCodec::importDocx(package);
  EXPECT_TRUE(document.ok()) << (document.ok() ? "" : document.error().describe().toStdString());
  return document ? document->document : UDFDocument{};
}

// Looks at the top level only: paragraphs inside table cells are not collected. The results are
// copies.
std::vector<UDFParagraph> paragraphs(const std::vector<UDFBlock> &blocks) {
  std::vector<UDFParagraph> found;
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *p = block.asParagraph()) {
      found.push_back(*p);
    }
  }
  return found;
}

QByteArray fixture(const QString &name) {
  const QByteArray bytes = TestPaths::readFile(TestPaths::sourceDir() + QStringLiteral("/tests/fixtures/docx/") + name);
  EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
  return bytes;
}

QString imageBase64(const char *format) {
  if (qstrcmp(format, "GIF") == 0) {
    // Qt reads GIF but does not write it: a one-pixel GIF89a.
    static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                              ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    // The data contains zero bytes, so its length must come from the array: strlen would stop
    // after 7 bytes. The subtraction drops the literal's terminating zero.
    return QString::fromLatin1(QByteArray(gif, sizeof gif - 1).toBase64());
  }
  QImage image(1, 1, QImage::Format_RGB32);
  // A new QImage has uninitialised pixels, so it is filled before saving.
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return QString::fromLatin1(bytes.toBase64());
}

UDFInlineNode imageNode(const QString &base64, std::optional<double> width, std::optional<double> height) {
  UDFInlineImage image;
  image.base64Data = base64;
  // The type is detected from the data, so it cannot disagree with the picture a test passes in.
  image.mimeType = UDFInlineImage::detectMimeType(base64);
  image.width = width;
  image.height = height;
  return UDFInlineNode::image(image);
}

}

// GoogleTest finds this by argument-dependent lookup, so it must stay in QString's own global
// namespace, outside DocxTestSupport.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
