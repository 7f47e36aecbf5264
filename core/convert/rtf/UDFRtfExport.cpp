// SPDX-License-Identifier: LicenseRef-Proprietary
// RTF export: the standalone page, read as styled text the way an HTML import reads it,
// then written as RTF. Needs a QGuiApplication (the HTML reader's rich-text engine).
#include "core/convert/UDFDocumentConverter.h"

#include "core/convert/html/UDFHTMLStyledTextReader.h"
#include "core/convert/rtf/UDFRtfWriter.h"
#include "core/render/UDFHTMLRenderer.h"

#include <QStringEncoder>

namespace UDFDocumentConverter {

UDFResult<QByteArray, UDFConversionError> exportRTF(const UDFDocument &document) {
  const QString page = UDFHTMLRenderer::renderStandaloneHTML(document, QStringLiteral("UYAP Belgesi"));
  // A lone surrogate in the text cannot be encoded; the export fails rather than writing a
  // replacement character in its place.
  QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
  const QByteArray utf8 = encoder.encode(page);
  if (encoder.hasError()) {
    return UDFConversionError::encodingFailed(QStringLiteral("HTML UTF-8 kodlaması başarısız."));
  }
  return UDFRtfWriter::write(UDFHTMLStyledTextReader::read(utf8));
}

}
