// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <ostream>

// Helpers of the DOCX tests: reading our packages back, and the outside checks.
namespace DocxTestSupport {

// The entries of a package, by name, read with our own ZIP reader; fails the test when it
// cannot be read.
QMap<QString, QByteArray> entries(const QByteArray &package);
QStringList entryNames(const QByteArray &package);

// word/document.xml of an exported document, as text.
QString documentXML(const UDFDocument &document);

// The body of word/document.xml: everything between the <w:body> line and the section
// properties.
QString bodyXML(const UDFDocument &document);

// The tab stops that each paragraph of `body` (bodyXML) states, in order, counted from the margin.
std::vector<std::vector<UDFTabStop>> writtenTabStops(const QString &body);

// A document whose body is `blocks`.
UDFDocument documentOf(std::vector<UDFBlock> blocks);
UDFParagraph paragraphOf(const QString &text);

// `unzip -t` and `python3 -m zipfile -t` accept the package, and `xmllint --noout`
// accepts each of its XML parts; the test fails with the tools' output otherwise.
void expectValidPackage(const QByteArray &package);

// Runs a program; its exit code and standard output and error together.
struct ToolRun {
  int exitCode = -1;
  QByteArray output;
};
ToolRun runTool(const QString &program, const QStringList &arguments, const QString &workingDirectory = {});

// A package whose word/document.xml holds `body` inside <w:document><w:body> (prefixes w, r,
// wp, a, pic and mc declared), with the given relationships part and further entries.
QByteArray packageOf(const QString &body, const QByteArray &relationships = {},
                     const QList<std::pair<QString, QByteArray>> &more = {});

// The relationships part naming each (id, target).
QByteArray relationshipsOf(const QList<std::pair<QString, QString>> &targets);

// importDocx of the package; fails the test on an error.
UDFDocument imported(const QByteArray &package);

// The paragraphs of a block list, in order (tables and page breaks left out).
std::vector<UDFParagraph> paragraphs(const std::vector<UDFBlock> &blocks);

// A fixture of tests/fixtures/docx.
QByteArray fixture(const QString &name);

// A one-pixel image in the given format ("GIF", "BMP", "WEBP", "PNG", "JPEG") as Base64.
QString imageBase64(const char *format);

// An inline image node from Base64 text.
UDFInlineNode imageNode(const QString &base64, std::optional<double> width = {}, std::optional<double> height = {});

}

// Readable failure messages for texts.
void PrintTo(const QString &text, std::ostream *out);
