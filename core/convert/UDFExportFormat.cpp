// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFExportFormat.h"

#include "core/convert/UDFFormatTable.h"

#include <QHashFunctions>

namespace {

const UDFFormatRow &rowOf(UDFExportFormat::Case format) { return UDFFormatTable::row(format); }

} // namespace

std::optional<UDFExportFormat> UDFExportFormat::fromRawValue(QStringView raw) {
  for (const UDFFormatRow &row : UDFFormatTable::rows()) {
    if (raw == QLatin1StringView(row.rawValue)) {
      return UDFExportFormat(row.id);
    }
  }
  return std::nullopt;
}

std::vector<UDFExportFormat> UDFExportFormat::allCases() {
  std::vector<UDFExportFormat> all;
  for (const UDFFormatRow &row : UDFFormatTable::rows()) {
    all.emplace_back(row.id);
  }
  return all;
}

QString UDFExportFormat::rawValue() const { return QString::fromLatin1(rowOf(m_case).rawValue); }
QString UDFExportFormat::fileExtension() const { return QString::fromLatin1(rowOf(m_case).extension); }
QString UDFExportFormat::displayName() const { return QString::fromUtf8(rowOf(m_case).displayName); }

size_t qHash(UDFExportFormat format, size_t seed) noexcept { return qHash(format.rawValue(), seed); }
