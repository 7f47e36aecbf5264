// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// One recognised line: its text, its box in normalised image coordinates (0 to 1, origin at
// the lower left as the suite's applications expect) and the recogniser's confidence (0 to 1).
struct VelkOCRLine {
  QString text;
  QRectF boundingBox;
  float confidence = 0;

  bool operator==(const VelkOCRLine &) const = default;
};

// The lines of one image in reading order.
struct VelkOCRResult {
  QList<VelkOCRLine> lines;

  bool operator==(const VelkOCRResult &) const = default;

  // The lines' texts with one line feed between neighbours.
  QString fullText() const;
};
