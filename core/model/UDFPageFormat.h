// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFPaperOrientation.h"
#include "core/model/UDFPaperSize.h"
#include "core/model/UDFPreservedAttributes.h"

#include <QString>

// Paper, margins, orientation and header/footer offsets of a document, in points. The
// defaults are those of the documents the system creates (A4 portrait).
struct UDFPageFormat {
  QString mediaSizeName = QStringLiteral("1");
  double leftMargin = 70.87;
  double rightMargin = 56.69;
  double topMargin = 56.69;
  double bottomMargin = 56.69;
  UDFPaperOrientation paperOrientation = UDFPaperOrientation::portrait;
  double headerFOffset = 20.0;
  double footerFOffset = 20.0;
  // Attributes of its content.xml element that the model does not interpret.
  UDFPreservedAttributes preservedAttributes{};

  // The paper that `mediaSizeName` names, read tolerantly (unknown names give A4).
  UDFPaperSize paperSize() const;
  // Stores the size's code ("1" to "5") in `mediaSizeName`.
  void setPaperSize(UDFPaperSize size);

  double pageWidthPt() const;
  double pageHeightPt() const;
  // Width between the left and right margins, at least 120 points.
  double contentWidthPt() const;

  bool operator==(const UDFPageFormat &other) const;
};
