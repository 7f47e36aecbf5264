// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/UDFStyledText.h"
#include "core/convert/rtf/UDFRtfPageField.h"

#include <QString>

#include <optional>
#include <vector>

// A page header's or footer's text with its page-number fields taken out. The document shows one
// page number, in the footer, with a text before it and, after a separator, the page count: the
// first PAGE field (or `\chpgn`) becomes it, placed by its line's alignment; the text before it on
// its line becomes that text, and a NUMPAGES field right after it, with the text between, the page
// count. No field's result stays as text, since it shows the one page the writer saw on every page;
// the text after the number stays, as a line of its own. The document prints the page number
// below the footer's lines, so what followed it comes to stand above it.
namespace UDFRtfZonePageNumber {

struct Taken {
  UDFStyledZone text;
  std::optional<UDFStyledPageNumber> pageNumber;
  // Text followed the page number on its line; it became a line of its own.
  bool textAfterNumber = false;
  // A page count that did not follow the page number taken was dropped.
  bool pageCountDropped = false;
  // Lines with text followed the page number's line.
  bool linesAfterNumber = false;
  // The numbers the fields taken show: others when the page number or its page count does.
  UDFRtfPageField::Numbering numbering = UDFRtfPageField::Numbering::section;
};

// With `takeNumber` false, the page-number fields are dropped like every other.
Taken take(const UDFStyledZone &zone, const std::vector<UDFRtfPageField> &fields, bool takeNumber);

// The zone's string with each field as one character that stands for its kind, so that zones
// written on different pages compare equal when they show the same.
QString comparable(const QString &string, const std::vector<UDFRtfPageField> &fields);

}
