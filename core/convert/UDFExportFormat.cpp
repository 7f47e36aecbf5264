// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFExportFormat.h"

#include <QHashFunctions>

namespace {

struct FormatRow {
  UDFExportFormat::Case format;
  const char *raw;
  const char *extension;
  const char *displayName;
};

constexpr FormatRow rows[] = {
    {UDFExportFormat::udf, "udf", "udf", "UYAP UDF (.udf)"},
    {UDFExportFormat::pdf, "pdf", "pdf", "PDF Belgesi (.pdf)"},
    {UDFExportFormat::docx, "docx", "docx", "Microsoft Word (.docx)"},
    {UDFExportFormat::rtf, "rtf", "rtf", "Zengin Metin (.rtf)"},
    {UDFExportFormat::html, "html", "html", "Web Sayfası (.html)"},
    {UDFExportFormat::markdown, "markdown", "md", "Markdown (.md)"},
    {UDFExportFormat::txt, "txt", "txt", "Düz Metin (.txt)"},
};

const FormatRow &rowOf(UDFExportFormat::Case format) { return rows[static_cast<int>(format)]; }

} // namespace

std::optional<UDFExportFormat> UDFExportFormat::fromRawValue(QStringView raw) {
  for (const FormatRow &row : rows) {
    if (raw == QLatin1StringView(row.raw)) {
      return UDFExportFormat(row.format);
    }
  }
  return std::nullopt;
}

std::vector<UDFExportFormat> UDFExportFormat::allCases() {
  std::vector<UDFExportFormat> all;
  for (const FormatRow &row : rows) {
    all.emplace_back(row.format);
  }
  return all;
}

QString UDFExportFormat::rawValue() const { return QString::fromLatin1(rowOf(m_case).raw); }
QString UDFExportFormat::fileExtension() const { return QString::fromLatin1(rowOf(m_case).extension); }
QString UDFExportFormat::displayName() const { return QString::fromUtf8(rowOf(m_case).displayName); }

size_t qHash(UDFExportFormat format, size_t seed) noexcept { return qHash(format.rawValue(), seed); }
