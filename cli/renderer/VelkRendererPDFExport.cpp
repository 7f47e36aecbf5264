// SPDX-License-Identifier: LicenseRef-Proprietary
// velkudf's PDF export: the format table's entry, carried out by the renderer module. The rest of
// the program links this in place of core/convert/pdf, which the module holds.
#include "cli/renderer/VelkRendererPart.h"
#include "core/convert/UDFDocumentConverter.h"

namespace UDFDocumentConverter {

UDFResult<QByteArray, UDFConversionError> exportVectorPDF(const UDFDocument &document, const QString &title,
                                                          std::chrono::milliseconds timeout) {
  const auto part = VelkRendererPart::load();
  if (!part) {
    return UDFConversionError::pdfRenderFailed(part.error());
  }
  return (*part)->exportVectorPDF(document, title, timeout);
}

}
