// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFTextReplacement.h"
#include "core/analysis/UDFKVKKFinding.h"

#include <QString>

#include <string_view>
#include <unordered_map>
#include <vector>

// The values of the selected findings, searched for all at once: one left-to-right pass over a
// text finds every one of them, so that masking costs the length of the document and not its
// length times the number of findings. Holds views of the findings' values: the findings
// must outlive it.
class UDFKVKKValueSearch {
public:
  explicit UDFKVKKValueSearch(const std::vector<UDFKVKKFinding> &selected);

  // Every occurrence in `text` (plain text, case-sensitive), left to right, without overlaps,
  // each with its category's marker. Where several values start at one place, the one that
  // comes first among the selected wins, and the pass goes on after it. A telephone number's
  // digits after a tax label are a tax number there, as the scan reads them: left alone.
  std::vector<UDFTextReplacement::Occurrence> find(const QString &text) const;

private:
  struct Value {
    int order = 0;
    UDFKVKKCategory category = UDFKVKKCategory::tckn;
    QString marker;
  };
  std::unordered_map<std::u16string_view, Value> m_values;
  std::vector<qsizetype> m_lengths; // the distinct lengths of the values
  std::vector<bool> m_startsValue;  // per UTF-16 unit: whether some value begins with it
};
