// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/rtf/UDFRtfDocumentWriter.h"

#include "core/convert/rtf/UDFRtfOwnWords.h"
#include "core/convert/rtf/UDFRtfTabStopWords.h"
#include "core/convert/rtf/UDFRtfText.h"
#include "core/convert/wordprocessor/UDFWordProcessorIndents.h"
#include "core/convert/wordprocessor/UDFWordProcessorTabStops.h"
#include "core/model/UDFImagePixelSize.h"
#include "core/model/UDFImageShownSize.h"
#include "core/model/UDFListIndent.h"
#include "core/model/UDFModelLimits.h"
#include "core/model/UDFPaperSize.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace UDFRtfDocumentWriter {
namespace {

constexpr int largestTwips = 31680 * 2;
constexpr int largestHalfPoints = 3276;
// The levels a word processor's list has.
constexpr int listLevels = 9;
// A table cell's text keeps this far from either of its sides.
constexpr int cellGapTwips = 70;

QByteArray number(long long value) { return QByteArray::number(value); }

int twips(double points) {
  if (!std::isfinite(points)) {
    return 0;
  }
  return int(std::clamp(std::round(points * 20.0), double(-largestTwips), double(largestTwips)));
}

int halfPoints(double points) {
  if (!std::isfinite(points)) {
    return 24;
  }
  return int(std::clamp(std::round(points * 2.0), 2.0, double(largestHalfPoints)));
}

QByteArray alignmentWord(UDFAlignment alignment) {
  switch (alignment) {
  case UDFAlignment::center:
    return "\\qc";
  case UDFAlignment::right:
    return "\\qr";
  case UDFAlignment::justify:
    return "\\qj";
  case UDFAlignment::left:
    break;
  }
  return "\\ql";
}

void appendWord(QByteArray &out, std::string_view word) {
  if (!word.empty()) {
    out += '\\';
    out.append(word.data(), qsizetype(word.size()));
  }
}

// Each stop as the words of its leader and alignment, then its position from the margin; a code
// that names nothing is a left stop without a leader, as our print lays it out.
QByteArray tabStops(const UDFParagraph &p, double leftIndent, double lineWidth) {
  QByteArray out;
  for (const UDFTabStop &stop : UDFWordProcessorTabStops::of(p, leftIndent, lineWidth)) {
    const UDFTabLeader::Case leader = stop.namedLeader().value_or(UDFTabLeader::none);
    const UDFTabAlignment::Case alignment = stop.namedAlignment().value_or(UDFTabAlignment::left);
    appendWord(out, UDFEnumTable::rawOf(UDFRtfTabStopWords::leaders, leader));
    appendWord(out, UDFEnumTable::rawOf(UDFRtfTabStopWords::alignments, alignment));
    appendWord(out, alignment == UDFTabAlignment::bar ? UDFRtfTabStopWords::barPosition : UDFRtfTabStopWords::position);
    out += number(twips(stop.position));
  }
  return out;
}

// The width a cell between the edges `left` and `right` (twips from the margin) gives its text:
// `\trgaph` keeps a gap at either side.
double cellTextWidth(int left, int right) { return std::max((right - left - 2 * cellGapTwips) / 20.0, 1.0); }

QByteArray hexOf(const QByteArray &bytes) {
  const QByteArray hex = bytes.toHex();
  QByteArray out;
  out.reserve(hex.size() + hex.size() / 128 + 1);
  for (qsizetype at = 0; at < hex.size(); at += 128) {
    out += hex.mid(at, 128) + '\n';
  }
  return out;
}

// The picture group of a PNG or JPEG image, at the size it is printed at; nothing for other data.
QByteArray picture(const UDFInlineImage &image, double textWidth) {
  const QByteArray bytes = QByteArray::fromBase64(image.base64Data.toLatin1());
  QByteArray kind;
  if (bytes.startsWith("\x89PNG\r\n\x1A\n")) {
    kind = "\\pngblip";
  } else if (bytes.startsWith("\xFF\xD8\xFF")) {
    kind = "\\jpegblip";
  } else {
    return {};
  }
  const std::optional<QSize> size = UDFImagePixelSize::of(bytes);
  if (!size) {
    return {};
  }
  const QSize pixels = *size;
  const QSizeF shown = UDFImageShownSize::of(image, pixels, textWidth, {});
  return "{\\pict" + kind + "\\picw" + number(pixels.width()) + "\\pich" + number(pixels.height()) + "\\picwgoal" +
         number(twips(shown.width())) + "\\pichgoal" + number(twips(shown.height())) + '\n' + hexOf(bytes) + '}';
}

bool hasNoBorder(const UDFTableCell &cell) {
  return cell.border.toLower() == QLatin1String("bordernone") || cell.borderStyle == UDFCellBorderStyle::none;
}

// A list of the list table: the numbers or the bullet every level of it shows. The model gives
// each item its own, so items of one list id that show different ones are lists of their own.
struct ListStyle {
  std::optional<UDFNumberType> numberType; // none: bulleted
  UDFBulletType bulletType;
  qint64 listId = 1;
};

// The list's key, by which paragraph after paragraph finds it at once.
QString keyOf(const ListStyle &style) {
  return QString::number(style.listId) + QLatin1Char(':') +
         (style.numberType ? style.numberType->rawValue() : style.bulletType.rawValue());
}

ListStyle listStyleOf(const UDFParagraph &p) {
  if (p.numbered) {
    return {p.numberType.value_or(UDFNumberType::numberDot), UDFBulletType::ellipse, p.listId.value_or(1)};
  }
  return {std::nullopt, p.bulletType.value_or(UDFBulletType::ellipse), p.listId.value_or(1)};
}

// `\levelnfc`: Arabic 0, Roman numerals 1 and 2, letters 3 and 4 (capitals first), bullet 23.
int levelNumberFormat(const ListStyle &style) {
  if (!style.numberType) {
    return 23;
  }
  switch (*style.numberType) {
  case UDFNumberType::romanBigDot:
  case UDFNumberType::romanBigParenthesis:
    return 1;
  case UDFNumberType::romanSmallDot:
  case UDFNumberType::romanSmallParenthesis:
    return 2;
  case UDFNumberType::charBigDot:
  case UDFNumberType::charBigParenthesis:
    return 3;
  case UDFNumberType::charSmallDot:
  case UDFNumberType::charSmallParenthesis:
    return 4;
  default:
    return 0;
  }
}

// One level of a list: its label (the level's number and what follows it, "1-", "a)"; or the
// bullet), followed by a space as the editor shows it, and counted on however the levels above
// go, as the editor counts.
QByteArray listLevel(const ListStyle &style, int level) {
  const int numbers = levelNumberFormat(style);
  QByteArray out = "{\\listlevel\\levelnfc" + number(numbers) + "\\levelnfcn" + number(numbers) +
                   "\\leveljc0\\leveljcn0\\levelfollow1\\levelstartat1\\levelnorestart\\levelspace0\\levelindent0{\\leveltext";
  if (style.numberType) {
    const QString label = style.numberType->format(1);
    out += "\\'02\\'0" + number(level);
    // The label's fixed punctuation and the bullets are whole characters of their own.
    UDFRtfText::append(out, label.right(1));
    out += ";}{\\levelnumbers\\'01;}";
  } else {
    out += "\\'01";
    UDFRtfText::append(out, style.bulletType.glyph());
    out += ";}{\\levelnumbers;}";
  }
  return out + '}';
}

// The place a cell spanning several rows keeps in the rows below it.
struct RowSpan {
  qint64 rowsLeft = 0;
  qint64 columns = 1;
  const UDFTableCell *cell = nullptr;
};

class Writer {
public:
  explicit Writer(const UDFDocument &document)
      : m_document(document), m_default(document.defaultStyle()), m_availableWidth(document.pageFormat.contentWidthPt()) {
    fontIndex(m_default.family);
  }

