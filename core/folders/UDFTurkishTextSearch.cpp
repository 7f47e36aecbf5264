// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/folders/UDFTurkishTextSearch.h"

#include <unicode/ucol.h>
#include <unicode/usearch.h>

#include <optional>
#include <string_view>

namespace {

const UChar *units(const QString &text) { return reinterpret_cast<const UChar *>(text.utf16()); }

// Characters for which the Turkish collator's comparison is plain: ASCII letters and digits,
// blanks, tab, line feed and common punctuation, and the Turkish letters. Each has its own
// primary weight, the only secondary-strength pairs among them are a letter and its capital
// (with I the capital of ı and İ that of i), and none is ignorable, combines or contracts.
// The case-folded form of such a character, or 0 for any other character.
char16_t plainFold(char16_t unit) {
  if (unit < 0x80) {
    if (unit >= u'A' && unit <= u'Z') {
      return unit == u'I' ? u'ı' : char16_t(unit + 32);
    }
    if ((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')) {
      return unit;
    }
    static constexpr std::u16string_view punctuation = u" \t\n.,;:!?'\"()/-";
    return punctuation.find(unit) != std::u16string_view::npos ? unit : 0;
  }
  switch (unit) {
  case u'ç':
  case u'ğ':
  case u'ı':
  case u'ö':
  case u'ş':
  case u'ü':
    return unit;
  case u'Ç':
    return u'ç';
  case u'Ğ':
    return u'ğ';
  case u'Ö':
    return u'ö';
  case u'Ş':
    return u'ş';
  case u'Ü':
    return u'ü';
  case u'İ':
    return u'i';
  default:
    return 0;
  }
}

// `text` folded (or only checked, for a case-sensitive search), or nothing when it holds a
// character outside the plain set.
std::optional<QString> plainForm(QStringView text, bool caseSensitive) {
  QString folded(text.size(), Qt::Uninitialized);
  char16_t *out = reinterpret_cast<char16_t *>(folded.data());
  for (const QChar unit : text) {
    const char16_t fold = plainFold(unit.unicode());
    if (fold == 0) {
      return std::nullopt;
    }
    *out++ = caseSensitive ? unit.unicode() : fold;
  }
  return folded;
}

} // namespace

UDFTurkishTextSearch::UDFTurkishTextSearch(const QString &phrase, bool caseSensitive)
    : m_phrase(phrase), m_caseSensitive(caseSensitive) {
  m_simplePhrase = plainForm(phrase, caseSensitive).value_or(QString());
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

std::vector<UDFTurkishTextSearch::Match> UDFTurkishTextSearch::simpleMatches(const QString &folded) const {
  std::vector<Match> found;
  for (qsizetype at = folded.indexOf(m_simplePhrase); at >= 0; at = folded.indexOf(m_simplePhrase, at + m_simplePhrase.size())) {
    found.push_back({at, m_simplePhrase.size()});
  }
  return found;
}

std::vector<UDFTurkishTextSearch::Match> UDFTurkishTextSearch::matches(const QString &text) {
  std::vector<Match> found;
  if (!m_search || text.isEmpty()) {
    return found;
  }
  // Most texts hold only plain characters: the collator's answer then is a plain search of
  // the folded text, many times faster. Anything else goes through the collator.
  if (!m_simplePhrase.isEmpty()) {
    if (const std::optional<QString> folded = plainForm(text, m_caseSensitive)) {
      return simpleMatches(*folded);
    }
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
