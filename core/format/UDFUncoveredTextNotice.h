// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QString>

#include <optional>

// What a save tells of text in the file that no element covers: no paragraph holds it, so the
// page does not show it and the saved file does not have it. Some converters grow the text pool
// without adding elements for what they add, and a lawyer must not lose a closing paragraph or
// a signature line without being told. Blanks and line feeds alone are no loss: a save writes
// every paragraph's line feed anew.
struct UDFUncoveredTextNotice {
  // The characters not kept, blank ones at either end aside.
  qsizetype characterCount = 0;
  // Their start with blanks folded into single spaces, for the user to recognise them.
  QString excerpt{};

  // Nothing when the document holds no uncovered text but blanks and line feeds.
  static std::optional<UDFUncoveredTextNotice> of(const UDFDocument &document);

  // "189 karakter … kaydedilmedi: “…”"; its English words.
  QString describeTR() const;
  QString describeEN() const;

  bool operator==(const UDFUncoveredTextNotice &other) const = default;
};
