// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/folders/UDFCaseSearchHit.h"

#include "core/analysis/UDFJsonFields.h"

#include <QJsonArray>

// Writes a search hit to JSON and reads it back under the same six keys, so a renamed or added
// field has to change in both directions together. id is left out because it is derived from
// filePath.
QJsonObject UDFCaseSearchHit::toJson() const {
  return {{QStringLiteral("filePath"), filePath},
          {QStringLiteral("fileName"), fileName},
          {QStringLiteral("relativePath"), relativePath},
          {QStringLiteral("matchCount"), matchCount},
          {QStringLiteral("snippets"), QJsonArray::fromStringList(snippets)},
          {QStringLiteral("isSigned"), isSigned}};
}

std::optional<UDFCaseSearchHit> UDFCaseSearchHit::fromJson(const QJsonObject &json) {
  using namespace UDFJsonFields;
  auto filePath = requiredString(json, u"filePath");
  auto fileName = requiredString(json, u"fileName");
  auto relativePath = requiredString(json, u"relativePath");
  const auto matchCount = requiredInt(json, u"matchCount");
  auto snippets = requiredStringList(json, u"snippets");
  const auto isSigned = requiredBool(json, u"isSigned");
  if (!filePath || !fileName || !relativePath || !matchCount || !snippets || !isSigned) {
    return std::nullopt;
  }
  // The values are matched to the struct by position, so they must follow its declaration order;
  // swapping two of the three path strings would still compile.
  return UDFCaseSearchHit{std::move(*filePath), std::move(*fileName), std::move(*relativePath),
                          *matchCount,          std::move(*snippets), *isSigned};
}
