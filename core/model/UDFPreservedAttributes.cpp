// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFPreservedAttributes.h"

#include "core/model/UDFUnicodeText.h"

// Names must match exactly here, whereas value() ignores their case: "TabSet" and "tabset" are
// found by the same lookup but make entries unequal.
bool UDFPreservedAttributes::Entry::operator==(const Entry &other) const {
  return name == other.name && UDFUnicodeText::equal(value, other.value);
}

const QString *UDFPreservedAttributes::value(QStringView name) const {
  // With several matching names the first in file order wins. The pointer leads into the entries
  // and does not outlive a change to them.
  for (const Entry &entry : entries) {
    if (entry.name.compare(name, Qt::CaseInsensitive) == 0) {
      return &entry.value;
    }
  }
  return nullptr;
}
