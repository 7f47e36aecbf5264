// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIFailure.h"

// Only an error of our own depends on the language; a transport error's message comes back
// unchanged.
QString VelkAIFailure::description(VelkLanguage language) const {
  if (const VelkAIClientError *error = clientError()) {
    return error->localizedDescription(language);
  }
  return transportError()->message;
}
