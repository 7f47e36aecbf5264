// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFBlock.h"

// Gives a block its plain text: paragraphs and tables through their own `plainText`, a page break
// as the fixed marker.
QString UDFBlock::pageBreakMarker() { return QStringLiteral("\n--- SAYFA SONU ---\n"); }

QString UDFBlock::plainText() const {
  switch (kind()) {
  case Kind::paragraph:
    return asParagraph()->plainText();
  case Kind::table:
    return asTable()->plainText();
  case Kind::pageBreak:
    break;
  }
  return pageBreakMarker();
}
