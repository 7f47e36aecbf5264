// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/rtf/UDFRtfWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace UDFRtfWriter {
namespace {

using Alignment = UDFStyledParagraphStyle::Alignment;

// `Tables` puts this family in first, so it has index 0, the font that `\deff0` names for text
// without a run.
const QString defaultFamily = QStringLiteral("Times New Roman");
// 1584 points, or 22 inches, on either side of zero.
constexpr int largestTwips = 31680;
constexpr int largestHalfPoints = 3276;
// 12 points, the `\sl` value that stands for a multiple of 1 when `\slmult1` follows.
constexpr int singleLineTwips = 240;

// A stretch of the string with one set of attributes; `run` is null where no run covers it.
struct Span {
  qsizetype start;
  qsizetype end;
  const UDFStyledRun *run;
};

// The runs clipped to the string, in order, with the gaps between them as spans without a run.
std::vector<Span> spansOf(const UDFStyledText &styled) {
  std::vector<const UDFStyledRun *> runs;
  for (const UDFStyledRun &run : styled.runs) {
    runs.push_back(&run);
  }
  // The sort is stable, so of runs that start at the same place the one listed first stays ahead
  // and keeps the text they share.
  std::stable_sort(runs.begin(), runs.end(), [](auto *a, auto *b) { return a->start < b->start; });
  std::vector<Span> spans;
  const qsizetype size = styled.string.size();
  qsizetype covered = 0;
  for (const UDFStyledRun *run : runs) {
    // A run that starts inside text already covered loses its head. Runs [0,5) and [3,8) over ten
    // characters give [0,5), [5,8) and a span without a run, [8,10). `covered` starts at 0 and
    // never passes `size`, so the clamp's bounds stay in order.
    const qsizetype start = std::clamp(run->start, covered, size);
    // A negative length counts as zero, and the lower bound `start` keeps the end from falling
    // before the start.
    const qsizetype end = std::clamp(run->start + std::max<qsizetype>(run->length, 0), start, size);
    if (start > covered) {
      spans.push_back({covered, start, nullptr});
    }
    if (end > start) {
      spans.push_back({start, end, run});
    }
    covered = std::max(covered, end);
  }
  if (covered < size) {
    spans.push_back({covered, size, nullptr});
  }
  return spans;
}

// U+2028 and U+0085 are left out on purpose: they break a line inside a paragraph, and
// `appendText` writes them as `\line`.
bool endsParagraph(QChar c) { return c == u'\n' || c == u'\r' || c == QChar(0x2029); }

// Twentieths of a point: 12.5 points give 250. NaN and infinity are caught first, since converting
// NaN to int is undefined; their 0 makes `paragraphProperties` leave the length out.
int twips(double points) {
  if (!std::isfinite(points)) {
    return 0;
  }
  return static_cast<int>(std::clamp(std::round(points * 20.0), double(-largestTwips), double(largestTwips)));
}

// 10.5 points give 21. A size that is not finite gives 24, the 12 points that a run without a font
// gets too, and no size falls below 1 point.
int halfPoints(double points) {
  if (!std::isfinite(points)) {
    return 24;
  }
  return static_cast<int>(std::clamp(std::round(points * 2.0), 2.0, double(largestHalfPoints)));
}

// Maps 0 to 1 onto 0 to 255 and cuts off what lies outside: 0.5 gives 128, 1.2 gives 255.
int colourByte(double component) {
  if (!std::isfinite(component)) {
    return 0;
  }
  return static_cast<int>(std::clamp(std::round(component * 255.0), 0.0, 255.0));
}

QByteArray number(long long value) { return QByteArray::number(value); }

// Text as ASCII RTF: markup characters escaped, tabs and line separators as control words,
// everything beyond ASCII as a signed 16-bit `\uN` with "?" for readers without Unicode.
void appendText(QByteArray &out, QStringView text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u == u'\t') {
      out += "\\tab ";
    } else if (u == 0x2028 || u == 0x0085) {
      out += "\\line ";
    } else if (u >= 0x20 && u < 0x7F) {
      out += static_cast<char>(u);
    } else if (u >= 0x7F) {
      out += "\\u" + number(u > 0x7FFF ? int(u) - 65536 : int(u)) + '?';
    }
  }
}

