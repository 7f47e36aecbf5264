// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFCarriedEntry.h"

// Sorts carried entries by name and lists them. The names are lower-cased before the tests, so
// "SIGN.SGN" counts as a signature.
bool UDFCarriedEntry::isSignatureName(const QString &lowerName) {
  return lowerName == QLatin1String("sign.sgn") || lowerName.endsWith(QLatin1String(".sgn")) ||
         lowerName.endsWith(QLatin1String(".p7s"));
}

bool UDFCarriedEntry::isSignature() const { return isSignatureName(name.toLower()); }

bool UDFCarriedEntry::holdsDocumentProperties() const { return name.toLower().contains(QLatin1String("properties.xml")); }

UDFArchiveEntrySummary UDFCarriedEntry::summary() const {
  // The full size comes from `data` itself, while the stored size and CRC are recorded values.
  return UDFArchiveEntrySummary::make(name, storedSize, data.size(), crc32);
}
