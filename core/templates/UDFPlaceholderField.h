// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// One distinct bracketed placeholder token of a document.
struct UDFPlaceholderField {
  QString token; // exactly as in the text, brackets and inner spaces included
  QString label; // the text between the brackets, trimmed
  int occurrences = 0;

  bool operator==(const UDFPlaceholderField &) const = default;

  const QString &id() const { return token; }

  // Whether the label asks for a date: its Turkish upper case contains "TARİH", "TARIH" or
  // "DATE" anywhere.
  bool isDateHint() const;
};
