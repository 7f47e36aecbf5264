// SPDX-License-Identifier: LicenseRef-Proprietary
// velkudf's HTML reader: the format table's entry, carried out by the renderer module, which holds
// Qt's rich-text engine. The rest of the program links this in place of velkudf_convert_gui.
#include "cli/renderer/VelkRendererPart.h"
#include "core/convert/UDFDocumentConverter.h"

namespace UDFDocumentConverter {

UDFResult<UDFStyledText, UDFConversionError> readHTML(const QByteArray &html) {
  const auto part = VelkRendererPart::load();
  if (!part) {
    return UDFConversionError::passedThrough(part.error());
  }
  return (*part)->readHTML(html);
}

}
