// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QtGlobal>

// Fixed values of the scan import.
namespace UDFScanImportConstants {

// PDF pages are rendered at twice their size in points (144 pixels per inch).
inline constexpr double pdfRenderScale = 2.0;

// A page image whose longer edge exceeds this many pixels is scaled down before it is
// embedded as JPEG.
inline constexpr int maxEmbeddedLongEdge = 1500;

// JPEG lossy-compression quality, 0 to 1.
inline constexpr double jpegQuality = 0.84;

// Width in points of an embedded page picture, unless the height limit applies.
inline constexpr double embeddedPageWidth = 465.0;

// Largest height in points of an embedded page picture.
inline constexpr double maxEmbeddedPageHeight = 700.0;

// Smallest height-to-width ratio used when the width is derived from the height limit.
inline constexpr double minHeightToWidthRatio = 0.05;

// A page or frame with more pixels than this is treated as unreadable and skipped: without a
// cap a 200-inch PDF page or a TIFF frame declaring huge dimensions would exhaust memory
// (200 inches at 144 pixels per inch is over 800 million pixels). 40 million pixels hold an
// A0 page at the PDF scale or an A4 page scanned at 600 dpi.
inline constexpr qint64 maxPagePixels = 40'000'000;

// Languages of the recognizer (Tesseract's names), Turkish first.
inline constexpr const char *recognitionLanguages = "tur+eng";

}
