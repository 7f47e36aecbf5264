// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkViewTone.h"

#include <QString>

// One spending line of the budget summary: "Today" or "This Month" with its figures and,
// when the period has a cap, a bar.
struct VelkSpendRowModel {
  QString label;
  QString figures;
  bool capped = false;
  // The used fraction as given (the bar clamps it); 0 when absent or not finite.
  double ratio = 0;
  VelkViewTone tone = VelkViewTone::success;

  bool operator==(const VelkSpendRowModel &) const = default;
};
