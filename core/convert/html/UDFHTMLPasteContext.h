// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QtGlobal>

// What a paste of another program's HTML takes from the editor page: the paragraph the paste goes
// into, whose font, line spacing and spacing a pasted paragraph has where the markup states none,
// the width of the document's text area, and the first list id the document does not use.
struct UDFHTMLPasteContext {
  QString family = QStringLiteral("Times New Roman");
  double size = 12.0;
  double lineSpacing = 1.15;
  double spaceAbove = 0.0;
  double spaceBelow = 4.0;
  double textWidth = 0.0;
  qint64 firstListId = 1;
  bool operator==(const UDFHTMLPasteContext &) const = default;
};
