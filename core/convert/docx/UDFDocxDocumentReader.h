// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/container/limits.h"
#include "core/format/UDFImportWarning.h"
#include "core/model/UDFBlock.h"
#include "core/model/UDFPageFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// Reads word/document.xml as a stream of events into blocks and a page format. Paragraphs,
// tables, rows and cells are kept on a stack, so nested tables stay nested and paragraphs
// of a text box inside a paragraph come after that paragraph rather than cutting into it.
// Of a markup-compatibility choice only the first alternative is read.
namespace UDFDocxDocumentReader {

// The header parts the first section names (archive entry names), and whether its first page
// shows its own.
struct SectionHeaders {
  QString allPages;
  QString firstPage;
  bool titlePage = false;
};

struct Body {
  std::vector<UDFBlock> blocks;
  UDFPageFormat pageFormat;
  // The document's header, which the first section names; nothing when it names none.
  std::optional<SectionHeaders> headers;
  // What the body holds or names that the blocks do not carry.
  std::vector<UDFImportWarning> warnings;
};

struct Package {
  // word/document.xml's relationship ids and targets.
  QHash<QString, QString> relationships;
  // Every archive entry under its lower-cased name.
  QHash<QString, QByteArray> entries;
};

// The body, or the parser's message. Tables nested deeper than UDFModelLimits allows, a
// document type declaration (entities are never expanded) and malformed XML fail. Images
// stop being placed once their bytes together would pass `imageByteBudget`: one stored
// image named a thousand times must not turn into a thousand copies.
UDFResult<Body, QString> read(QByteArrayView documentXML, const Package &package,
                              qint64 imageByteBudget = UDFLimits::kDocxMaxPlacedImageBytes);

// What a header or footer part shows, to tell one from another: its text, a mark for each
// picture or object and for each field (whose result changes from page to page); empty for a
// part that shows nothing (word processors write empty ones).
QString shownText(QByteArrayView part);

// Whether a part holds a field: a page number or count, whose text in the part is one page's.
bool holdsField(QByteArrayView part);

}
