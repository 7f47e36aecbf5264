// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/folders/UDFFolderOrder.h"

#include <QFile>

#include <algorithm>
#include <numeric>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace {

// Turns texts into byte keys once and sorts by comparing those keys, so the collator is not run
// again for each comparison. Texts are lent to ICU without copying and must outlive the alias.
icu::UnicodeString aliasOf(const QString &text) {
  return icu::UnicodeString(false, reinterpret_cast<const char16_t *>(text.utf16()), static_cast<int32_t>(text.size()));
}

} // namespace

UDFFolderOrder::UDFFolderOrder() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale("tr"), status));
  if (U_FAILURE(status) || !collator) {
    // Leaves m_collator null, and sortKey then consists of the encoded file name alone.
    return;
  }
  collator->setStrength(icu::Collator::SECONDARY);
  collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
  // The collator is kept only if numeric ordering was accepted too.
  if (U_SUCCESS(status)) {
    m_collator = std::move(collator);
  }
}

UDFFolderOrder::~UDFFolderOrder() = default;

QByteArray UDFFolderOrder::sortKey(const QString &text) const {
  QByteArray key;
  if (m_collator) {
    const icu::UnicodeString alias = aliasOf(text);
    // A first call without a buffer only measures the key; the second fills it.
    const int32_t needed = m_collator->getSortKey(alias, nullptr, 0);
    key.resize(needed);
    m_collator->getSortKey(alias, reinterpret_cast<uint8_t *>(key.data()), needed);
    // The collation key ends with a zero byte, so the bytes appended below only ever decide
    // between texts the collator calls equal.
  }
  return key + QFile::encodeName(text);
}

std::vector<std::size_t> UDFFolderOrder::ascendingIndices(const std::vector<QString> &texts) const {
  std::vector<QByteArray> keys;
  keys.reserve(texts.size());
  for (const QString &text : texts) {
    keys.push_back(sortKey(text));
  }
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts positions, not texts: {"10", "2", "1"} gives {2, 1, 0} with the collator.
  std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  return order;
}
