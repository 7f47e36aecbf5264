// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFPageSetupChoices.h"

#include "core/model/UDFPageFormat.h"
#include "kit/Localization/VelkLocalizationStore.h"

#include <algorithm>

namespace UDFPageSetupChoices {

QString MarginPreset::title(VelkLanguage language) const { return velkText(titleEN, titleTR, language); }

void MarginPreset::applyTo(UDFPageFormat &format) const {
  format.leftMargin = left;
  format.rightMargin = right;
  format.topMargin = top;
  format.bottomMargin = bottom;
}

QString PageNumberChoice::title(VelkLanguage language) const { return velkText(titleEN, titleTR, language); }

QString OrientationChoice::title(VelkLanguage language) const { return velkText(titleEN, titleTR, language); }

const std::array<MarginPreset, 3> &marginPresets() {
  static const std::array<MarginPreset, 3> presets = {
      MarginPreset{QStringLiteral("UYAP Std"), QStringLiteral("UYAP Std"), 70.87, 56.69, 56.69, 56.69},
      MarginPreset{QStringLiteral("Narrow"), QStringLiteral("Dar"), 36, 36, 36, 36},
      MarginPreset{QStringLiteral("Wide"), QStringLiteral("Geniş"), 85, 85, 72, 72},
  };
  return presets;
}

const std::array<PageNumberChoice, 3> &pageNumberChoices() {
  static const std::array<PageNumberChoice, 3> choices = {
      PageNumberChoice{QStringLiteral("Bottom Center"), QStringLiteral("Alt Orta"), QStringLiteral("BSP32_40")},
      PageNumberChoice{QStringLiteral("Bottom Right"), QStringLiteral("Alt Sağ"), QStringLiteral("BSP33_40")},
      PageNumberChoice{QStringLiteral("Off"), QStringLiteral("Kapalı"), QString()},
  };
  return choices;
}

int pageNumberChoiceIndex(const QString &code) {
  const auto &choices = pageNumberChoices();
  const auto found = std::find_if(choices.begin(), choices.end(), [&](const PageNumberChoice &c) { return c.code == code; });
  return found == choices.end() ? -1 : static_cast<int>(found - choices.begin());
}

const std::array<OrientationChoice, 2> &orientationChoices() {
  static const std::array<OrientationChoice, 2> choices = {
      OrientationChoice{QStringLiteral("Portrait"), QStringLiteral("Dikey"), UDFPaperOrientation::portrait},
      OrientationChoice{QStringLiteral("Landscape"), QStringLiteral("Yatay"), UDFPaperOrientation::landscape},
  };
  return choices;
}

int orientationChoiceIndex(UDFPaperOrientation orientation) { return orientation == UDFPaperOrientation::portrait ? 0 : 1; }

bool canStep(double margin, bool up) { return up ? margin < kMarginMaximum : margin > kMarginMinimum; }

double steppedMargin(double margin, bool up) {
  return std::clamp(up ? margin + kMarginStep : margin - kMarginStep, kMarginMinimum, kMarginMaximum);
}

}
