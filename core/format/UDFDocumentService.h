// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/container/UDFZipEntry.h"
#include "core/container/UDFZipError.h"
#include "core/format/UDFDocumentServiceError.h"
#include "core/format/UDFXMLParserError.h"
#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <variant>

// What opening can fail with: the service's own error, or the ZIP reader's or the content.xml
// reader's error, unchanged. Saving fails with the service's error or the ZIP writer's.
using UDFDocumentOpenError = std::variant<UDFDocumentServiceError, UDFZipError, UDFXMLParserError>;
using UDFDocumentSaveError = std::variant<UDFDocumentServiceError, UDFZipError>;

// The user-facing text of whichever error it holds.
template <typename... Errors> QString describeError(const std::variant<Errors...> &error) {
  return std::visit([](const auto &e) { return e.describe(); }, error);
}

// The one door through which UYAP UDF documents are opened and saved. Stateless; every function
// may run on any thread. Checking the stored signature belongs to the signature services, which
// open through openData/openFile and read `signatureData()` and `rawContentXMLData`.
namespace UDFDocumentService {

// Reads the file (refused before reading when larger than the document size limit), then
// openData.
UDFResult<UDFDocument, UDFDocumentOpenError> openFile(const QString &path);

// A ZIP container (its content.xml, the summary of its entry, and every entry but content.xml as
// carried entries, which hold its signature and properties), or, when the bytes do not start with
// a ZIP signature, a bare content.xml. No bytes at all are no document.
UDFResult<UDFDocument, UDFDocumentOpenError> openData(const QByteArray &bytes);

// Writes the document's container (UDFContainerLayout::write: the serialised content.xml and
// every entry it carries, its signatures only while they still cover that content.xml), replacing
// the file atomically, and returns the document as saved: new raw text and bytes, the entries
// written (its signature among them only where it was kept), and no uncovered text.
UDFResult<UDFDocument, UDFDocumentSaveError> save(const UDFDocument &document, const QString &path);

// The same with `contentXML`, the text UDFXMLSerializer::serialize gives for `document`, which
// the caller already holds (the editor's snapshot codec has just written it), so that a save
// does not write the whole content a second time.
UDFResult<UDFDocument, UDFDocumentSaveError> save(const UDFDocument &document, const QString &path, const QString &contentXML);

// Writes `document`, unchanged since it was read from or saved to `sourcePath`, to `path` (a Save
// As with nothing to save): the file at `sourcePath` byte for byte while it still holds the
// document's content.xml and entries as they were read; else (the file was changed, moved or is
// not a container) a container of the content.xml bytes as they were read, which its signature
// still covers, with every other entry as it was. Returns the document as saved: its signature,
// its properties and text no element covers are kept with the bytes. A document that holds no
// content.xml bytes is saved as `save` does.
UDFResult<UDFDocument, UDFDocumentSaveError> saveUnchanged(const UDFDocument &document, const QString &sourcePath,
                                                           const QString &path);

// The bytes `save` writes for `document` with `contentXML` as its content.xml, for an export.
UDFResult<QByteArray, UDFZipError> containerData(const UDFDocument &document, const QString &contentXML);

// The name of an entry that makes the container ambiguous: a second content.xml, or a second
// signature entry of the same name, compared without regard to case. A container that shows one
// content.xml to other tools and another to us must not open.
std::optional<QString> ambiguousEntryName(const QList<UDFZipEntry> &entries);

// The document's properties: those of the first properties entry it carries, read each time they
// are asked for; none without one.
QMap<QString, QString> documentProperties(const UDFDocument &document);

// The key/value pairs of the properties entry: a Java properties file as the court's editor
// writes it, in its text or its XML form (UDFJavaProperties), else XML as parseSimpleKeyValueXML
// reads it.
QMap<QString, QString> parsePropertyEntry(const QByteArray &data);

// The key/value pairs of a property entry: attribute pairs ("key" or "name" with "value") and
// leaf elements with text. Pairs gathered before an XML fault are kept.
QMap<QString, QString> parseSimpleKeyValueXML(const QByteArray &data);

}
