// SPDX-License-Identifier: LicenseRef-Proprietary
// Placeholder detection and filling. The input is the document text (one paragraph per line)
// or a UDF container, then optionally the separator line "==" and "key=value" lines. Every
// detected token without a given value gets its label with a suffix, so the fill runs on
// every input.
#include "core/container/UDFZipArchive.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFDocumentService.h"
#include "core/templates/UDFPlaceholderEngine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QList<QByteArray> parts = FuzzSupport::split(FuzzSupport::bytes(data, size), "\n==\n", 2);
  UDFDocument document;
  if (UDFZipArchive::isZIPData(parts.first())) {
    auto opened = UDFDocumentService::openData(parts.first());
    if (!opened) {
      return 0;
    }
    document = std::move(opened).value();
  } else {
    document = UDFDocumentConverter::documentFromPlainText(QString::fromUtf8(parts.first()));
  }
  QMap<QString, QString> values;
  if (parts.size() > 1) {
    for (const QString &line : QString::fromUtf8(parts.last()).split(QLatin1Char('\n'))) {
      const qsizetype equals = line.indexOf(QLatin1Char('='));
      if (equals >= 0) {
        values.insert(line.left(equals), line.mid(equals + 1));
      }
    }
  }
  for (const UDFPlaceholderField &field : UDFPlaceholderEngine::detectPlaceholders(document)) {
    field.isDateHint();
    if (!values.contains(field.token)) {
      values.insert(field.token, field.label + QStringLiteral(" değeri"));
    }
  }
  const UDFPlaceholderFill filled = UDFPlaceholderEngine::fill(document, values);
  if (filled.replacedCount < 0) {
    FuzzSupport::fail("negative replacement count");
  }
  return 0;
}
