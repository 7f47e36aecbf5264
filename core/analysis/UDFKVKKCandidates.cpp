// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFKVKKCandidates.h"

#include "core/analysis/UDFKVKKNumberLabel.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace UDFKVKKCandidates {

namespace {

using Span = UDFIcuRegex::Span;

// Stretches around trigger positions, merged where they overlap or touch.
class RegionList {
public:
  explicit RegionList(qsizetype textSize) : m_textSize(textSize) {}

  void add(qsizetype start, qsizetype end) {
    start = std::max<qsizetype>(0, start);
    end = std::min(m_textSize, end);
    if (!m_regions.empty() && start <= m_regions.back().start + m_regions.back().length) {
      Span &last = m_regions.back();
      last.length = std::max(last.start + last.length, end) - last.start;
      return;
    }
    m_regions.push_back({start, end - start});
  }

  std::vector<Span> take() { return std::move(m_regions); }

private:
  qsizetype m_textSize;
  std::vector<Span> m_regions;
};

// The code point at `at` and the number of UTF-16 units it takes.
std::pair<char32_t, qsizetype> codePointAt(const QString &text, qsizetype at) {
  const char16_t unit = text[at].unicode();
  if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && QChar::isLowSurrogate(text[at + 1].unicode())) {
    return {QChar::surrogateToUcs4(unit, text[at + 1].unicode()), 2};
  }
  return {unit, 1};
}

// `\d` of the patterns: any Unicode decimal digit, ASCII first because it is nearly always.
bool isDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= 0x80 && u_isdigit(UChar32(c))); }

// Units taken by `count` digits from `at`, or -1 when fewer digits follow.
qsizetype digitsFrom(const QString &text, qsizetype at, int count) {
  qsizetype units = 0;
  for (int k = 0; k < count; ++k) {
    if (at + units >= text.size()) {
      return -1;
    }
    const auto [c, width] = codePointAt(text, at + units);
    if (!isDigit(c)) {
      return -1;
    }
    units += width;
  }
  return units;
}

// An identity number is exactly eleven digits: runs of eleven or more.
std::vector<Span> digitRuns(const QString &text) {
  RegionList regions(text.size());
  qsizetype runStart = 0;
  int runLength = 0;
  for (qsizetype at = 0; at < text.size();) {
    const auto [c, width] = codePointAt(text, at);
    if (isDigit(c)) {
      runStart = runLength == 0 ? at : runStart;
      ++runLength;
    } else {
      if (runLength >= 11) {
        regions.add(runStart, at);
      }
      runLength = 0;
    }
    at += width;
  }
  if (runLength >= 11) {
    regions.add(runStart, text.size());
  }
  return regions.take();
}

// "TR" (any case) and a digit start an IBAN of at most 32 characters, two units each at most.
std::vector<Span> ibanStarts(const QString &text) {
  RegionList regions(text.size());
  for (qsizetype at = 0; at + 2 < text.size(); ++at) {
    const char16_t first = text[at].unicode() | 0x20;
    const char16_t second = text[at + 1].unicode() | 0x20;
    if (first == u't' && second == u'r' && digitsFrom(text, at + 2, 1) > 0) {
      regions.add(at, at + 2 + 30 * 2);
    }
  }
  return regions.take();
}

// A number with an area code holds the code's first digit ("2" to "4" for landlines, "5" for
// mobiles) and two more digits. Before the code stand at most nine characters ("0090", a
// separator, "(", a blank, "0", a blank); after it at most two more digits, a blank, ")",
// seven digits and four separators, two units each digit at most.
void areaCodeStarts(const QString &text, RegionList &regions) {
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (text[at] >= u'2' && text[at] <= u'5' && digitsFrom(text, at + 1, 2) > 0) {
      regions.add(at - 9, at + 1 + 9 * 2 + 8);
    }
  }
}

// Numbers that only a label makes telephone numbers lie after a telephone word, as far from it
// as a label may stand from its number, a number of a landline's length after that (thirteen
// characters, two units each at most).
void labelledStarts(const QString &text, RegionList &regions) {
  for (const qsizetype start : UDFKVKKNumberLabels::telephoneWordStarts(text)) {
    regions.add(start, start + UDFKVKKNumberLabels::reach + 13 * 2);
  }
}

std::vector<Span> telephoneStarts(const QString &text) {
  // Both kinds of stretch in one ascending list: each pass adds its own in order, so they are
  // merged afterwards.
  RegionList byCode(text.size());
  areaCodeStarts(text, byCode);
  RegionList byLabel(text.size());
  labelledStarts(text, byLabel);
  std::vector<Span> all = byCode.take();
  const std::vector<Span> labelled = byLabel.take();
  all.insert(all.end(), labelled.begin(), labelled.end());
  std::sort(all.begin(), all.end(), [](const Span &a, const Span &b) { return a.start < b.start; });
  RegionList merged(text.size());
  for (const Span &span : all) {
    merged.add(span.start, span.start + span.length);
  }
  return merged.take();
}

// Characters of the address pattern other than "@". A surrogate counts, since the letter
// it is half of may be one.
bool isAddressCharacter(QChar c) {
  return c.isLetterOrNumber() || c.isMark() || c.isSurrogate() || c == u'.' || c == u'_' || c == u'%' || c == u'+' || c == u'-';
}

