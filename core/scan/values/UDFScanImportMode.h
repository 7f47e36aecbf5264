// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <array>
#include <optional>

// The two ways a scanned file becomes a document: its pages recognised as editable text, or
// every page kept as a picture.
enum class UDFScanImportMode {
  ocrEditableText,
  embeddedScannedPages,
};

namespace UDFScanImportModes {

// Every mode, in the order menus and the command line list them.
inline constexpr std::array<UDFScanImportMode, 2> allCases{UDFScanImportMode::ocrEditableText,
                                                           UDFScanImportMode::embeddedScannedPages};

// The stable name of a mode ("ocrEditableText", "embeddedScannedPages"); also its id.
QString rawValue(UDFScanImportMode mode);

inline QString id(UDFScanImportMode mode) { return rawValue(mode); }

// The mode with that exact name, or nothing.
std::optional<UDFScanImportMode> fromRawValue(const QString &raw);

}