// The font and colour tables stand ahead of the text in the file, so the constructor gathers every
// entry from the spans before `header` is called. The lookups add what they do not find; an entry
// added after `header` would have an index that the written table lacks. `write` avoids this by
// looking up only runs from the same spans.
class Tables {
public:
  explicit Tables(const std::vector<Span> &spans) {
    m_fonts.push_back(defaultFamily);
    for (const Span &span : spans) {
      if (span.run == nullptr) {
        continue;
      }
      fontIndex(*span.run);
      if (span.run->foreground) {
        colourIndexAdding(*span.run->foreground);
      }
      if (span.run->background) {
        colourIndexAdding(*span.run->background);
      }
    }
  }

  int fontIndex(const UDFStyledRun &run) {
    const QString family = run.font && !run.font->family.isEmpty() ? run.font->family : defaultFamily;
    const auto it = std::find(m_fonts.begin(), m_fonts.end(), family);
    if (it != m_fonts.end()) {
      return static_cast<int>(it - m_fonts.begin());
    }
    m_fonts.push_back(family);
    return static_cast<int>(m_fonts.size()) - 1;
  }

  // Index 0 of the colour table is the automatic colour, so table entries count from 1.
  int colourIndex(const UDFStyledColor &colour) { return colourIndexAdding(colour); }

  QByteArray header() const {
    QByteArray out = "{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i) {
      QString name = m_fonts[i];
      // A semicolon ends a font's name in the table, so one inside the name would cut it short.
      name.remove(u';');
      out += "{\\f" + number(static_cast<long long>(i)) + "\\fnil ";
      appendText(out, name);
      out += ";}";
    }
    // The semicolon right after `\colortbl` is the empty entry 0, the automatic colour.
    out += "}\n{\\colortbl;";
    for (const auto &c : m_colours) {
      out += "\\red" + number(c[0]) + "\\green" + number(c[1]) + "\\blue" + number(c[2]) + ';';
    }
    out += "}\n";
    return out;
  }

private:
  // Colours are compared after rounding to bytes, so two that differ by less than a byte step can
  // share an entry. The first colour gets index 1: the position found plus one, or the size after
  // adding.
  int colourIndexAdding(const UDFStyledColor &colour) {
    const std::array<int, 3> bytes = {colourByte(colour.red), colourByte(colour.green), colourByte(colour.blue)};
    const auto it = std::find(m_colours.begin(), m_colours.end(), bytes);
    if (it != m_colours.end()) {
      return static_cast<int>(it - m_colours.begin()) + 1;
    }
    m_colours.push_back(bytes);
    return static_cast<int>(m_colours.size());
  }

  std::vector<QString> m_fonts;
  std::vector<std::array<int, 3>> m_colours;
};

// `\pard` resets the paragraph's properties; without it each paragraph would take over those of
// the one before. Without a style the reset is all that is written.
QByteArray paragraphProperties(const std::optional<UDFStyledParagraphStyle> &style) {
  QByteArray out = "\\pard";
  if (!style) {
    return out;
  }
  switch (style->alignment) {
  case Alignment::left:
    out += "\\ql";
    break;
  case Alignment::center:
    out += "\\qc";
    break;
  case Alignment::right:
    out += "\\qr";
    break;
  case Alignment::justified:
    out += "\\qj";
    break;
  case Alignment::natural:
    break;
  }
  const std::pair<const char *, double> lengths[] = {{"\\li", style->leftIndent},
                                                     {"\\ri", style->rightIndent},
                                                     {"\\fi", style->firstLineIndent},
                                                     {"\\sb", style->spacingBefore},
                                                     {"\\sa", style->spacingAfter}};
  for (const auto &[word, points] : lengths) {
    // Zero is what `\pard` has just set, so it needs no word. That includes lengths that round to
    // zero, such as 0.02 points.
    if (const int value = twips(points); value != 0) {
      out += word + number(value);
    }
  }
  // A multiple of 1.5 gives `\sl360\slmult1`. Zero and negative multiples are left out, as a
  // negative `\sl` means an exact height in RTF.
  if (std::isfinite(style->lineHeightMultiple) && style->lineHeightMultiple > 0) {
    const double multiple = std::min(style->lineHeightMultiple, 100.0);
    out += "\\sl" + number(std::lround(multiple * singleLineTwips)) + "\\slmult1";
  }
  return out;
}

