// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/rtf/UDFRtfZonePageNumber.h"

#include <algorithm>
#include <span>

namespace UDFRtfZonePageNumber {
namespace {

using Field = UDFRtfPageField;
using Fields = std::span<const Field>;

// Stand-ins for the fields in comparable text, from the Unicode private use area.
constexpr char16_t pageStandIn = 0xE000;
constexpr char16_t pageCountStandIn = 0xE001;

// `contentEnd` stops before the line feed and `end` after it. In "ab\ncd" the lines are {0, 2, 3}
// and {3, 5, 5}: without a line feed the two ends are the same.
struct Line {
  qsizetype start;
  qsizetype contentEnd;
  qsizetype end;
};

Line lineAt(const QString &string, qsizetype start) {
  const qsizetype feed = string.indexOf(u'\n', start);
  return feed < 0 ? Line{start, string.size(), string.size()} : Line{start, feed, feed + 1};
}

// Builds a zone from pieces of another, taken in order, with the runs clipped to the pieces.
class PieceCopy {
public:
  explicit PieceCopy(const UDFStyledZone &source) : m_source(source) {}

  // Pieces must come in ascending order, and the source's runs must be sorted, because `m_run`
  // moves forward only: a run that ends before this piece is passed over for good.
  void append(qsizetype from, qsizetype to) {
    if (to <= from) {
      return;
    }
    const std::vector<UDFStyledRun> &runs = m_source.runs;
    while (m_run < runs.size() && runs[m_run].start + runs[m_run].length <= from) {
      ++m_run;
    }
    // Taken before the text is added, while the string's length is still the place where the piece
    // will start. A piece from 10 put after 4 characters has a shift of -6, so a run at 12 lands
    // at 6.
    const qsizetype shift = m_zone.string.size() - from;
    for (std::size_t i = m_run; i < runs.size() && runs[i].start < to; ++i) {
      const qsizetype start = std::max(runs[i].start, from);
      const qsizetype end = std::min(runs[i].start + runs[i].length, to);
      if (end > start) {
        UDFStyledRun run = runs[i];
        run.start = start + shift;
        run.length = end - start;
        m_zone.runs.push_back(std::move(run));
      }
    }
    m_zone.string += QStringView(m_source.string).sliced(from, to - from);
  }

  UDFStyledZone take() { return std::move(m_zone); }

private:
  const UDFStyledZone &m_source;
  std::size_t m_run = 0;
  UDFStyledZone m_zone;
};

// The pieces of [from, to) between the fields, as text.
QString textBetween(const QString &string, qsizetype from, qsizetype to, Fields fields) {
  QString text;
  for (const Field &field : fields) {
    // The fields must be in order, apart from each other and inside the range, or `sliced` gets a
    // negative length.
    text += QStringView(string).sliced(from, field.start - from);
    from = field.start + field.length;
  }
  text += QStringView(string).sliced(from, to - from);
  return text;
}

// Takes the same steps as `textBetween`, but keeps the runs. Callers test a line with that one and
// copy it with this one, so both must leave out the same parts.
void copyBetween(PieceCopy &copy, qsizetype from, qsizetype to, Fields fields) {
  for (const Field &field : fields) {
    copy.append(from, field.start);
    from = field.start + field.length;
  }
  copy.append(from, to);
}

bool holdsPageCount(Fields fields) {
  return std::ranges::any_of(fields, [](const Field &field) { return field.kind == Field::Kind::pageCount; });
}

// Works through the zone line by line, from the top, with `finish` called once at the end.
// `m_taken.pageNumber` is the state that carries over: once it is set, later PAGE fields are
// dropped and later lines with text are noted.
class Taking {
public:
  Taking(const UDFStyledZone &zone, bool takeNumber) : m_zone(zone), m_copy(zone), m_takeNumber(takeNumber) {}

  void line(const Line &line, Fields fields) {
    // Comes before the search for a number, so the number's own line does not count as one after
    // it. Blank lines and lines with nothing but fields do not count either.
    if (m_taken.pageNumber && !textBetween(m_zone.string, line.start, line.contentEnd, fields).trimmed().isEmpty()) {
      m_taken.linesAfterNumber = true;
    }
    const bool wantsNumber = m_takeNumber && !m_taken.pageNumber;
    const auto page = wantsNumber
                          ? std::ranges::find_if(fields, [](const Field &field) { return field.kind == Field::Kind::page; })
                          : fields.end();
    if (page == fields.end()) {
      withoutFields(line, fields);
    } else {
      withNumber(line, fields, static_cast<std::size_t>(page - fields.begin()));
    }
  }

