// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFImagePixelSize.h"

#include <limits>

namespace UDFImagePixelSize {
namespace {

quint32 bigEndian(QByteArrayView bytes, qsizetype at, int length) {
  quint32 value = 0;
  for (int i = 0; i < length; ++i) {
    value = (value << 8) | quint8(bytes[at + i]);
  }
  return value;
}

std::optional<QSize> sizeIfShown(quint32 width, quint32 height) {
  constexpr quint32 largest = std::numeric_limits<int>::max();
  if (width == 0 || height == 0 || width > largest || height > largest) {
    return std::nullopt;
  }
  return QSize(int(width), int(height));
}

// Signature, then the first chunk, which must be IHDR: length, type, width, height.
std::optional<QSize> pngSize(QByteArrayView bytes) {
  if (bytes.size() < 24 || bytes.sliced(12, 4) != QByteArrayView("IHDR")) {
    return std::nullopt;
  }
  return sizeIfShown(bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
}

// A start-of-frame marker: C0–CF but DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool isStartOfFrame(quint8 marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM and the restart markers.
bool standsAlone(quint8 marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// The segments after SOI up to the first start of frame, whose body holds precision, height
// and width; the scan (SOS) or the end (EOI) before it means there is no size to read.
std::optional<QSize> jpegSize(QByteArrayView bytes) {
  qsizetype at = 2;
  while (at + 1 < bytes.size()) {
    if (quint8(bytes[at]) != 0xFF) {
      return std::nullopt;
    }
    const quint8 marker = quint8(bytes[at + 1]);
    if (marker == 0xFF) {
      ++at; // fill byte
      continue;
    }
    at += 2;
    if (standsAlone(marker)) {
      continue;
    }
    if (marker == 0xDA || marker == 0xD9 || at + 2 > bytes.size()) {
      return std::nullopt;
    }
    const qsizetype length = bigEndian(bytes, at, 2);
    if (isStartOfFrame(marker)) {
      if (length < 7 || at + 7 > bytes.size()) {
        return std::nullopt;
      }
      return sizeIfShown(bigEndian(bytes, at + 5, 2), bigEndian(bytes, at + 3, 2));
    }
    if (length < 2) {
      return std::nullopt;
    }
    at += length;
  }
  return std::nullopt;
}

}

std::optional<QSize> of(QByteArrayView bytes) {
  if (bytes.startsWith("\x89PNG\r\n\x1A\n")) {
    return pngSize(bytes);
  }
  if (bytes.startsWith("\xFF\xD8\xFF")) {
    return jpegSize(bytes);
  }
  return std::nullopt;
}

}