  // Nothing when a text of the document holds a lone surrogate.
  std::optional<QByteArray> write(const QString &title);

private:
  // `text` appended to `out` as RTF; a lone surrogate in it fails the whole.
  void appendText(QByteArray &out, QStringView text);
  QByteArray fontTable();
  QByteArray colourTable() const;
  QByteArray pageFormat() const;
  QByteArray headerAndFooter();
  QByteArray pageNumber(const UDFFooter &footer);
  void blocks(const std::vector<UDFBlock> &blocks);
  void pageBreakParagraphs();
  void paragraph(const UDFParagraph &p, const std::optional<QString> &label, bool inTable, const char *end);
  void cellParagraphs(const std::vector<UDFBlock> &blocks, std::vector<const UDFParagraph *> &out) const;
  void table(const UDFTable &table);
  QByteArray cellDefinition(const UDFTableCell &cell, bool mergeFirst, bool mergeNext, int rightEdge);
  void inlineNode(const UDFInlineNode &node, const UDFParagraph &p);
  void run(const QString &text, const std::optional<QString> &family, const std::optional<double> &size, const UDFParagraph &p,
           const UDFTextRun &flags);
  // The character formatting words of a run, ended by a space.
  QByteArray runFormat(const std::optional<QString> &family, const std::optional<double> &size, const UDFParagraph &p,
                       const UDFTextRun &flags);
  std::optional<QString> listLabel(const UDFParagraph &p, QHash<QString, qint64> &counters) const;
  // The list table's index of the list of `p` (1 for the first), added when it is new.
  int listIndex(const UDFParagraph &p);
  QByteArray listTables() const;
  int fontIndex(const QString &family);
  int colourIndex(const UDFARGBColor &colour);