  Taken finish() {
    m_taken.text = m_copy.take();
    return std::move(m_taken);
  }

private:
  // A line that only loses its fields' results; one left without text goes.
  void withoutFields(const Line &line, Fields fields) {
    m_taken.pageCountDropped = m_taken.pageCountDropped || holdsPageCount(fields);
    // A line that held no field is kept even when empty, so blank lines survive. A line that held
    // only fields goes together with its line feed; one left with spaces stays.
    if (fields.empty() || !textBetween(m_zone.string, line.start, line.contentEnd, fields).isEmpty()) {
      copyBetween(m_copy, line.start, line.contentEnd, fields);
      m_copy.append(line.contentEnd, line.end);
    }
  }

  // "Page 3 of 9 pages", with fields at 3 and 9, gives the text before "Page ", the separator " of
  // " and a line of its own, " pages". Only that rest is copied to the zone's text.
  void withNumber(const Line &line, Fields fields, std::size_t page) {
    const Field &number = fields[page];
    const QString &string = m_zone.string;
    UDFStyledPageNumber taken;
    taken.alignment = number.alignment;
    taken.font = number.look.font;
    taken.foreground = number.look.foreground;
    taken.before = textBetween(string, line.start, number.start, fields.first(page));
    m_taken.pageCountDropped = m_taken.pageCountDropped || holdsPageCount(fields.first(page));
    qsizetype rest = number.start + number.length;
    std::size_t after = page + 1;
    m_taken.numbering = number.numbering;
    // Only the very next field can be the page count; a second PAGE field in between makes the
    // later count a dropped one.
    if (after < fields.size() && fields[after].kind == Field::Kind::pageCount) {
      // A page count follows no section's numbering, only its own switch.
      if (fields[after].numbering == Field::Numbering::other) {
        m_taken.numbering = Field::Numbering::other;
      }
      taken.separator = string.mid(rest, fields[after].start - rest);
      rest = fields[after].start + fields[after].length;
      ++after;
    }
    m_taken.pageNumber = std::move(taken);
    const Fields following = fields.subspan(after);
    m_taken.pageCountDropped = m_taken.pageCountDropped || holdsPageCount(following);
    // When only blanks are left, nothing is copied, not even the line feed, and the whole line
    // disappears from the text.
    if (!textBetween(string, rest, line.contentEnd, following).trimmed().isEmpty()) {
      m_taken.textAfterNumber = true;
      copyBetween(m_copy, rest, line.contentEnd, following);
      m_copy.append(line.contentEnd, line.end);
    }
  }

  const UDFStyledZone &m_zone;
  PieceCopy m_copy;
  bool m_takeNumber;
  Taken m_taken;
};

} // namespace

// The fields must be sorted by start. `next` moves forward only, so each field is handed to one
// line.
Taken take(const UDFStyledZone &zone, const std::vector<UDFRtfPageField> &fields, bool takeNumber) {
  Taking taking(zone, takeNumber);
  const Fields all(fields);
  std::size_t next = 0;
  const auto fieldsUpTo = [&](qsizetype position) {
    const std::size_t first = next;
    // The position passed is the line's `contentEnd`, and a field that starts right there, with an
    // empty result before the line feed, still belongs to this line.
    while (next < all.size() && all[next].start <= position) {
      ++next;
    }
    return all.subspan(first, next - first);
  };
  for (qsizetype position = 0; position < zone.string.size();) {
    const Line line = lineAt(zone.string, position);
    taking.line(line, fieldsUpTo(line.contentEnd));
    position = line.end;
  }
  // A `\chpgn` after the last line feed stands on a line of its own.
  if (next < all.size()) {
    // Fields are left over only when the string is empty or ends in a line feed; a last line
    // without one has already taken those at the string's end.
    const qsizetype end = zone.string.size();
    taking.line(Line{end, end, end}, all.subspan(next));
  }
  return taking.finish();
}

// With both numbers as fields, "3 / 9" and "4 / 9" give the same string, while a page number and a
// page count in the same place stay different.
QString comparable(const QString &string, const std::vector<UDFRtfPageField> &fields) {
  QString text;
  qsizetype from = 0;
  for (const Field &field : fields) {
    text += QStringView(string).sliced(from, field.start - from);
    text += QChar(field.kind == Field::Kind::page ? pageStandIn : pageCountStandIn);
    from = field.start + field.length;
  }
  text += QStringView(string).sliced(from);
  return text;
}

}
