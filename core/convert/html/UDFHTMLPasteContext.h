// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// What a paste of another program's HTML takes from the editor page: the paragraph the paste goes
// into, whose font, line spacing and spacing a pasted paragraph has where the markup states none,
// the width of the document's text area, the first list id the document does not use, and the
// face of the text at the caret (the run the paste goes into or after), which pasted text takes
// where the markup states none, as typed text does, before the paragraph's font.
struct UDFHTMLPasteContext {
  QString family = QStringLiteral("Times New Roman");
  double size = 12.0;
  double lineSpacing = 1.15;
  double spaceAbove = 0.0;
  double spaceBelow = 4.0;
  double textWidth = 0.0;
  qint64 firstListId = 1;
  std::optional<QString> textFamily;
  std::optional<double> textSize;
  bool operator==(const UDFHTMLPasteContext &) const = default;
};
