// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// Why reading a model value from JSON failed, and where.
struct UDFJsonError {
  enum class Code {
    // The JSON text itself could not be parsed.
    invalidJson,
    // A value of the wrong JSON kind, or a variant object without exactly one case key.
    typeMismatch,
    // A required member is missing.
    keyNotFound,
    // A required member is null.
    valueNotFound,
    // A value of the right kind that no case or range accepts.
    dataCorrupted,
  };

  Code code = Code::dataCorrupted;
  // Where the failure sits, as member names and array indexes ("blocks[0].paragraph._0").
  QString path{};
  // The missing member's name for `keyNotFound`.
  QString key{};
  // What went wrong at that place.
  QString detail{};

  // The variant failure's exact wording.
  static QString invalidVariantKeys() { return QStringLiteral("Invalid number of keys found, expected one."); }

  // One line: the detail, followed by the path when there is one.
  QString describe() const;

  bool operator==(const UDFJsonError &) const = default;
};
