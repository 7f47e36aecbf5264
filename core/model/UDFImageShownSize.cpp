// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFImageShownSize.h"

namespace UDFImageShownSize {

// Prefers stored sides, then the picture's pixels, then the fallback; two stored sides are
// returned as they are, without the width limit.
QSizeF of(const UDFInlineImage &image, std::optional<QSize> pixels, double textWidth, QSizeF fallback) {
  if (image.width && image.height) {
    return {*image.width, *image.height};
  }
  // Leaving here also keeps a zero pixel width out of the division below.
  if (!pixels || pixels->isEmpty()) {
    return {image.width.value_or(fallback.width()), image.height.value_or(fallback.height())};
  }
  const double aspect = double(pixels->height()) / double(pixels->width());
  QSizeF size(pixels->width() * pointsPerPixel, pixels->height() * pointsPerPixel);
  if (image.width) {
    size = {*image.width, *image.width * aspect};
  } else if (image.height) {
    size = {*image.height / aspect, *image.height};
  }
  // 800x400 pixels make 600x300 points; a text width of 450 turns that into 450x225.
  if (textWidth > 0.0 && size.width() > textWidth) {
    size = {textWidth, textWidth * aspect};
  }
  return size;
}

}