  const UDFDocument &m_document;
  UDFStyleDefinition m_default;
  std::vector<QString> m_fonts;
  std::vector<UDFARGBColor> m_colours;
  std::vector<ListStyle> m_lists;
  QHash<QString, int> m_listIndices;
  QByteArray m_out;
  // Page breaks met since the last paragraph or table written.
  int m_pageBreaksPending = 0;
  // The width of the text area the paragraphs written now stand in: the page's, or a cell's.
  double m_availableWidth;
  // No text so far held a lone surrogate.
  bool m_whole = true;
};

void Writer::appendText(QByteArray &out, QStringView text) { m_whole = UDFRtfText::append(out, text) && m_whole; }

std::optional<QByteArray> Writer::write(const QString &title) {
  QByteArray sections = headerAndFooter();
  blocks(m_document.blocks);
  pageBreakParagraphs();
  if (m_pageBreaksPending > 0) {
    m_out += "\\page\n";
  }
  // The tables come first though the body gave them their fonts, colours and lists.
  QByteArray head = "{\\rtf1\\ansi\\ansicpg1254\\deff0\\uc1\n" + fontTable() + colourTable() + listTables() + "{\\info{\\title ";
  appendText(head, title);
  // expshrtn: justified lines that end in a line break keep their natural spacing.
  head += "}}\n\\expshrtn" + pageFormat() + sections;
  if (!m_whole) {
    return std::nullopt;
  }
  // The body is copied once, into a file of its final size: joined as a sum, it was copied as
  // often as there were parts after it, each copy as large as the file.
  constexpr char end[] = "}\n";
  QByteArray out;
  out.reserve(head.size() + m_out.size() + qsizetype(sizeof(end)));
  out += head;
  out += std::exchange(m_out, {});
  out += end;
  return out;
}

QByteArray Writer::fontTable() {
  QByteArray out = "{\\fonttbl";
  for (std::size_t i = 0; i < m_fonts.size(); ++i) {
    QString name = m_fonts[i];
    name.remove(u';');
    out += "{\\f" + number(qint64(i)) + "\\fnil ";
    appendText(out, name);
    out += ";}";
  }
  return out + "}\n";
}

QByteArray Writer::colourTable() const {
  QByteArray out = "{\\colortbl;";
  for (const UDFARGBColor &c : m_colours) {
    out += "\\red" + number(c.red) + "\\green" + number(c.green) + "\\blue" + number(c.blue) + ';';
  }
  return out + "}\n";
}

// Paper size, orientation and margins, so that readers do not fall back to their own
// default paper.
QByteArray Writer::pageFormat() const {
  const UDFPageFormat &format = m_document.pageFormat;
  const UDFPageDimensions portrait = UDFPaperSize::fromUYAPMediaSize(format.mediaSizeName).portraitSizePt();
  const bool landscape = format.paperOrientation == UDFPaperOrientation::landscape;
  const double width = landscape ? portrait.height : portrait.width;
  const double height = landscape ? portrait.width : portrait.height;
  QByteArray out = "\\paperw" + number(twips(width)) + "\\paperh" + number(twips(height)) + "\\margl" +
                   number(twips(format.leftMargin)) + "\\margr" + number(twips(format.rightMargin)) + "\\margt" +
                   number(twips(format.topMargin)) + "\\margb" + number(twips(format.bottomMargin));
  if (landscape) {
    out += "\\landscape";
  }
  out += "\n\\sectd\\pgwsxn" + number(twips(width)) + "\\pghsxn" + number(twips(height)) + "\\marglsxn" +
         number(twips(format.leftMargin)) + "\\margrsxn" + number(twips(format.rightMargin)) + "\\margtsxn" +
         number(twips(format.topMargin)) + "\\margbsxn" + number(twips(format.bottomMargin)) + "\\headery" +
         number(twips(format.headerFOffset)) + "\\footery" + number(twips(format.footerFOffset));
  if (landscape) {
    out += "\\lndscpsxn";
  }
  const auto &header = m_document.header;
  bool ok = false;
  if (header && !header->blocks.empty() && header->startPage && header->startPage->trimmed().toLongLong(&ok) >= 2 && ok) {
    out += "\\titlepg";
  }
  return out + '\n';
}

// The header and footer groups, written through the same block writer as the body. With
// the header from the second page on, the first page gets an empty header and the footer.
QByteArray Writer::headerAndFooter() {
  const QByteArray body = std::exchange(m_out, {});
  QByteArray out;
  const auto &header = m_document.header;
  const bool titlePage = pageFormat().contains("\\titlepg");
  if (header && !header->blocks.empty()) {
    blocks(header->blocks);
    out += "{\\header " + std::exchange(m_out, {}) + "}\n";
    if (titlePage) {
      out += "{\\headerf \\pard\\plain\\par}\n";
    }
  }
  const auto &footer = m_document.footer;
  if (footer && !footer->isEmpty()) {
    blocks(footer->blocks);
    const QByteArray content = std::exchange(m_out, {}) + pageNumber(*footer);
    out += "{\\footer " + content + "}\n";
    if (titlePage) {
      out += "{\\footerf " + content + "}\n";
    }
  }
  m_out = body;
  return out;
}

// The editor's page-number choices end in "SP31", "SP32" and "SP33" for left, centre and right.
QByteArray Writer::pageNumber(const UDFFooter &footer) {
  if (!footer.pageNumberSpec || footer.pageNumberSpec->isEmpty()) {
    return {};
  }
  const QString &placement = *footer.pageNumberSpec;
  QByteArray out = "\\pard\\plain";
  out += placement.contains(QLatin1String("SP31")) ? "\\ql" : placement.contains(QLatin1String("SP33")) ? "\\qr" : "\\qc";
  QByteArray format = "\\f" + number(fontIndex(footer.pageNumberFontFace.value_or(m_default.family)));
  format += "\\fs" + number(halfPoints(footer.pageNumberFontSize.value_or(m_default.size)));
  format += QByteArray(footer.pageNumberFontBold ? "\\b" : "") + (footer.pageNumberFontItalic ? "\\i" : "");
  if (footer.pageNumberColor) {
    format += "\\cf" + number(colourIndex(*footer.pageNumberColor));
  }
  const auto text = [&](const QString &t) {
    QByteArray group = "{" + format + ' ';
    appendText(group, t);
    return group + '}';
  };
  const auto field = [&](const char *instruction) {
    return "{\\field{\\*\\fldinst " + QByteArray(instruction) + "}{\\fldrslt {" + format + " 1}}}";
  };
  out += ' ';
  if (footer.pageNumberForeStr && !footer.pageNumberForeStr->isEmpty()) {
    out += text(*footer.pageNumberForeStr);
  }
  out += field("PAGE");
  if (footer.pageNumberSeparator && !footer.pageNumberSeparator->isEmpty()) {
    out += text(*footer.pageNumberSeparator) + field("NUMPAGES");
  }
  return out + "\\par\n";
}

int Writer::listIndex(const UDFParagraph &p) {
  const ListStyle style = listStyleOf(p);
  const QString key = keyOf(style);
  if (const auto it = m_listIndices.constFind(key); it != m_listIndices.constEnd()) {
    return *it;
  }
  m_lists.push_back(style);
  m_listIndices.insert(key, int(m_lists.size()));
  return int(m_lists.size());
}

// Lists as word processors state them, apart from the text: a reader takes each item for one, and
// keeps its label out of the paragraph's text.
QByteArray Writer::listTables() const {
  if (m_lists.empty()) {
    return {};
  }
  QByteArray lists = "{\\*\\listtable\n";
  QByteArray overrides = "{\\*\\listoverridetable";
  for (std::size_t i = 0; i < m_lists.size(); ++i) {
    const QByteArray id = number(qint64(i) + 1);
    lists += "{\\list\\listtemplateid" + id + "\\listsimple0\n";
    for (int level = 0; level < listLevels; ++level) {
      lists += listLevel(m_lists[i], level) + '\n';
    }
    lists += "{\\listname ;}\\listid" + id + "}\n";
    overrides += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + '}';
  }
  return lists + "}\n" + overrides + "}\n";
}

std::optional<QString> Writer::listLabel(const UDFParagraph &p, QHash<QString, qint64> &counters) const {
  if (p.numbered) {
    const QString key = QString::number(p.listId.value_or(1)) + QLatin1Char('_') + QString::number(p.listLevel);
    const qint64 counter = counters.value(key, 0) + 1;
    counters.insert(key, counter);
    return p.numberType.value_or(UDFNumberType::numberDot).format(counter) + QLatin1Char(' ');
  }
  if (p.bulleted) {
    return (p.bulletType ? p.bulletType->glyph() : QStringLiteral("\u2022")) + QLatin1Char(' ');
  }
  return std::nullopt;
}

// Page breaks in a row (an empty page between them) are paragraphs of their own, one for each, as
// word processors write a break on a line of its own: LibreOffice takes two breaks at the start of
// one paragraph, or a break there and `\pagebb`, for one. A single break waits for `\pagebb`.
void Writer::pageBreakParagraphs() {
  if (m_pageBreaksPending < 2) {
    return;
  }
  for (; m_pageBreaksPending > 0; --m_pageBreaksPending) {
    m_out += "\\pard\\plain\\page\\par\n";
  }
}

void Writer::blocks(const std::vector<UDFBlock> &blocks) {
  QHash<QString, qint64> counters;
  for (const UDFBlock &block : blocks) {
    if (block.isPageBreak()) {
      ++m_pageBreaksPending;
      continue;
    }
    pageBreakParagraphs();
    if (const UDFTable *t = block.asTable()) {
      table(*t);
    } else if (const UDFParagraph *p = block.asParagraph()) {
      paragraph(*p, listLabel(*p, counters), false, "\\par\n");
    }
  }
}

void Writer::paragraph(const UDFParagraph &p, const std::optional<QString> &label, bool inTable, const char *end) {
  const bool listed = p.numbered || p.bulleted;
  const double leftIndent = p.leftIndent + UDFListIndent::of(p);
  m_out += "\\pard\\plain";
  if (inTable) {
    m_out += "\\intbl";
  }
  m_out += alignmentWord(p.alignment);
  const UDFWordProcessorIndents::Stated indents = UDFWordProcessorIndents::of(p);
  const std::pair<const char *, double> lengths[] = {{"\\li", indents.left},
                                                     {"\\ri", p.rightIndent},
                                                     {"\\fi", indents.firstLine},
                                                     {"\\sb", p.spaceAbove},
                                                     {"\\sa", p.spaceBelow}};
  for (const auto &[word, points] : lengths) {
    if (const int value = twips(points); value != 0) {
      m_out += word + number(value);
    }
  }
  if (indents.hanging) {
    appendWord(m_out, UDFRtfOwnWords::hanging);
    m_out += number(twips(*indents.hanging));
  }
  if (std::isfinite(p.lineSpacing) && p.lineSpacing > 1.001) {
    m_out += "\\sl" + number(std::lround(std::min(p.lineSpacing, 10.0) * 240)) + "\\slmult1";
  }
  m_out += tabStops(p, leftIndent, m_availableWidth - leftIndent - p.rightIndent);
  if (std::exchange(m_pageBreaksPending, 0) > 0) {
    m_out += "\\pagebb";
  }
  if (listed) {
    const qint64 level = std::clamp<qint64>(p.listLevel, 0, listLevels - 1);
    m_out += "\\ls" + number(listIndex(p)) + "\\ilvl" + number(level);
  }
  m_out += ' ';
  // The label once more as text, for readers that do not know lists.
  if (label) {
    m_out += "{\\listtext" + runFormat(std::nullopt, std::nullopt, p, UDFTextRun{});
    appendText(m_out, *label);
    m_out += '}';
  }
  // A field over the paragraph's line feed shows its value without that line feed, which the
  // paragraph's end stands for: as a line break it would add a line the page has not.
  const UDFField *fieldOverLineFeed = p.fieldOverLineFeed();
  const std::size_t shown = p.inlines.size() - (fieldOverLineFeed != nullptr ? 1 : 0);
  for (std::size_t i = 0; i < shown; ++i) {
    inlineNode(p.inlines[i], p);
  }
  if (fieldOverLineFeed != nullptr) {
    run(fieldOverLineFeed->value.chopped(1), fieldOverLineFeed->family, fieldOverLineFeed->size, p, fieldOverLineFeed->runOf({}));
  }
  // The paragraph mark takes the closing run's font (or that of the field that closes it), else
  // the paragraph's own: word processors size an empty paragraph, and the last line of any, by it,
  // as the court's editor does.
  if (const UDFTextRun *closing = p.closingRun()) {
    m_out += runFormat(closing->family, closing->size, p, *closing);
  } else if (fieldOverLineFeed != nullptr) {
    m_out += runFormat(fieldOverLineFeed->family, fieldOverLineFeed->size, p, fieldOverLineFeed->runOf({}));
  } else {
    m_out += runFormat(std::nullopt, std::nullopt, p, UDFTextRun{});
  }
  m_out += end;
}

void Writer::inlineNode(const UDFInlineNode &node, const UDFParagraph &p) {
  switch (node.kind()) {
  case UDFInlineNode::Kind::text: {
    const UDFTextRun &textRun = *node.asText();
    run(textRun.text, textRun.family, textRun.size, p, textRun);
    break;
  }
  case UDFInlineNode::Kind::image:
    m_out += picture(*node.asImage(), m_document.pageFormat.contentWidthPt());
    break;
  case UDFInlineNode::Kind::tab:
    run(QStringLiteral("\t"), node.asTab()->family, node.asTab()->size, p, node.asTab()->formatting());
    break;
  case UDFInlineNode::Kind::space: {
    const QString &text = node.asSpace()->text;
    run(text.isEmpty() ? QStringLiteral(" ") : text, node.asSpace()->family, node.asSpace()->size, p, UDFTextRun{});
    break;
  }
  case UDFInlineNode::Kind::field: {
    // A field is plain text in its own format: its value, or "{name}" while it has none.
    const UDFField &field = *node.asField();
    UDFTextRun flags;
    flags.bold = field.bold;
    flags.italic = field.italic;
    flags.underline = field.underline;
    flags.foreground = field.foreground;
    run(node.plainText(), field.family, field.size, p, flags);
    break;
  }
  }
}

void Writer::run(const QString &text, const std::optional<QString> &family, const std::optional<double> &size,
                 const UDFParagraph &p, const UDFTextRun &flags) {
  if (text.isEmpty()) {
    return;
  }
  m_out += '{' + runFormat(family, size, p, flags);
  appendText(m_out, text);
  m_out += '}';
}

QByteArray Writer::runFormat(const std::optional<QString> &family, const std::optional<double> &size, const UDFParagraph &p,
                             const UDFTextRun &flags) {
  QByteArray out = "\\f" + number(fontIndex(family.value_or(p.family.value_or(m_default.family))));
  out += "\\fs" + number(halfPoints(size.value_or(p.size.value_or(m_default.size))));
  const std::pair<bool, const char *> switches[] = {{flags.bold, "\\b"},
                                                    {flags.italic, "\\i"},
                                                    {flags.underline, "\\ul"},
                                                    {flags.strikethrough, "\\strike"},
                                                    {flags.isSuperscript, "\\super"},
                                                    {flags.isSubscript && !flags.isSuperscript, "\\sub"}};
  for (const auto &[on, word] : switches) {
    if (on) {
      out += word;
    }
  }
  if (flags.foreground) {
    out += "\\cf" + number(colourIndex(*flags.foreground));
  }
  if (flags.background && *flags.background != UDFARGBColor::white()) {
    out += "\\chcbpat" + number(colourIndex(*flags.background));
  }
  return out + ' ';
}

// The paragraphs a cell shows: its own, and those of tables inside it in reading order.
void Writer::cellParagraphs(const std::vector<UDFBlock> &blocks, std::vector<const UDFParagraph *> &out) const {
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *p = block.asParagraph()) {
      out.push_back(p);
    } else if (const UDFTable *inner = block.asTable()) {
      for (const UDFTableRow &row : inner->rows) {
        for (const UDFTableCell &cell : row.cells) {
          cellParagraphs(cell.blocks, out);
        }
      }
    }
  }
}

