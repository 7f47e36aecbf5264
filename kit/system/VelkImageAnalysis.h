// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/system/VelkFeaturePrint.h"

#include <QImage>
#include <QPointF>

#include <optional>

// The small image algorithms behind the feature print and the translational offset.
namespace VelkImageAnalysis {

// The image as 8-bit grey on white paper (transparency would otherwise read as black).
QImage greyOnWhite(const QImage &image);

// A 16 x 16 luminance thumbnail (zero mean, unit length) followed by 4 x 4 cells of eight
// edge-direction bins (unit length), from the image squeezed to 32 x 32.
std::optional<VelkFeaturePrint> featurePrint(const QImage &image);

// The shift d with from(p) ≈ to(p + d), found coarse to fine on a pyramid by the smallest mean
// absolute difference over the overlap (which must cover a quarter of the image). Ties keep
// the smaller shift, so featureless images give (0, 0).
QPointF translationalOffset(const QImage &from, const QImage &to);

}