// The longest local part (64 code points) and domain (253, a dot and a 63-letter label) of
// the pattern, in UTF-16 units.
constexpr qsizetype kMaxLocalUnits = 64 * 2;
constexpr qsizetype kMaxDomainUnits = (253 + 1 + 63) * 2;

// An e-mail address lies inside the run of address characters around its "@", at most as far
// from it as the pattern's parts are long. Another "@" ends the run, so each character is
// looked at for at most the two "@" beside it.
std::vector<Span> addressRuns(const QString &text) {
  RegionList regions(text.size());
  for (qsizetype at = text.indexOf(u'@'); at >= 0; at = text.indexOf(u'@', at + 1)) {
    qsizetype start = at;
    while (start > 0 && at - start < kMaxLocalUnits && isAddressCharacter(text[start - 1])) {
      --start;
    }
    qsizetype end = at + 1;
    while (end < text.size() && end - at - 1 < kMaxDomainUnits && isAddressCharacter(text[end])) {
      ++end;
    }
    regions.add(start, end);
  }
  return regions.take();
}

// Either an area code as lawyers write it - after the country code, "(0312)", "(0 532)",
// "(532)", "0 (532)", "0(312)", "0312", "0 312", or a mobile code bare ("532", the older forms'
// lone parenthesis or hyphen included) - then the subscriber number in groups of three, two
// and two; or, captured as group 1 because only a telephone label makes them telephone
// numbers, a landline code without its 0 ("Telefon: 312 417 24 11") or local numbers without a
// code, one after another ("Tel/Fax:2519212-2537869"). Blanks, dots and hyphens may stand
// between any two parts. Landline codes are Turkey's own (212 to 488), so that other numbers of
// eleven digits that begin with 0 stay out.
QString telephonePattern() {
  const QString landline = QStringLiteral(
      R"((?:2(?:1[26]|2[2468]|3[26]|4[268]|5[268]|6[246]|7[246]|8[2468]))"
      R"(|3(?:1[28]|2[2468]|3[28]|[4-6][2468]|[78][02468])|4(?:1[246]|[23][2468]|4[26]|5[2468]|6[246]|[78][2468])))");
  const QString code = QStringLiteral("(?:") + landline + QStringLiteral(R"(|5\d{2}))");
  const QString withCode = QStringLiteral(R"((?:(?:\+90|0090)[\s.\-]?(?:\(\s?0?\s?)") + code +
                           QStringLiteral(R"(\s?\)|0?[\s.\-]?)") + code + QStringLiteral(R"()|\(\s?0?\s?)") + code +
                           QStringLiteral(R"(\s?\)|0[\s.\-]?\()") + code + QStringLiteral(R"(\)|0[\s.\-]?)") + landline +
                           QStringLiteral(R"(|0?[\s.\-\(]?5\d{2}\)?)[\s.\-]?\d{3}[\s.\-]?\d{2}[\s.\-]?\d{2})");
  const QString labelledOnly = landline +
                               QStringLiteral(R"([\s.\-]?\d{3}[\s.\-]?\d{2}[\s.\-]?\d{2}|\d{3}[\s.]?\d{2}[\s.]?\d{2})");
  return QStringLiteral(R"((?<!\d)(?:)") + withCode + QStringLiteral("|(") + labelledOnly + QStringLiteral(R"())(?!\d))");
}

} // namespace

QStringView pattern(UDFKVKKCategory category) {
  switch (category) {
  case UDFKVKKCategory::tckn:
    return uR"((?<!\d)[1-9]\d{10}(?!\d))";
  case UDFKVKKCategory::iban:
    return uR"(\bTR\d{2}(?:\s?\d{4}){5}\s?\d{2}\b)";
  case UDFKVKKCategory::phone: {
    static const QString telephone = telephonePattern();
    return telephone;
  }
  case UDFKVKKCategory::email:
    break;
  }
  // Letters of any script (Turkish ones in the local part and the domain: "ali.veli@örnek.com").
  // The lengths are those an address can have at most (64 before the "@", 253 after it): an
  // unbounded run would let a crafted text of address characters cost the square of its length.
  return uR"(\b[\p{L}\p{M}\p{Nd}._%+\-]{1,64}@[\p{L}\p{M}\p{Nd}.\-]{1,253}\.\p{L}{2,63}\b)";
}

bool ignoresCase(UDFKVKKCategory category) { return category == UDFKVKKCategory::iban; }

bool accepts(UDFKVKKCategory category, const QString &text, const UDFIcuRegex::Match &match) {
  if (category != UDFKVKKCategory::phone) {
    return true;
  }
  const UDFKVKKNumberLabel label = UDFKVKKNumberLabels::before(text, match.whole.start);
  const bool needsLabel = !match.groups.empty() && match.groups.front().start >= 0;
  return needsLabel ? label == UDFKVKKNumberLabel::telephone : label != UDFKVKKNumberLabel::tax;
}

std::vector<Span> regions(const QString &text, UDFKVKKCategory category) {
  switch (category) {
  case UDFKVKKCategory::tckn:
    return digitRuns(text);
  case UDFKVKKCategory::iban:
    return ibanStarts(text);
  case UDFKVKKCategory::phone:
    return telephoneStarts(text);
  case UDFKVKKCategory::email:
    break;
  }
  return addressRuns(text);
}

}
