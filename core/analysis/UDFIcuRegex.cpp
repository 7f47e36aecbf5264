// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFIcuRegex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace {

icu::UnicodeString aliasOf(QStringView text) {
  // A read-only alias: no copy of the caller's text.
  return icu::UnicodeString(false, reinterpret_cast<const char16_t *>(text.utf16()), static_cast<int32_t>(text.size()));
}

} // namespace

UDFIcuRegex::UDFIcuRegex(QStringView pattern, bool caseInsensitive, int timeLimit) : m_timeLimit(timeLimit) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError{};
  const uint32_t flags = caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0;
  std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(aliasOf(pattern), flags, parseError, status));
  if (U_SUCCESS(status)) {
    m_pattern = std::move(compiled);
  }
}

UDFIcuRegex::~UDFIcuRegex() = default;

namespace {

// Appends every match the matcher finds in the region from its current position on; the ICU
// error that ended the search early (a time-out among them), or U_ZERO_ERROR.
UErrorCode collect(icu::RegexMatcher &matcher, QStringView text, const UDFIcuRegex::Span &region,
                   const UDFIcuRegex::Accept &accept, std::vector<UDFIcuRegex::Match> &found) {
  UErrorCode status = U_ZERO_ERROR;
  const int32_t groupCount = matcher.groupCount();
  while (matcher.find(status) && U_SUCCESS(status)) {
    UDFIcuRegex::Match match;
    const int32_t start = matcher.start(status);
    match.whole = {start, matcher.end(status) - start};
    for (int32_t g = 1; g <= groupCount; ++g) {
      const int32_t gs = matcher.start(g, status);
      match.groups.push_back(gs < 0 ? UDFIcuRegex::Span{} : UDFIcuRegex::Span{gs, matcher.end(g, status) - gs});
    }
    if (U_FAILURE(status)) {
      return status;
    }
    if (accept && !accept(match)) {
      // On from the next character, a surrogate pair being one.
      const bool pair = start + 1 < text.size() && QChar::isHighSurrogate(text[start].unicode()) &&
                        QChar::isLowSurrogate(text[start + 1].unicode());
      const qsizetype next = std::min(region.start + region.length, qsizetype(start) + (pair ? 2 : 1));
      matcher.region(region.start, region.start + region.length, next, status);
      if (U_FAILURE(status)) {
        return status;
      }
      continue;
    }
    found.push_back(std::move(match));
  }
  return status;
}

} // namespace

std::vector<UDFIcuRegex::Match> UDFIcuRegex::matches(const QString &text, const Accept &accept) const {
  return matches(text, {Span{0, text.size()}}, accept);
}

std::vector<UDFIcuRegex::Match> UDFIcuRegex::matches(const QString &text, const std::vector<Span> &regions,
                                                     const Accept &accept) const {
  std::vector<Match> found;
  if (!m_pattern) {
    return found;
  }
  const icu::UnicodeString input = aliasOf(text);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> matcher(m_pattern->matcher(input, status));
  if (U_FAILURE(status)) {
    return found;
  }
  matcher->useTransparentBounds(true);
  matcher->useAnchoringBounds(false);
  matcher->setTimeLimit(m_timeLimit, status);
  qsizetype searched = 0; // matches never overlap: the next one starts after the last
  for (const Span &region : regions) {
    const qsizetype start = std::max(region.start, searched);
    const qsizetype end = region.start + region.length;
    if (start >= end) {
      continue;
    }
    status = U_ZERO_ERROR;
    matcher->region(int32_t(start), int32_t(end), status);
    if (U_FAILURE(status)) {
      break;
    }
    // A region whose search ran out of time keeps the matches found before; the next region
    // is searched afresh.
    const UErrorCode outcome = collect(*matcher, text, {start, end - start}, accept, found);
    if (U_FAILURE(outcome) && outcome != U_REGEX_TIME_OUT) {
      break;
    }
    if (!found.empty()) {
      searched = std::max(searched, found.back().whole.start + found.back().whole.length);
    }
  }
  return found;
}
