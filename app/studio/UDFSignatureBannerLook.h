// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/sign/UDFSignatureReport.h"
#include "kit/Localization/VelkLanguage.h"

#include <QString>

// What the banner over a signed document says about its signature: the kind of colour, the
// symbol and the message in the interface language, and the first signer's name. Once the
// document is edited, a signature that held for the saved file no longer speaks for what is on
// screen, and a save writes the file without it.
struct UDFSignatureBannerLook {
  enum class Tone { success, danger, warning };

  Tone tone = Tone::warning;
  QString symbol;
  QString message;
  // Empty when the report names no signer.
  QString signerName;

  // `edited`: the document has changes since it was opened or last saved.
  static UDFSignatureBannerLook forReport(const UDFSignatureReport &report, bool edited, VelkLanguage language);
};
