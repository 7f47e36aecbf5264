// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/format/UDFXMLParserError.h"
#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>

// The tolerant reader of content.xml: names matched without regard to case, decimal commas
// accepted, unreadable values replaced by defaults, unknown elements and attributes passed
// over. A pure function of its input.
namespace UDFXMLParser {

// Reads a content.xml. `archiveAttachments` maps lower-cased archive entry names to their
// bytes; it serves only images stored as separate entries (empty for a bare content.xml).
UDFResult<UDFDocument, UDFXMLParserError> parse(const QByteArray &xmlData,
                                                const QMap<QString, QByteArray> &archiveAttachments = {});

}
