// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>

// Image steps of the embedding import.
namespace UDFScanImageOps {

// `image` scaled so that its longer edge is `maxLongEdge` pixels when it is longer than that
// (each side rounded, at least one pixel, smooth interpolation); otherwise unchanged.
QImage downscaleIfHuge(const QImage &image, int maxLongEdge);

// The JPEG bytes of `image` at `quality` (0 to 1); empty when it cannot be encoded.
QByteArray encodeJPEG(const QImage &image, double quality);

// The size in points of the picture of a page image `pixels` large: the fixed page-picture
// width and the matching height, or, when that height passes the height limit, the height
// limit and the matching width.
QSizeF embeddedPictureSize(QSize pixels);

}
