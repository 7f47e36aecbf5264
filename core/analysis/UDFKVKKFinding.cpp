// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFKVKKFinding.h"

#include "core/analysis/UDFJsonFields.h"

// Writes a finding as a JSON object and reads it back, with the category stored as its raw value.
// The id is not written, since it follows from category and value.
QJsonObject UDFKVKKFinding::toJson() const {
  return {{QStringLiteral("category"), UDFKVKK::rawValue(category)},
          {QStringLiteral("value"), value},
          {QStringLiteral("maskedPreview"), maskedPreview},
          {QStringLiteral("occurrences"), occurrences}};
}

std::optional<UDFKVKKFinding> UDFKVKKFinding::fromJson(const QJsonObject &json) {
  using namespace UDFJsonFields;
  const auto categoryText = requiredString(json, u"category");
  const auto value = requiredString(json, u"value");
  const auto preview = requiredString(json, u"maskedPreview");
  const auto occurrences = requiredInt(json, u"occurrences");
  // One absent field rejects the whole finding; the dereferences below rely on this check.
  if (!categoryText || !value || !preview || !occurrences) {
    return std::nullopt;
  }
  const auto category = UDFKVKK::categoryFromRawValue(*categoryText);
  // Text that is no category's raw value rejects the finding too.
  if (!category) {
    return std::nullopt;
  }
  return UDFKVKKFinding{*category, *value, *preview, *occurrences};
}
