// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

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

}
