// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/common/UDFIcuRegex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace {

// Compiles one pattern with ICU when the object is built, then runs it over texts and reports the
// whole match and its groups as start and length. A pattern that does not compile leaves m_pattern
// null, and matches() then returns an empty list, so the two cases look alike to the caller.
// Positions count UTF-16 units, as QString does, so they index the text directly.
icu::UnicodeString aliasOf(QStringView text) {
  // A read-only alias: no copy of the caller's text.
  return icu::UnicodeString(false, reinterpret_cast<const char16_t *>(text.utf16()),
                            static_cast<int32_t>(text.size()));
}

} // namespace

UDFIcuRegex::UDFIcuRegex(QStringView pattern, bool caseInsensitive) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError{};
  const uint32_t flags = caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0;
  std::unique_ptr<icu::RegexPattern> compiled(
      icu::RegexPattern::compile(aliasOf(pattern), flags, parseError, status));
  if (U_SUCCESS(status)) {
    m_pattern = std::move(compiled);
  }
}

UDFIcuRegex::~UDFIcuRegex() = default;

std::vector<UDFIcuRegex::Match> UDFIcuRegex::matches(const QString &text) const {
  std::vector<Match> found;
  if (!m_pattern) {
    return found;
  }
  // The matcher refers to this string without copying it, so it must be a named local that
  // outlives the matcher.
  const icu::UnicodeString input = aliasOf(text);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> matcher(m_pattern->matcher(input, status));
  if (U_FAILURE(status)) {
    return found;
  }
  const int32_t groupCount = matcher->groupCount();
  while (matcher->find(status) && U_SUCCESS(status)) {
    Match match;
    const int32_t start = matcher->start(status);
    match.whole = {start, matcher->end(status) - start};
    for (int32_t g = 1; g <= groupCount; ++g) {
      const int32_t gs = matcher->start(g, status);
      // A group that took no part has start -1 and becomes a default Span, which keeps group g at
      // index g - 1.
      match.groups.push_back(gs < 0 ? Span{} : Span{gs, matcher->end(g, status) - gs});
    }
    if (U_FAILURE(status)) {
      break;
    }
    found.push_back(std::move(match));
  }
  return found;
}
