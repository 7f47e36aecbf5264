// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/sign/UDFSignatureReport.h"
#include "kit/Localization/VelkLanguage.h"

#include <QString>

// What the banner over a signed document says about its signature: the kind of colour, the
// symbol and the message in the interface language, and the first signer's name.
struct UDFSignatureBannerLook {
  enum class Tone { success, danger, warning };

  Tone tone = Tone::warning;
  QString symbol;
  QString message;
  // Empty when the report names no signer.
  QString signerName;

  static UDFSignatureBannerLook forReport(const UDFSignatureReport &report, VelkLanguage language);
};
