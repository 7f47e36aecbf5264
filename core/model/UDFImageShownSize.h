// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFInlineImage.h"

#include <QSize>
#include <QSizeF>

#include <optional>

// The size a picture is shown at on paper, in points, as the print page lays it out: the size the
// document stores for it; a side it does not store follows the picture's own aspect, and a picture
// that stores neither shows its pixels at 96 to the inch. A size the document does not fully
// state is kept within the width of the text the picture stands in, aspect and all.
namespace UDFImageShownSize {

inline constexpr double pointsPerPixel = 0.75;

// `pixels`: the picture's own size, where its data states one; without it a side the document
// does not store is `fallback`'s.
QSizeF of(const UDFInlineImage &image, std::optional<QSize> pixels, double textWidth, QSizeF fallback);

}
