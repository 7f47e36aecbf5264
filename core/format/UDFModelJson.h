// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/model/UDFDocument.h"
#include "core/model/UDFJsonError.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>

// The JSON form of every model value. Records are objects keyed by their field names
// (absent optional fields are left out), variants are objects with one member named after
// the case, enumerations are their bare raw values and byte buffers are Base64 strings.
// Reading is strict about kinds and required members but ignores unknown members and takes
// missing or null optional members as absent. Values are stored as read: the clamps of the
// `make` initializers are not applied.
// A document's "documentProperties", "signatureData" and "archiveEntries" are written as its
// carried entries and content.xml entry give them. Reading checks the first two and leaves them
// to the carried entries; from the third it takes the content.xml entry and how each carried
// entry was stored, and fails where it does not list the carried entries and one content.xml.
namespace UDFJson {

QJsonValue write(const UDFDocument &value);
QJsonValue write(const UDFPageFormat &value);
QJsonValue write(const UDFBackgroundImage &value);
QJsonValue write(const UDFStyleDefinition &value);
QJsonValue write(const UDFARGBColor &value);
QJsonValue write(const UDFTabStop &value);
QJsonValue write(const UDFHeader &value);
QJsonValue write(const UDFFooter &value);
QJsonValue write(const UDFBlock &value);
QJsonValue write(const UDFParagraph &value);
QJsonValue write(const UDFInlineNode &value);
QJsonValue write(const UDFTextRun &value);
QJsonValue write(const UDFInlineImage &value);
QJsonValue write(const UDFField &value);
QJsonValue write(const UDFTable &value);
QJsonValue write(const UDFTableRow &value);
QJsonValue write(const UDFTableCell &value);
QJsonValue write(const UDFDocumentStats &value);
QJsonValue write(const UDFArchiveEntrySummary &value);
QJsonValue write(UDFAlignment value);
QJsonValue write(UDFPaperOrientation value);
QJsonValue write(UDFPaperSize value);
QJsonValue write(UDFNumberType value);
QJsonValue write(UDFBulletType value);
QJsonValue write(UDFCellBorderStyle value);
QJsonValue write(UDFCellVerticalAlign value);
QJsonValue write(UDFLineFeedPlacement value);

// Reads a value of type T; available for every type that `write` takes.
template <typename T> UDFResult<T, UDFJsonError> read(const QJsonValue &json);

// The JSON text of a record or variant (an object), compact or indented.
template <typename T> QByteArray encode(const T &value, QJsonDocument::JsonFormat format = QJsonDocument::Compact) {
  return QJsonDocument(write(value).toObject()).toJson(format);
}

// Parses JSON text holding one object or array.
UDFResult<QJsonValue, UDFJsonError> parseText(const QByteArray &text);

// Parses JSON text holding one record or variant object and reads it as T.
template <typename T> UDFResult<T, UDFJsonError> decode(const QByteArray &text) {
  auto parsed = parseText(text);
  if (!parsed) {
    return parsed.error();
  }
  return read<T>(*parsed);
}

}
