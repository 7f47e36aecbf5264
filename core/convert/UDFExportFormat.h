// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The output formats offered by the export menu, the command-line tool and the batch export.
class UDFExportFormat {
public:
  enum Case : int { udf, pdf, docx, rtf, html, markdown, txt };

  constexpr UDFExportFormat(Case value = udf) noexcept : m_case(value) {}
  constexpr operator Case() const noexcept { return m_case; }

  // Exactly one of the raw values, compared case-sensitively; nothing otherwise.
  static std::optional<UDFExportFormat> fromRawValue(QStringView raw);
  static std::vector<UDFExportFormat> allCases();

  QString rawValue() const;
  QString id() const { return rawValue(); }
  QString fileExtension() const;
  QString displayName() const;

private:
  Case m_case;
};

size_t qHash(UDFExportFormat format, size_t seed = 0) noexcept;
