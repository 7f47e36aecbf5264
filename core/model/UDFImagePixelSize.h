// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArrayView>
#include <QSize>

#include <optional>

// The pixel size a PNG or JPEG image declares in its own header (PNG's IHDR, JPEG's start of
// frame), read without decoding the image and without Qt's image plugins.
namespace UDFImagePixelSize {

// The size, or nothing when the bytes are neither format, are cut short before the size or
// declare an empty image.
std::optional<QSize> of(QByteArrayView bytes);

}
