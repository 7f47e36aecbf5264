// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFPaperOrientation.h"
#include "kit/Localization/VelkLanguage.h"

#include <QString>

#include <array>

struct UDFPageFormat;

// The fixed choices of the inspector's page setup: margin presets, page-number positions, the
// orientations and the margin stepper's range.
namespace UDFPageSetupChoices {

struct MarginPreset {
  QString titleEN;
  QString titleTR;
  double left;
  double right;
  double top;
  double bottom;

  QString title(VelkLanguage language) const;
  // Sets the four margins at once.
  void applyTo(UDFPageFormat &format) const;
};

struct PageNumberChoice {
  QString titleEN;
  QString titleTR;
  // The footer's page-number code as the file writes it ("BSP32_40"); empty: no page number.
  QString code;

  QString title(VelkLanguage language) const;
};

struct OrientationChoice {
  QString titleEN;
  QString titleTR;
  UDFPaperOrientation orientation;

  QString title(VelkLanguage language) const;
};

const std::array<MarginPreset, 3> &marginPresets();
const std::array<PageNumberChoice, 3> &pageNumberChoices();
// The index of `code` among the page-number choices; an unknown one is shown as none of them.
int pageNumberChoiceIndex(const QString &code);
const std::array<OrientationChoice, 2> &orientationChoices();
int orientationChoiceIndex(UDFPaperOrientation orientation);

inline constexpr double kMarginMinimum = 10;
inline constexpr double kMarginMaximum = 150;
inline constexpr double kMarginStep = 4;

// Whether one step from `margin` goes anywhere: a margin at or beyond an end of the range
// steps only back into it.
bool canStep(double margin, bool up);
// One step up or down from `margin`, held within the range (a file's 5 pt steps up to 10).
double steppedMargin(double margin, bool up);

}
