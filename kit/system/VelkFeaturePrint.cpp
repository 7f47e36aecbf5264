// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkFeaturePrint.h"

#include <cmath>

float VelkFeaturePrint::distance(const VelkFeaturePrint &other) const {
  if (values.size() != other.values.size() || values.isEmpty()) {
    return -1;
  }
  double sum = 0;
  for (qsizetype i = 0; i < values.size(); ++i) {
    const double d = values.at(i) - other.values.at(i);
    sum += d * d;
  }
  // Two unit-length parts: the root of the summed squares is at most 2 * sqrt(2).
  return static_cast<float>(std::sqrt(sum) / std::sqrt(2.0));
}
