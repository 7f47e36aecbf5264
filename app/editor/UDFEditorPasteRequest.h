// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/html/UDFHTMLPasteContext.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// A "pasteHTML" message: the page hands over another program's clipboard for the core to read,
// and is answered by one call of its function with the blocks to put in.
//
// The body: {id, html, pictures, paragraph: {family, size, lineSpacing, spaceAbove, spaceBelow},
// caretText: {family, size}, textWidth, firstListId}: `id` a whole number the answer names again;
// `html` the clipboard's HTML as it is; `pictures` the clipboard's picture files as data URLs, in
// order; `paragraph` the paragraph the paste goes into (its font in points, its line spacing as a
// multiple, its space above and below in points); `caretText` the face of the text at the caret
// (its family and size in points), none where the caret stands in no text; `textWidth` the
// document's text width in points; `firstListId` the first list id the document does not use. A
// value that is missing or of another type takes the default of UDFHTMLPasteContext.
struct UDFEditorPasteRequest {
  // The length of the answer's pieces, in UTF-16 code units.
  static constexpr qsizetype kPieceLength = qsizetype(1) << 20;

  qint64 id = 0;
  QString html;
  QStringList pictures;
  UDFHTMLPasteContext context;

  // Nothing when the body is no object, or its id is no whole number, or it holds neither markup
  // nor pictures.
  static std::optional<UDFEditorPasteRequest> fromMessage(const QJsonValue &body);

  // The scripts that answer the page, run in order: window.VelkUDF.receivePastedHTML(id, markup)
  // once. A long markup crosses instead in pieces of about a megabyte, each handed to
  // receivePastedPiece(id, piece), and receiveLastPastedPiece(id) hands the page's join of them on
  // (the page's transfers.js): the web engine takes one script of tens of megabytes several times
  // slower than the same text in pieces (54 MB: 1.55 s at once, 0.24 s in pieces).
  QStringList replyScripts(const QString &markup) const;

  bool operator==(const UDFEditorPasteRequest &) const = default;
};