// Writes only what is switched on and nothing that switches off: `write` puts each piece in a
// group of its own, and the group's end undoes the properties.
QByteArray characterProperties(const UDFStyledRun &run, Tables &tables) {
  QByteArray out = "\\f" + number(tables.fontIndex(run));
  out += "\\fs" + number(run.font ? halfPoints(run.font->pointSize) : 24);
  if (run.font && run.font->bold) {
    out += "\\b";
  }
  if (run.font && run.font->italic) {
    out += "\\i";
  }
  if (run.underline != 0) {
    out += "\\ul";
  }
  if (run.strikethrough != 0) {
    out += "\\strike";
  }
  // Only the sign of the shift counts; how far the text is raised or lowered is not written.
  if (run.verticalShift > 0) {
    out += "\\super";
  } else if (run.verticalShift < 0) {
    out += "\\sub";
  }
  if (run.foreground) {
    out += "\\cf" + number(tables.colourIndex(*run.foreground));
  }
  if (run.background) {
    // Character shading: both Word and LibreOffice show it as the text's background.
    out += "\\chcbpat" + number(tables.colourIndex(*run.background));
  }
  return out;
}

// One paragraph of the output: its style (the last run of the line that carries one), the
// pieces of spans that fall into it, and whether a line terminator ended it in the string.
struct Paragraph {
  std::optional<UDFStyledParagraphStyle> style;
  std::vector<Span> pieces;
  bool terminated = false;
};

// The last paragraph in the list is the one being filled. A paragraph can collect pieces from
// several spans, and a span can be cut over several paragraphs: "ab\ncd" under one run gives
// [0,2), terminated, and [3,5), not terminated.
std::vector<Paragraph> paragraphsOf(const QString &string, const std::vector<Span> &spans) {
  std::vector<Paragraph> paragraphs(1);
  for (const Span &span : spans) {
    qsizetype start = span.start;
    for (qsizetype i = span.start; i < span.end; ++i) {
      if (!endsParagraph(string.at(i))) {
        continue;
      }
      if (i > start) {
        paragraphs.back().pieces.push_back({start, i, span.run});
      }
      // The terminator's own run counts for the line it ends, so an empty line gets its style too.
      if (span.run != nullptr && span.run->paragraphStyle) {
        paragraphs.back().style = span.run->paragraphStyle;
      }
      // The line feed of a CR LF pair within the span is passed over, so that the pair ends one
      // paragraph, not two.
      const bool crLf = string.at(i) == u'\r' && i + 1 < span.end && string.at(i + 1) == u'\n';
      i += crLf ? 1 : 0;
      start = i + 1;
      paragraphs.back().terminated = true;
      paragraphs.emplace_back();
    }
    // The text after the span's last terminator. A span that ends in a terminator leaves nothing
    // here, so its style does not reach the next paragraph.
    if (span.end > start) {
      paragraphs.back().pieces.push_back({start, span.end, span.run});
      if (span.run != nullptr && span.run->paragraphStyle) {
        paragraphs.back().style = span.run->paragraphStyle;
      }
    }
  }
  // A terminator ends its line; it does not open an empty one after it (as for the lines
  // that import reads from the string).
  if (paragraphs.size() > 1 && paragraphs.back().pieces.empty()) {
    paragraphs.pop_back();
  }
  return paragraphs;
}

} // namespace

// Order matters: the spans feed the tables, the tables give the header, and only then is the text
// written with indexes into them. The pieces are cut from the same spans, so each font and colour
// they name is already in the header.
QByteArray write(const UDFStyledText &styled) {
  const std::vector<Span> spans = spansOf(styled);
  Tables tables(spans);
  QByteArray out = "{\\rtf1\\ansi\\ansicpg1254\\deff0\\uc1\n";
  out += tables.header();
  out += "{\\info{\\title UYAP Belgesi}}\n";
  const std::vector<Paragraph> paragraphs = paragraphsOf(styled.string, spans);
  for (const Paragraph &paragraph : paragraphs) {
    out += paragraphProperties(paragraph.style);
    for (const Span &piece : paragraph.pieces) {
      // Without a run the group holds bare text, which shows in the default font.
      out += '{';
      if (piece.run != nullptr) {
        // The space ends the last control word and is no text.
        out += characterProperties(*piece.run, tables) + ' ';
      }
      appendText(out, QStringView(styled.string).mid(piece.start, piece.end - piece.start));
      out += '}';
    }
    // A last line without a terminator in the string gets no `\par` either.
    if (paragraph.terminated) {
      out += "\\par\n";
    }
  }
  out += "}\n";
  return out;
}

}
