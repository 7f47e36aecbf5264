// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/UDFStyledText.h"

#include <QtGlobal>

// Where a page header's or footer's text shows the page number or the page count: the result
// text of a PAGE or NUMPAGES field, or the place of a `\chpgn`, which shows no text of its own.
struct UDFRtfPageField {
  enum class Kind { page, pageCount };
  // The numbers the field shows: as its section numbers pages (no switch of its own), Arabic
  // numerals, or others (Roman numerals, letters, words).
  enum class Numbering { section, arabic, other };
  Kind kind = Kind::page;
  qsizetype start = 0;
  qsizetype length = 0;
  // The formatting the field's text is in: the page number's font and colour.
  UDFStyledRun look{};
  // The alignment of the paragraph the field ends in, by which the page number is placed.
  UDFStyledParagraphStyle::Alignment alignment = UDFStyledParagraphStyle::Alignment::natural;
  Numbering numbering = Numbering::section;
};
