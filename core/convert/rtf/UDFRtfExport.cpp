// SPDX-License-Identifier: LicenseRef-Proprietary
// RTF export, written from the model: the page, read back as styled text, lost the page
// format, tables, images and justification and invented indents from the page's layout.
#include "core/convert/UDFDocumentConverter.h"

#include "core/convert/rtf/UDFRtfDocumentWriter.h"

namespace UDFDocumentConverter {

UDFResult<QByteArray, UDFConversionError> exportRTF(const UDFDocument &document) {
  // A lone surrogate in the text stands for no character: the export fails rather than write one
  // that a reader would take for a replacement character.
  std::optional<QByteArray> rtf = UDFRtfDocumentWriter::write(document, QStringLiteral("UYAP Belgesi"));
  if (!rtf) {
    return UDFConversionError::encodingFailed(QStringLiteral("metinde eşi olmayan bir vekil karakter var."));
  }
  return std::move(*rtf);
}

}
