// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditsFailure.h"

// Queries and words a failure by the variant's current alternative; decode and transport failures
// match no code.
bool VelkCreditsFailure::is(VelkCreditsError::Code code) const {
  const VelkCreditsError *error = creditsError();
  return error != nullptr && error->code() == code;
}

QString VelkCreditsFailure::description() const {
  if (const VelkCreditsError *error = creditsError()) {
    return error->errorDescription();
  }
  if (const VelkCreditsDecodeError *error = decodeError()) {
    return error->description();
  }
  // Only the transport alternative is left here; std::get would throw for another.
  return std::get<VelkCreditsTransportError>(m_value).text;
}
