// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFSignatureStatus.h"

#include <array>
#include <utility>

namespace UDFSignatureStatusText {
namespace {

// Translates signature statuses to their raw texts and back by searching one table in both
// directions, so the two cannot drift apart. A new status needs a row here and a larger array
// size; without its row, rawValue gives a null string and fromRawValue does not recognise its
// text.
constexpr std::array<std::pair<UDFSignatureStatus, const char *>, 5> kNames{{
    {UDFSignatureStatus::unsigned_, "unsigned"},
    {UDFSignatureStatus::verifiedTrusted, "verifiedTrusted"},
    {UDFSignatureStatus::cryptographicallyValidUntrustedRoot, "cryptographicallyValidUntrustedRoot"},
    {UDFSignatureStatus::invalidOrTampered, "invalidOrTampered"},
    {UDFSignatureStatus::malformed, "malformed"},
}};

}

QString rawValue(UDFSignatureStatus status) {
  for (const auto &[value, name] : kNames) {
    if (value == status) {
      return QString::fromLatin1(name);
    }
  }
  return {};
}

std::optional<UDFSignatureStatus> fromRawValue(QStringView text) {
  for (const auto &[value, name] : kNames) {
    if (text == QLatin1StringView(name)) {
      return value;
    }
  }
  return std::nullopt;
}

}
