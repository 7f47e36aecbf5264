// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <optional>

// The overall outcome of a signature check. The raw value of each case is its name.
enum class UDFSignatureStatus {
  unsigned_, // raw value "unsigned" (a C++ keyword, hence the trailing underscore)
  verifiedTrusted,
  cryptographicallyValidUntrustedRoot,
  invalidOrTampered,
  malformed,
};

namespace UDFSignatureStatusText {

// The raw value: the case name, exactly.
QString rawValue(UDFSignatureStatus status);

// The case whose raw value is `text`, compared case-sensitively; none for any other text.
std::optional<UDFSignatureStatus> fromRawValue(QStringView text);

}
