// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFKVKKValueSearch.h"

#include "core/analysis/UDFKVKKNumberLabel.h"

#include <algorithm>
#include <optional>

// Turns the selected values into a lookup table, then finds their occurrences in a text in a
// single pass. The constructor fills three members that must agree: the map from value to rank and
// marker, the list of distinct lengths, and the flags for first units. find uses the flags to step
// over places where no value can start, and elsewhere looks up one substring for each distinct
// length.
UDFKVKKValueSearch::UDFKVKKValueSearch(const std::vector<UDFKVKKFinding> &selected) : m_startsValue(0x10000, false) {
  for (std::size_t k = 0; k < selected.size(); ++k) {
    const QString &value = selected[k].value;
    if (value.isEmpty()) {
      continue;
    }
    const std::u16string_view key(reinterpret_cast<const char16_t *>(value.utf16()), static_cast<std::size_t>(value.size()));
    // The first of equal values keeps its place, as it would replace every occurrence first.
    const Value entry{static_cast<int>(k), selected[k].category, UDFKVKK::redactionPlaceholder(selected[k].category)};
    if (m_values.try_emplace(key, entry).second) {
      m_startsValue[value.front().unicode()] = true;
      if (std::find(m_lengths.begin(), m_lengths.end(), value.size()) == m_lengths.end()) {
        m_lengths.push_back(value.size());
      }
    }
  }
}

std::vector<UDFTextReplacement::Occurrence> UDFKVKKValueSearch::find(const QString &text) const {
  std::vector<UDFTextReplacement::Occurrence> found;
  const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
  const qsizetype size = text.size();
  for (qsizetype at = 0; at < size;) {
    if (!m_startsValue[units[at]]) {
      ++at;
      continue;
    }
    const Value *best = nullptr;
    qsizetype bestLength = 0;
    std::optional<bool> afterTaxLabel;
    for (const qsizetype length : m_lengths) {
      if (at + length > size) {
        continue;
      }
      const auto entry = m_values.find(std::u16string_view(units + at, static_cast<std::size_t>(length)));
      // Rank decides here, not length: with "Ali" selected before "Ali Veli", "Ali" wins where
      // both match, whichever length is tried first.
      if (entry == m_values.end() || (best != nullptr && entry->second.order >= best->order)) {
        continue;
      }
      if (entry->second.category == UDFKVKKCategory::phone) {
        // The label is read back at most once per position, and only when a phone value matched
        // there. A skipped phone leaves best untouched, so another value can still win.
        if (!afterTaxLabel) {
          afterTaxLabel = UDFKVKKNumberLabels::before(text, at) == UDFKVKKNumberLabel::tax;
        }
        if (*afterTaxLabel) {
          continue;
        }
      }
      best = &entry->second;
      bestLength = length;
    }
    if (best == nullptr) {
      ++at;
      continue;
    }
    found.push_back({at, bestLength, best->marker});
    // Going on after the match prevents overlaps. Empty values never enter the map, so bestLength
    // is at least 1 here.
    at += bestLength;
  }
  return found;
}
