// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/folders/UDFBatchVerifyItem.h"

#include "core/analysis/UDFJsonFields.h"

#include <QJsonArray>

// Turns one check result into a JSON object and back, with the status travelling as its raw text.
// Both directions must use the same keys, since reading is all or nothing: one missing or wrongly
// typed field, or an unknown status, yields no item at all instead of a partly filled one.
QJsonObject UDFBatchVerifyItem::toJson() const {
  return {{QStringLiteral("filePath"), filePath},
          {QStringLiteral("fileName"), fileName},
          {QStringLiteral("relativePath"), relativePath},
          {QStringLiteral("status"), UDFSignatureStatusText::rawValue(status)},
          {QStringLiteral("isIntegrityIntact"), isIntegrityIntact},
          {QStringLiteral("signerNames"), QJsonArray::fromStringList(signerNames)},
          {QStringLiteral("detail"), detail},
          {QStringLiteral("sha256"), sha256}};
}

std::optional<UDFBatchVerifyItem> UDFBatchVerifyItem::fromJson(const QJsonObject &json) {
  using namespace UDFJsonFields;
  auto filePath = requiredString(json, u"filePath");
  auto fileName = requiredString(json, u"fileName");
  auto relativePath = requiredString(json, u"relativePath");
  const auto statusText = requiredString(json, u"status");
  const auto intact = requiredBool(json, u"isIntegrityIntact");
  auto signerNames = requiredStringList(json, u"signerNames");
  auto detail = requiredString(json, u"detail");
  auto sha256 = requiredString(json, u"sha256");
  // Must come before the values are used, as each optional is dereferenced below without another
  // check.
  if (!filePath || !fileName || !relativePath || !statusText || !intact || !signerNames || !detail || !sha256) {
    return std::nullopt;
  }
  const auto status = UDFSignatureStatusText::fromRawValue(*statusText);
  if (!status) {
    return std::nullopt;
  }
  // Filled by position, so the order must follow the struct's declaration; two swapped strings
  // would still compile.
  return UDFBatchVerifyItem{std::move(*filePath),    std::move(*fileName), std::move(*relativePath), *status, *intact,
                            std::move(*signerNames), std::move(*detail),   std::move(*sha256)};
}
