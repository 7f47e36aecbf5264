// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/folders/UDFTurkishTextSearch.h"

#include <unicode/ucol.h>
#include <unicode/usearch.h>

namespace {

const UChar *units(const QString &text) { return reinterpret_cast<const UChar *>(text.utf16()); }

} // namespace

UDFTurkishTextSearch::UDFTurkishTextSearch(const QString &phrase, bool caseSensitive) : m_phrase(phrase) {
  UErrorCode status = U_ZERO_ERROR;
  m_collator = ucol_open("tr", &status);
  if (U_FAILURE(status)) {
    ucol_close(m_collator);
    m_collator = nullptr;
    return;
  }
  // Secondary strength tells letters and their accents apart but not their case; tertiary
  // adds case. Normalisation makes canonically equivalent spellings compare equal.
  ucol_setStrength(m_collator, caseSensitive ? UCOL_TERTIARY : UCOL_SECONDARY);
  ucol_setAttribute(m_collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
  if (m_phrase.isEmpty() || U_FAILURE(status)) {
    return;
  }
  // The phrase doubles as the first text: the search object cannot be opened without one.
  m_search = usearch_openFromCollator(units(m_phrase), static_cast<int32_t>(m_phrase.size()), units(m_phrase),
                                      static_cast<int32_t>(m_phrase.size()), m_collator, nullptr, &status);
  if (U_SUCCESS(status)) {
    usearch_setAttribute(m_search, USEARCH_CANONICAL_MATCH, USEARCH_ON, &status);
  }
  if (U_FAILURE(status)) {
    usearch_close(m_search);
    m_search = nullptr;
  }
}

UDFTurkishTextSearch::~UDFTurkishTextSearch() {
  usearch_close(m_search);
  ucol_close(m_collator);
}

std::vector<UDFTurkishTextSearch::Match> UDFTurkishTextSearch::matches(const QString &text) {
  std::vector<Match> found;
  if (!m_search || text.isEmpty()) {
    return found;
  }
  UErrorCode status = U_ZERO_ERROR;
  usearch_setText(m_search, units(text), static_cast<int32_t>(text.size()), &status);
  for (int32_t start = usearch_first(m_search, &status); U_SUCCESS(status) && start != USEARCH_DONE;
       start = usearch_next(m_search, &status)) {
    const int32_t length = usearch_getMatchedLength(m_search);
    // A phrase of characters the collator ignores (a soft hyphen, a zero-width space) can
    // match nothing at all; an empty match would never move the search forward.
    if (length <= 0) {
      break;
    }
    found.push_back({start, length});
    if (start + length >= text.size()) {
      break;
    }
  }
  // The text is the caller's: the search must not keep a pointer into it.
  UErrorCode resetStatus = U_ZERO_ERROR;
  usearch_setText(m_search, units(m_phrase), static_cast<int32_t>(m_phrase.size()), &resetStatus);
  return found;
}
