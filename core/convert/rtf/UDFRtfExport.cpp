// SPDX-License-Identifier: LicenseRef-Proprietary
// RTF export, written from the model: the page, read back as styled text, lost the page
// format, tables, images and justification and invented indents from the page's layout.
#include "core/convert/UDFDocumentConverter.h"

#include "core/convert/rtf/UDFRtfDocumentWriter.h"
#include "core/render/UDFHTMLRenderer.h"

#include <QStringEncoder>

namespace UDFDocumentConverter {

UDFResult<QByteArray, UDFConversionError> exportRTF(const UDFDocument &document) {
  const QString page = UDFHTMLRenderer::renderStandaloneHTML(document, QStringLiteral("UYAP Belgesi"));
  // A lone surrogate in the text cannot be encoded; the export fails rather than writing a
  // replacement character in its place.
  QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
  [[maybe_unused]] const QByteArray utf8 = encoder.encode(page);
  if (encoder.hasError()) {
    return UDFConversionError::encodingFailed(QStringLiteral("HTML UTF-8 kodlaması başarısız."));
  }
  return UDFRtfDocumentWriter::write(document, QStringLiteral("UYAP Belgesi"));
}

}
