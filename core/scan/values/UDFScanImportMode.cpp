// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/scan/values/UDFScanImportMode.h"

namespace UDFScanImportModes {

// Maps modes to their names and back. fromRawValue compares rawValue of each entry in allCases,
// case-sensitively, so a new mode needs both a name here and an entry there.
QString rawValue(UDFScanImportMode mode) {
  switch (mode) {
  case UDFScanImportMode::ocrEditableText:
    return QStringLiteral("ocrEditableText");
  case UDFScanImportMode::embeddedScannedPages:
    return QStringLiteral("embeddedScannedPages");
  }
  return {};
}

std::optional<UDFScanImportMode> fromRawValue(const QString &raw) {
  for (UDFScanImportMode mode : allCases) {
    if (rawValue(mode) == raw)
      return mode;
  }
  return std::nullopt;
}

}
