// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/container/UDFZipError.h"
#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QString>

// The one writer of content.xml. The output is a pure function of the document's content
// (never of its stored raw text): the same document always gives the same bytes, which
// signatures cover.
namespace UDFXMLSerializer {

// The complete content.xml text. Never fails; the document is not changed.
QString serialize(const UDFDocument &document);

// The UTF-8 bytes of `serialize`, without a byte-order mark.
QByteArray serializeToData(const UDFDocument &document);

// One paragraph as a save writes it on its own, as the last of its zone: its piece of the text
// pool, then its element, with offsets counted from the start of that piece. Two paragraphs give
// the same text exactly when a save writes them alike, wherever they stand.
QString serializeParagraph(const UDFParagraph &paragraph);

// A UDF container holding only the entry "content.xml" with `serializeToData`'s bytes (no
// signature, no properties). Fails only as the ZIP writer fails, with its error unchanged.
UDFResult<QByteArray, UDFZipError> serializeToUDFArchive(const UDFDocument &document);

}
