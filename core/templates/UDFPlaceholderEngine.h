// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/templates/UDFPlaceholderField.h"

#include "core/model/UDFDocument.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

struct UDFPlaceholderFill {
  UDFDocument document;
  int replacedCount = 0;
  // The filled tokens that still stand somewhere in the document as a reader sees it, in the
  // order they first appear: where their characters lie in nodes that cannot be rewritten as
  // one text (across a tab or a field, or in an empty field's name).
  QStringList unplaced;
};

// Finds the bracketed placeholder tokens that templates leave for the user ("[Davacı Adı]")
// and fills them in.
namespace UDFPlaceholderEngine {

// The distinct tokens of the document's plain text (header, body, footer), as `detectInText`.
std::vector<UDFPlaceholderField> detectPlaceholders(const UDFDocument &document);

// Replaces the tokens (the keys, brackets included) by the values in the text of every
// paragraph of the header, body and footer, as UDFParagraphTextReplacement reads it: a token
// whose characters lie in several consecutive runs is replaced too, the value taking the first
// run's formatting. Entries with an empty key or a blank value are ignored; with none left the
// document comes back unchanged. Otherwise each text is rewritten in one left-to-right pass,
// longest key first, never searching inserted values again; content.xml is regenerated, and the
// signature is dropped whenever the document changed (a replacement was made or the
// regenerated content.xml differs).
UDFPlaceholderFill fill(const UDFDocument &document, const QMap<QString, QString> &values);

// The distinct tokens of a plain text in order of first occurrence. A token is "[" + 2 to 64
// characters without brackets or line breaks + "]" whose trimmed inner text holds a letter;
// the masker's four redaction markers are not placeholders.
std::vector<UDFPlaceholderField> detectInText(const QString &plainText);

} // namespace UDFPlaceholderEngine
