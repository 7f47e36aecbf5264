// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFDocumentConverter.h"

#include "base/UDFFileAccess.h"
#include "core/container/limits.h"
#include "core/convert/UDFFormatTable.h"
#include "core/convert/docx/UDFDocxCodec.h"
#include "core/render/UDFHTMLRenderer.h"

#include <QFileInfo>

namespace UDFDocumentConverter {

// Routes imports and exports to the code for each format and brings failures into
// UDFConversionError. importFile() reads the bytes under a size limit and hands them to
// importData(), which picks the import function by extension.
UDFResult<UDFImportedDocument, UDFConversionError> importFile(const QString &path) {
  auto bytes = UDFFileAccess::readAll(path, UDFLimits::kMaxDocumentFileSize);
  if (!bytes) {
    return UDFConversionError::readFailed(UDFFileReadFailure{bytes.error()});
  }
  // suffix() is what follows the last dot, so "a.b.docx" gives "docx".
  return importData(*bytes, QFileInfo(path).suffix());
}

UDFResult<UDFImportedDocument, UDFConversionError> importData(const QByteArray &bytes, const QString &extension) {
  const QString kind = extension.toLower();
  const UDFFormatRow *format = UDFFormatTable::forImportExtension(kind);
  // An unknown or empty extension ends here if the table has no row for it; the content is not
  // inspected.
  if (!format) {
    return UDFConversionError::unsupportedInputFormat(kind);
  }
  return format->importFunction(bytes);
}

UDFResult<QByteArray, UDFConversionError> exportDOCX(const UDFDocument &document) {
  auto bytes = UDFDocxCodec::exportDocx(document);
  if (!bytes) {
    // readFailed also carries this export error, because it keeps the lower layer's type and text.
    return UDFConversionError::readFailed(bytes.error());
  }
  return std::move(bytes).value();
}

QString exportPlainText(const UDFDocument &document) { return document.plainTextWithListLabels(); }

QString exportHTML(const UDFDocument &document, const QString &title) {
  return UDFHTMLRenderer::renderStandaloneHTML(document, title);
}

}
