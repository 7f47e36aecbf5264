// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFDocumentConverter.h"

#include "core/common/UDFFileAccess.h"
#include "core/container/limits.h"
#include "core/convert/docx/UDFDocxCodec.h"
#include "core/convert/html/UDFHTMLStyledTextReader.h"
#include "core/convert/rtf/UDFRtfReader.h"
#include "core/format/UDFTextDecoding.h"
#include "core/format/UDFDocumentService.h"
#include "core/render/UDFHTMLRenderer.h"

#include <QFileInfo>

namespace UDFDocumentConverter {

UDFResult<UDFDocument, UDFConversionError> importFile(const QString &path) {
  auto bytes = UDFFileAccess::readAll(path, UDFLimits::kMaxDocumentFileSize);
  if (!bytes) {
    return UDFConversionError::passedThrough(bytes.error());
  }
  return importData(*bytes, QFileInfo(path).suffix());
}

UDFResult<UDFDocument, UDFConversionError> importData(const QByteArray &bytes, const QString &extension) {
  const QString kind = extension.toLower();
  if (kind == QLatin1String("udf")) {
    auto document = UDFDocumentService::openData(bytes);
    if (!document) {
      return UDFConversionError::passedThrough(describeError(document.error()));
    }
    return std::move(document).value();
  }
  if (kind == QLatin1String("txt") || kind == QLatin1String("md") || kind == QLatin1String("markdown")) {
    return documentFromPlainText(UDFTextDecoding::utf8ElseWindows1254ElseLatin1(bytes));
  }
  if (kind == QLatin1String("html") || kind == QLatin1String("htm")) {
    return documentFromAttributedString(UDFHTMLStyledTextReader::read(bytes));
  }
  if (kind == QLatin1String("rtf")) {
    auto styled = UDFRtfReader::read(bytes);
    if (!styled) {
      return UDFConversionError::passedThrough(styled.error().describe());
    }
    return documentFromAttributedString(styled.value());
  }
  if (kind == QLatin1String("docx")) {
    auto document = UDFDocxCodec::importDocx(bytes);
    if (!document) {
      return UDFConversionError::passedThrough(document.error().describe());
    }
    return std::move(document).value();
  }
  return UDFConversionError::unsupportedInputFormat(kind);
}

UDFResult<QByteArray, UDFConversionError> exportDOCX(const UDFDocument &document) {
  auto bytes = UDFDocxCodec::exportDocx(document);
  if (!bytes) {
    return UDFConversionError::passedThrough(bytes.error().describe());
  }
  return std::move(bytes).value();
}

QString exportPlainText(const UDFDocument &document) { return document.plainText(); }

QString exportHTML(const UDFDocument &document, const QString &title) {
  return UDFHTMLRenderer::renderStandaloneHTML(document, title);
}

}