QByteArray Writer::cellDefinition(const UDFTableCell &cell, bool mergeFirst, bool mergeNext, int rightEdge) {
  QByteArray out = mergeFirst ? "\\clvmgf" : mergeNext ? "\\clvmrg" : "";
  switch (cell.verticalAlign) {
  case UDFCellVerticalAlign::vcenter:
    out += "\\clvertalc";
    break;
  case UDFCellVerticalAlign::bottom:
    out += "\\clvertalb";
    break;
  case UDFCellVerticalAlign::top:
    out += "\\clvertalt";
    break;
  }
  if (!hasNoBorder(cell)) {
    const QByteArray colour = "\\brdrcf" + number(colourIndex(cell.borderColor.value_or(UDFARGBColor::black())));
    const QByteArray style = cell.borderStyle == UDFCellBorderStyle::dotted       ? "\\brdrdot"
                             : cell.borderStyle == UDFCellBorderStyle::dashed     ? "\\brdrdash"
                             : cell.borderStyle == UDFCellBorderStyle::doubleLine ? "\\brdrdb"
                                                                                  : "\\brdrs";
    const QByteArray width = "\\brdrw" + number(std::clamp(twips(cell.borderWidth), 1, 75));
    for (const char *side : {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"}) {
      out += side + style + width + colour;
    }
  }
  if (cell.fillColor && *cell.fillColor != UDFARGBColor::white()) {
    out += "\\clcbpat" + number(colourIndex(*cell.fillColor));
  }
  return out + "\\cellx" + number(rightEdge);
}

void Writer::table(const UDFTable &table) {
  const qint64 columns = UDFModelLimits::clamped(table.columnCount, 1, UDFModelLimits::maxColumns);
  const double textWidth = m_document.pageFormat.contentWidthPt();
  const double share = textWidth / double(columns);
  double spanSum = 0.0;
  for (const double span : table.columnSpans) {
    spanSum += std::isfinite(span) && span > 0.0 ? span : 0.0;
  }
  const bool ownWidths = qint64(table.columnSpans.size()) == columns && spanSum > 0.0 && std::isfinite(spanSum);
  // Column spans are weights: like the print form, the columns fill the text width.
  const auto width = [&](qint64 i) {
    if (!ownWidths) {
      return share;
    }
    const double span = table.columnSpans[std::size_t(i)];
    return std::isfinite(span) && span > 0.0 ? span / spanSum * textWidth : 0.0;
  };
  // Right edge of each grid column, from the left margin.
  const auto edge = [&](qint64 column) {
    double right = 0.0;
    for (qint64 i = 0; i < column; ++i) {
      right += i < columns ? width(i) : share;
    }
    return twips(right);
  };
  std::map<qint64, RowSpan> spans;
  for (const UDFTableRow &row : table.rows) {
    if (row.cells.empty()) {
      continue;
    }
    QByteArray definitions = "\\trowd\\trgaph" + number(cellGapTwips);
    if (row.height && *row.height > 0) {
      definitions += "\\trrh" + number(twips(*row.height));
    }
    // The row's definitions go before its cells once the cells have given their colours and fonts:
    // the cells are written where the row starts and the definitions put in before them.
    const qsizetype rowStart = m_out.size();
    qint64 column = 0;
    // Continuation cells for the spanning cells above that cover `column`.
    const auto continuations = [&]() {
      for (auto at = spans.find(column); at != spans.end() && at->second.rowsLeft > 0; at = spans.find(column)) {
        definitions += cellDefinition(*at->second.cell, false, true, edge(column + at->second.columns));
        m_out += "\\pard\\plain\\intbl\\cell\n";
        column += at->second.columns;
        if (--at->second.rowsLeft == 0) {
          spans.erase(at);
        }
      }
    };
    for (const UDFTableCell &cell : row.cells) {
      continuations();
      const qint64 span = UDFModelLimits::clamped(cell.colSpan, 1, UDFModelLimits::maxSpan);
      const qint64 rowSpan = UDFModelLimits::clamped(cell.rowSpan, 1, UDFModelLimits::maxSpan);
      if (rowSpan >= 2) {
        spans[column] = RowSpan{rowSpan - 1, span, &cell};
      }
      definitions += cellDefinition(cell, rowSpan >= 2, false, edge(column + span));
      std::vector<const UDFParagraph *> paragraphs;
      cellParagraphs(cell.blocks, paragraphs);
      if (paragraphs.empty()) {
        m_out += "\\pard\\plain\\intbl\\cell\n";
      }
      const double outer = std::exchange(m_availableWidth, cellTextWidth(edge(column), edge(column + span)));
      for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        paragraph(*paragraphs[i], std::nullopt, true, i + 1 == paragraphs.size() ? "\\cell\n" : "\\par\n");
      }
      m_availableWidth = outer;
      column += span;
    }
    while (!spans.empty() && spans.rbegin()->first >= column) {
      const qint64 at = column;
      continuations();
      if (column == at) {
        column = spans.lower_bound(column)->first;
      }
    }
    m_out.insert(rowStart, definitions + '\n');
    m_out += "\\row\n";
  }
}

int Writer::fontIndex(const QString &family) {
  const QString name = family.isEmpty() ? m_default.family : family;
  const auto it = std::find(m_fonts.begin(), m_fonts.end(), name);
  if (it != m_fonts.end()) {
    return int(it - m_fonts.begin());
  }
  m_fonts.push_back(name);
  return int(m_fonts.size()) - 1;
}

// Index 0 of the colour table is the automatic colour, so entries count from 1.
int Writer::colourIndex(const UDFARGBColor &colour) {
  const UDFARGBColor opaque{colour.red, colour.green, colour.blue, 255};
  const auto it = std::find(m_colours.begin(), m_colours.end(), opaque);
  if (it != m_colours.end()) {
    return int(it - m_colours.begin()) + 1;
  }
  m_colours.push_back(opaque);
  return int(m_colours.size());
}

}

std::optional<QByteArray> write(const UDFDocument &document, const QString &title) { return Writer(document).write(title); }

}
