// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/format/UDFImportWarning.h"
#include "core/model/UDFBulletType.h"
#include "core/model/UDFNumberType.h"
#include "core/model/UDFTabAlignment.h"
#include "core/model/UDFTabLeader.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// Styled text as the HTML and RTF readers produce it and the import makes a document of: one
// string (paragraphs separated by line feeds) and attribute runs over it. It carries what
// those formats share with the document model; anything else is dropped on reading, and
// dropped content (not mere formatting) is named in `warnings`.

// An sRGB colour with components from 0 to 1.
struct UDFStyledColor {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  bool operator==(const UDFStyledColor &) const = default;
};

struct UDFStyledFont {
  QString family;
  double pointSize = 12.0;
  bool bold = false;
  bool italic = false;
  bool operator==(const UDFStyledFont &) const = default;
};

// A paragraph's tab stop, at its distance in points from the left edge of the text area (the
// margin, not the paragraph's indent), as word processors count it.
struct UDFStyledTabStop {
  double position = 0.0;
  UDFTabAlignment alignment = UDFTabAlignment::left;
  UDFTabLeader leader = UDFTabLeader::none;
  bool operator==(const UDFStyledTabStop &) const = default;
};

// A paragraph's place in a list, as a word processor states it apart from the text (RTF's list
// table): the label it shows comes from here, not from the paragraph's text.
struct UDFStyledListItem {
  // A numbered item's numbers, or, without them, a bulleted item's bullet.
  std::optional<UDFNumberType> numberType;
  UDFBulletType bulletType = UDFBulletType::ellipse;
  qint64 listId = 1;
  qint64 level = 0;
  bool operator==(const UDFStyledListItem &) const = default;
};

struct UDFStyledParagraphStyle {
  enum class Alignment { left, center, right, justified, natural };
  Alignment alignment = Alignment::natural;
  double spacingBefore = 0.0;
  double spacingAfter = 0.0;
  double leftIndent = 0.0;
  double rightIndent = 0.0;
  double firstLineIndent = 0.0;
  // The paragraph's own hanging indent, where our own file states it beside the indents, which
  // alone would read back as other indents (UDFWordProcessorIndents).
  std::optional<double> hanging{};
  // A multiple of single line spacing; 0 when the source gives none (RTF always gives one: a
  // paragraph without `\sl` is single spaced).
  double lineHeightMultiple = 0.0;
  // In the order the source gives them. Shared, not copied, by the runs of a paragraph and by
  // the paragraphs that keep their predecessor's stops.
  QList<UDFStyledTabStop> tabStops{};
  // Its indents state the item's place from the margin, the list's own indent included.
  std::optional<UDFStyledListItem> list{};
  bool operator==(const UDFStyledParagraphStyle &) const = default;
};

struct UDFStyledRun {
  qsizetype start = 0;
  qsizetype length = 0;
  std::optional<UDFStyledFont> font;
  int underline = 0;
  int strikethrough = 0;
  std::optional<UDFStyledColor> foreground;
  std::optional<UDFStyledColor> background;
  // Positive for superscript, negative for subscript.
  int verticalShift = 0;
  std::optional<UDFStyledParagraphStyle> paragraphStyle;
  bool operator==(const UDFStyledRun &) const = default;
};

// The page as the source states it, in points; each value absent when the source gives none.
struct UDFStyledPage {
  std::optional<double> width;
  std::optional<double> height;
  bool landscape = false;
  std::optional<double> leftMargin;
  std::optional<double> rightMargin;
  std::optional<double> topMargin;
  std::optional<double> bottomMargin;
  // From the paper's top edge to the header's top, and from its bottom edge to the footer's bottom.
  std::optional<double> headerOffset;
  std::optional<double> footerOffset;
  bool operator==(const UDFStyledPage &) const = default;
};

// A header's or a footer's text, in the body's form: paragraphs as lines of the string.
struct UDFStyledZone {
  QString string;
  std::vector<UDFStyledRun> runs;
  bool operator==(const UDFStyledZone &) const = default;
};

// The page number a header or footer shows through a field, in the font and colour of the
// field's text and placed as its line: the text before it and, when the page count follows, the
// text between the two.
struct UDFStyledPageNumber {
  UDFStyledParagraphStyle::Alignment alignment = UDFStyledParagraphStyle::Alignment::center;
  std::optional<UDFStyledFont> font;
  std::optional<UDFStyledColor> foreground;
  QString before;
  std::optional<QString> separator; // absent: no page count
  bool operator==(const UDFStyledPageNumber &) const = default;
};

struct UDFStyledText {
  QString string;
  // Ordered, non-overlapping runs; characters outside every run carry no attributes.
  std::vector<UDFStyledRun> runs;
  std::vector<UDFImportWarning> warnings;
  // Where the page breaks: positions in `string`, ascending, each the start of a line or the
  // string's end; a position given twice is an empty page.
  std::vector<qsizetype> pageBreaks{};
  // Absent when the source states no page (HTML).
  std::optional<UDFStyledPage> page{};
  // The paragraph styles state indents, line spacing, the space before and tab stops exactly as
  // the source gives them (RTF), rather than as a style sheet's defaults (HTML), so the import
  // takes them over.
  bool statesParagraphLayout = false;
  // A run over a line's line feed is the paragraph mark's formatting (RTF): the paragraph closes
  // in it, as an empty line, which shows no other text, is sized by it.
  bool paragraphMarksCloseParagraphs = false;
  // The page header and footer, when the source has them (RTF); the header may leave the first
  // page to a heading of its own, as court minutes do.
  std::optional<UDFStyledZone> header{};
  bool headerSkipsFirstPage = false;
  std::optional<UDFStyledZone> footer{};
  std::optional<UDFStyledPageNumber> pageNumber{};
  bool operator==(const UDFStyledText &) const = default;
};
