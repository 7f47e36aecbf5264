// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFKVKKCandidates.h"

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
bool isDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= 0x80 && u_isdigit(UChar32(c)));
}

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

// A mobile number holds a "5" and two digits, after at most five characters of prefix and
// followed by at most seven more digits and three separators.
std::vector<Span> mobileStarts(const QString &text) {
  RegionList regions(text.size());
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (text[at] == u'5' && digitsFrom(text, at + 1, 2) > 0) {
      regions.add(at - 5, at + 1 + 9 * 2 + 3);
    }
  }
  return regions.take();
}

bool isAddressCharacter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
         c == u'_' || c == u'%' || c == u'+' || c == u'-' || c == u'@';
}

// An e-mail address lies inside the run of address characters around its "@".
std::vector<Span> addressRuns(const QString &text) {
  RegionList regions(text.size());
  for (qsizetype at = text.indexOf(u'@'); at >= 0; at = text.indexOf(u'@', at + 1)) {
    qsizetype start = at;
    while (start > 0 && isAddressCharacter(text[start - 1].unicode())) {
      --start;
    }
    qsizetype end = at + 1;
    while (end < text.size() && isAddressCharacter(text[end].unicode())) {
      ++end;
    }
    regions.add(start, end);
    at = end - 1;
  }
  return regions.take();
}

} // namespace

QStringView pattern(UDFKVKKCategory category) {
  switch (category) {
  case UDFKVKKCategory::tckn:
    return uR"((?<!\d)[1-9]\d{10}(?!\d))";
  case UDFKVKKCategory::iban:
    return uR"(\bTR\d{2}(?:\s?\d{4}){5}\s?\d{2}\b)";
  case UDFKVKKCategory::phone:
    return uR"((?<!\d)(?:\+90|0090|0)?[\s\-\(]?5\d{2}[\s\-\)]?\d{3}[\s\-]?\d{2}[\s\-]?\d{2}(?!\d))";
  case UDFKVKKCategory::email:
    break;
  }
  return uR"(\b[A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,}\b)";
}

bool ignoresCase(UDFKVKKCategory category) { return category == UDFKVKKCategory::iban; }

std::vector<Span> regions(const QString &text, UDFKVKKCategory category) {
  switch (category) {
  case UDFKVKKCategory::tckn:
    return digitRuns(text);
  case UDFKVKKCategory::iban:
    return ibanStarts(text);
  case UDFKVKKCategory::phone:
    return mobileStarts(text);
  case UDFKVKKCategory::email:
    break;
  }
  return addressRuns(text);
}

}
