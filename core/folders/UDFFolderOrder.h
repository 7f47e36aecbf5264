// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

// The one order of folder listings and search hits: Turkish collation without regard to case,
// runs of digits by their numeric value ("2" before "10"), and the UTF-8 bytes to break ties.
// It never depends on the user's locale, so every machine lists a case folder the same way.
// Build one per operation and reuse it for every comparison of that operation.
class UDFFolderOrder {
public:
  UDFFolderOrder();
  ~UDFFolderOrder();
  UDFFolderOrder(const UDFFolderOrder &) = delete;
  UDFFolderOrder &operator=(const UDFFolderOrder &) = delete;

  // A key whose byte order (memcmp, then length) is this order.
  QByteArray sortKey(const QString &text) const;

  // The indices of `texts` in ascending order; equal texts keep their order.
  std::vector<std::size_t> ascendingIndices(const std::vector<QString> &texts) const;

private:
  std::unique_ptr<icu::Collator> m_collator; // null when ICU has no collation data
};
