// SPDX-License-Identifier: LicenseRef-Proprietary
// The document that every import builds: A4, the built-in styles, paragraphs of text runs.
#include "core/convert/UDFDocumentConverter.h"

#include "core/convert/html/UDFHTMLReader.h"
#include "core/convert/wordprocessor/UDFWordProcessorIndents.h"
#include "core/convert/wordprocessor/UDFWordProcessorTabStops.h"
#include "core/format/UDFContentRefresh.h"
#include "core/model/UDFListIndent.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace UDFDocumentConverter {
namespace {

const QString importFamily = QStringLiteral("Times New Roman");
constexpr double importSize = 12.0;
constexpr double importLineSpacing = 1.15;
constexpr double importSpaceBelow = 4.0;

UDFDocument importedDocument(std::vector<UDFBlock> blocks, UDFPageFormat pageFormat = {}, std::optional<UDFHeader> header = {},
                             std::optional<UDFFooter> footer = {}) {
  UDFDocument document;
  document.formatID = QStringLiteral("1.8");
  document.pageFormat = std::move(pageFormat);
  document.styles = UDFStyleDefinition::defaultStyles();
  document.elementsResolver = QStringLiteral("hvl-default");
  document.header = std::move(header);
  document.blocks = std::move(blocks);
  document.footer = std::move(footer);
  UDFContentRefresh::refreshRawContent(document, UDFContentRefresh::UDFStoredBytes::keep);
  return document;
}

quint8 colourByte(double component) {
  if (std::isnan(component)) {
    return 0;
  }
  return static_cast<quint8>(std::clamp(std::round(component * 255.0), 0.0, 255.0));
}

// Opaque: the source's own transparency is not taken over.
UDFARGBColor opaqueColourOf(const UDFStyledColor &colour) {
  return UDFARGBColor{colourByte(colour.red), colourByte(colour.green), colourByte(colour.blue), 255};
}

UDFAlignment alignmentOf(UDFStyledParagraphStyle::Alignment alignment) {
  switch (alignment) {
  case UDFStyledParagraphStyle::Alignment::center:
    return UDFAlignment::center;
  case UDFStyledParagraphStyle::Alignment::right:
    return UDFAlignment::right;
  case UDFStyledParagraphStyle::Alignment::justified:
    return UDFAlignment::justify;
  case UDFStyledParagraphStyle::Alignment::left:
  case UDFStyledParagraphStyle::Alignment::natural:
    break;
  }
  return UDFAlignment::left;
}

UDFTextRun runFrom(const UDFStyledRun &styled, const QString &text) {
  UDFTextRun run;
  run.text = text;
  if (styled.font) {
    run.family = styled.font->family.isEmpty() ? importFamily : styled.font->family;
    run.size = std::isfinite(styled.font->pointSize) ? styled.font->pointSize : importSize;
    run.bold = styled.font->bold;
    run.italic = styled.font->italic;
  } else {
    run.family = importFamily;
    run.size = importSize;
  }
  run.underline = styled.underline != 0;
  run.strikethrough = styled.strikethrough != 0;
  if (styled.foreground) {
    run.foreground = opaqueColourOf(*styled.foreground);
  }
  if (styled.background) {
    run.background = opaqueColourOf(*styled.background);
  }
  run.isSuperscript = styled.verticalShift > 0;
  run.isSubscript = styled.verticalShift < 0;
  return run;
}

// A line of the styled string: [start, contentEnd) without its terminator, next line at `end`.
struct Line {
  qsizetype start;
  qsizetype contentEnd;
  qsizetype end;
};

bool isLineTerminator(QChar c) {
  const char16_t u = c.unicode();
  return u == u'\n' || u == u'\r' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

Line lineAt(const QString &s, qsizetype start) {
  qsizetype i = start;
  while (i < s.size() && !isLineTerminator(s.at(i))) {
    ++i;
  }
  qsizetype end = i;
  if (end < s.size()) {
    end += (s.at(end) == u'\r' && end + 1 < s.size() && s.at(end + 1) == u'\n') ? 2 : 1;
  }
  qsizetype contentEnd = end;
  while (contentEnd > start && (s.at(contentEnd - 1) == u'\n' || s.at(contentEnd - 1) == u'\r')) {
    --contentEnd;
  }
  return {start, contentEnd, end};
}

// The runs of `styled` with the gaps between them filled by runs without attributes, so
// that every character belongs to exactly one run.
std::vector<UDFStyledRun> coveringRuns(const UDFStyledText &styled) {
  std::vector<UDFStyledRun> runs;
  qsizetype covered = 0;
  const auto fillTo = [&](qsizetype end) {
    if (end > covered) {
      UDFStyledRun gap;
      gap.start = covered;
      gap.length = end - covered;
      runs.push_back(gap);
      covered = end;
    }
  };
  for (const UDFStyledRun &run : styled.runs) {
    const qsizetype start = std::clamp<qsizetype>(run.start, covered, styled.string.size());
    const qsizetype end = std::clamp<qsizetype>(run.start + run.length, start, styled.string.size());
    fillTo(start);
    if (end > start) {
      UDFStyledRun clipped = run;
      clipped.start = start;
      clipped.length = end - start;
      runs.push_back(clipped);
      covered = end;
    }
  }
  fillTo(styled.string.size());
  return runs;
}

double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// Indents, line spacing and the space before, where the source states them exactly; a first line
// that starts out from the others is the court's hanging indent, unless our own file states the
// paragraph's own. A list item's indent holds its list's, which the model adds itself.
void takeLayout(UDFParagraph &p, const UDFStyledParagraphStyle &style) {
  const double left = UDFListIndent::fromMargin(p, finiteOr(style.leftIndent, 0.0));
  UDFWordProcessorIndents::apply(p, left, finiteOr(style.firstLineIndent, 0.0), style.hanging);
  p.rightIndent = finiteOr(style.rightIndent, 0.0);
  p.spaceAbove = finiteOr(style.spacingBefore, 0.0);
  if (std::isfinite(style.lineHeightMultiple) && style.lineHeightMultiple > 0) {
    p.lineSpacing = style.lineHeightMultiple;
  }
}

// The page the source states: a known paper by its sides (else A4), the orientation it names
// or its sides show, and the margins and header and footer offsets it gives.
UDFPageFormat pageFormatOf(const std::optional<UDFStyledPage> &page) {
  UDFPageFormat format;
  if (!page) {
    return format;
  }
  bool wider = false;
  if (page->width && page->height) {
    format.setPaperSize(UDFPaperSize::fromSides(*page->width, *page->height).value_or(UDFPaperSize::a4));
    wider = *page->width > *page->height;
  }
  format.paperOrientation = page->landscape || wider ? UDFPaperOrientation::landscape : UDFPaperOrientation::portrait;
  format.leftMargin = page->leftMargin.value_or(format.leftMargin);
  format.rightMargin = page->rightMargin.value_or(format.rightMargin);
  format.topMargin = page->topMargin.value_or(format.topMargin);
  format.bottomMargin = page->bottomMargin.value_or(format.bottomMargin);
  format.headerFOffset = page->headerOffset.value_or(format.headerFOffset);
  format.footerFOffset = page->footerOffset.value_or(format.footerFOffset);
  return format;
}

// The list a word processor states apart from the text; the label is no text of the paragraph.
void takeList(UDFParagraph &p, const std::optional<UDFStyledListItem> &item) {
  p.numbered = item && item->numberType;
  p.numberType = p.numbered ? item->numberType : std::nullopt;
  p.bulleted = item && !item->numberType;
  p.bulletType = p.bulleted ? std::optional(item->bulletType) : std::nullopt;
  p.listId = item ? std::optional(item->listId) : std::nullopt;
  p.listLevel = item ? item->level : 0;
}

void takeParagraphStyle(UDFParagraph &p, const UDFStyledParagraphStyle &style, bool statesLayout) {
  takeList(p, style.list);
  p.alignment = alignmentOf(style.alignment);
  p.spaceBelow = std::isfinite(style.spacingAfter) ? style.spacingAfter : 0.0;
  if (statesLayout) {
    takeLayout(p, style);
  }
}

// The source's stops, counted from the margin, as the tab set of a line, which may have none of its
// paragraph's tabs.
void takeTabStops(UDFParagraph &p, const QList<UDFStyledTabStop> &stops) {
  std::vector<UDFTabStop> fromMargin;
  fromMargin.reserve(static_cast<std::size_t>(stops.size()));
  for (const UDFStyledTabStop &stop : stops) {
    if (std::isfinite(stop.position)) {
      fromMargin.push_back(UDFTabStop::make(stop.position, stop.alignment, stop.leader));
    }
  }
  UDFWordProcessorTabStops::apply(p, UDFWordProcessorTabStops::fromMargin(p, std::move(fromMargin)));
}

// The run that covers the line's terminator, if any.
const UDFStyledRun *terminatorRun(const std::vector<UDFStyledRun> &runs, size_t from, const Line &line) {
  if (line.contentEnd == line.end) {
    return nullptr;
  }
  for (size_t i = from; i < runs.size() && runs[i].start <= line.contentEnd; ++i) {
    if (runs[i].start + runs[i].length > line.contentEnd) {
      return &runs[i];
    }
  }
  return nullptr;
}

// `firstRun` moves forward with the lines, so the whole walk stays linear.
UDFParagraph paragraphForLine(const UDFStyledText &styled, const std::vector<UDFStyledRun> &runs, size_t &firstRun,
                              const Line &line) {
  UDFParagraph p = importedParagraph();
  while (firstRun < runs.size() && runs[firstRun].start + runs[firstRun].length <= line.start) {
    ++firstRun;
  }
  const UDFStyledParagraphStyle *style = nullptr;
  for (size_t i = firstRun; i < runs.size() && runs[i].start < line.contentEnd; ++i) {
    const UDFStyledRun &run = runs[i];
    const qsizetype from = std::max(run.start, line.start);
    const qsizetype to = std::min(run.start + run.length, line.contentEnd);
    if (to <= from) {
      continue;
    }
    p.inlines.push_back(UDFInlineNode::text(runFrom(run, styled.string.mid(from, to - from))));
    if (run.paragraphStyle) {
      style = &*run.paragraphStyle;
      takeParagraphStyle(p, *style, styled.statesParagraphLayout);
    }
  }
  // A line without styled text (an empty paragraph) has its style on its terminator, as a
  // paragraph mark carries it.
  const UDFStyledRun *terminator = terminatorRun(runs, firstRun, line);
  if (!style && terminator && terminator->paragraphStyle) {
    style = &*terminator->paragraphStyle;
    takeParagraphStyle(p, *style, styled.statesParagraphLayout);
  }
  // The paragraph closes in its mark's font, as a file's run over the line feed closes it.
  if (styled.paragraphMarksCloseParagraphs && terminator) {
    p.inlines.push_back(UDFInlineNode::text(runFrom(*terminator, QString())));
  }
  // Stops count from the left indent, which the layout taken above has settled.
  if (style && styled.statesParagraphLayout) {
    takeTabStops(p, style->tabStops);
  }
  return p;
}

// The page breaks of `styled` that stand before `position`, from `next` on.
void appendPageBreaks(std::vector<UDFBlock> &blocks, const UDFStyledText &styled, std::vector<qsizetype>::const_iterator &next,
                      qsizetype position) {
  for (; next != styled.pageBreaks.end() && *next <= position; ++next) {
    blocks.push_back(UDFBlock::pageBreak());
  }
}

// One paragraph per line of the styled string, and its page breaks between them.
std::vector<UDFBlock> paragraphsOf(const UDFStyledText &styled) {
  std::vector<UDFBlock> blocks;
  const std::vector<UDFStyledRun> runs = coveringRuns(styled);
  size_t firstRun = 0;
  auto nextBreak = styled.pageBreaks.begin();
  for (qsizetype position = 0; position < styled.string.size();) {
    appendPageBreaks(blocks, styled, nextBreak, position);
    const Line line = lineAt(styled.string, position);
    blocks.push_back(UDFBlock::paragraph(paragraphForLine(styled, runs, firstRun, line)));
    position = line.end;
  }
  appendPageBreaks(blocks, styled, nextBreak, std::numeric_limits<qsizetype>::max());
  return blocks;
}

// A header's or footer's paragraphs, laid out as the body's are.
std::vector<UDFBlock> paragraphsOf(const UDFStyledZone &zone, const UDFStyledText &document) {
  UDFStyledText text;
  text.string = zone.string;
  text.runs = zone.runs;
  text.statesParagraphLayout = document.statesParagraphLayout;
  text.paragraphMarksCloseParagraphs = document.paragraphMarksCloseParagraphs;
  return paragraphsOf(text);
}

std::optional<UDFHeader> headerOf(const UDFStyledText &styled) {
  if (!styled.header) {
    return std::nullopt;
  }
  UDFHeader header;
  header.blocks = paragraphsOf(*styled.header, styled);
  if (styled.headerSkipsFirstPage) {
    header.startPage = QStringLiteral("2");
  }
  return header;
}

// The editor's page-number codes: "SP31", "SP32" and "SP33" for left, centre and right.
QString pageNumberCode(UDFStyledParagraphStyle::Alignment alignment) {
  switch (alignment) {
  case UDFStyledParagraphStyle::Alignment::center:
    return QStringLiteral("BSP32_40");
  case UDFStyledParagraphStyle::Alignment::right:
    return QStringLiteral("BSP33_40");
  case UDFStyledParagraphStyle::Alignment::left:
  case UDFStyledParagraphStyle::Alignment::justified:
  case UDFStyledParagraphStyle::Alignment::natural:
    break;
  }
  return QStringLiteral("BSP31_40");
}

void applyPageNumber(UDFFooter &footer, const UDFStyledPageNumber &number) {
  footer.pageNumberSpec = pageNumberCode(number.alignment);
  if (number.font) {
    if (!number.font->family.isEmpty()) {
      footer.pageNumberFontFace = number.font->family;
    }
    footer.pageNumberFontSize = number.font->pointSize;
    footer.pageNumberFontBold = number.font->bold;
    footer.pageNumberFontItalic = number.font->italic;
  }
  if (number.foreground) {
    footer.pageNumberColor = opaqueColourOf(*number.foreground);
  }
  if (!number.before.isEmpty()) {
    footer.pageNumberForeStr = number.before;
  }
  footer.pageNumberSeparator = number.separator;
}

std::optional<UDFFooter> footerOf(const UDFStyledText &styled) {
  if (!styled.footer) {
    return std::nullopt;
  }
  UDFFooter footer;
  footer.blocks = paragraphsOf(*styled.footer, styled);
  if (styled.pageNumber) {
    applyPageNumber(footer, *styled.pageNumber);
  }
  return footer;
}

} // namespace

UDFParagraph importedParagraph() {
  UDFParagraph p;
  p.lineSpacing = importLineSpacing;
  p.spaceBelow = importSpaceBelow;
  p.family = importFamily;
  p.size = importSize;
  return p;
}

UDFDocument documentFromBlocks(std::vector<UDFBlock> blocks) {
  if (blocks.empty()) {
    UDFParagraph p = importedParagraph();
    p.family.reset();
    p.size.reset();
    blocks.push_back(UDFBlock::paragraph(std::move(p)));
  }
  return importedDocument(std::move(blocks));
}

UDFImportedDocument importHTML(const QByteArray &bytes) {
  UDFHTMLReadOptions options;
  options.paragraph = importedParagraph();
  options.textWidth = UDFPageFormat{}.contentWidthPt();
  UDFHTMLReading reading = UDFHTMLReader::read(UDFHTMLReader::decodedFile(bytes), options);
  return UDFImportedDocument{documentFromBlocks(std::move(reading.blocks)), std::move(reading.warnings)};
}

UDFDocument documentFromPlainText(const QString &text) {
  QString normalised = text;
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  std::vector<UDFBlock> blocks;
  for (const QString &line : normalised.split(QLatin1Char('\n'))) {
    UDFParagraph p = importedParagraph();
    UDFTextRun run;
    run.text = line;
    run.family = importFamily;
    run.size = importSize;
    p.inlines.push_back(UDFInlineNode::text(std::move(run)));
    blocks.push_back(UDFBlock::paragraph(std::move(p)));
  }
  return importedDocument(std::move(blocks));
}

UDFDocument documentFromAttributedString(const UDFStyledText &styled) {
  std::vector<UDFBlock> blocks;
  if (styled.string.isEmpty()) {
    UDFParagraph p = importedParagraph();
    p.family.reset();
    p.size.reset();
    blocks.assign(styled.pageBreaks.size(), UDFBlock::pageBreak());
    blocks.push_back(UDFBlock::paragraph(std::move(p)));
  } else {
    blocks = paragraphsOf(styled);
  }
  return importedDocument(std::move(blocks), pageFormatOf(styled.page), headerOf(styled), footerOf(styled));
}

}
