// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QList>

// A compact description of an image's look for similarity: a small luminance thumbnail and
// the directions of its edges, each normalised, so that the same picture at another size,
// brightness or contrast lies close and a different picture far.
struct VelkFeaturePrint {
  QList<float> values;

  bool operator==(const VelkFeaturePrint &) const = default;

  // 0 for identical prints, growing with the difference (at most 2 for prints of one kind);
  // -1 when the prints were not made the same way.
  float distance(const VelkFeaturePrint &other) const;
};
