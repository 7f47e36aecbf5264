// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

// A regular expression with ICU's syntax and meaning: `\d` is any Unicode decimal digit, `\s`
// any white space including line breaks, `\b` a Unicode word boundary. Positions are UTF-16
// indices, so they are QString indices. The compiled pattern is immutable and may be shared
// between threads; every search makes its own matcher.
class UDFIcuRegex {
public:
  struct Span {
    qsizetype start = -1;
    qsizetype length = 0;
    bool operator==(const Span &) const = default;
  };
  struct Match {
    Span whole;
    std::vector<Span> groups; // group 1 first; an unmatched group has start -1
    bool operator==(const Match &) const = default;
  };

  // `timeLimit` bounds the work of each search step in ICU's units (ten thousand steps of the
  // engine each, well under a millisecond); 0 is no limit. A step that runs out gives no match:
  // over the whole text the search ends, inside regions it goes on with the next region.
  explicit UDFIcuRegex(QStringView pattern, bool caseInsensitive = false, int timeLimit = 0);
  ~UDFIcuRegex();
  UDFIcuRegex(const UDFIcuRegex &) = delete;
  UDFIcuRegex &operator=(const UDFIcuRegex &) = delete;

  // False when the pattern did not compile; such a pattern never matches.
  bool isValid() const { return m_pattern != nullptr; }

  // Whether a match counts: a match refused here is no match, as if the pattern itself had
  // failed there, and the search goes on from the character after its start.
  using Accept = std::function<bool(const Match &)>;

  // Every non-overlapping match over the whole text, in text order.
  std::vector<Match> matches(const QString &text, const Accept &accept = {}) const;

  // The same matches, searched for only inside `regions` (ascending and disjoint), which must
  // hold every match the whole-text search could find (that `accept` takes). Lookaround and
  // word boundaries still see the text around a region.
  std::vector<Match> matches(const QString &text, const std::vector<Span> &regions, const Accept &accept = {}) const;

private:
  std::unique_ptr<icu::RegexPattern> m_pattern;
  int m_timeLimit = 0;
};
