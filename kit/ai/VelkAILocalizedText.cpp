// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAILocalizedText.h"

#include "kit/ai/VelkAIJsonReader.h"

// Picks the text for a language and converts the pair to and from JSON; the result is empty only
// when both texts are.
QString VelkAILocalizedText::resolved(VelkLanguage language) const {
  if (language == VelkLanguage::tr) {
    return tr.isEmpty() ? en : tr;
  }
  return en.isEmpty() ? tr : en;
}

QJsonObject VelkAILocalizedText::toJson() const { return QJsonObject{{QStringLiteral("tr"), tr}, {QStringLiteral("en"), en}}; }

std::optional<VelkAILocalizedText> VelkAILocalizedText::fromJson(const QJsonObject &object, const QString &path,
                                                                 std::optional<VelkAIDecodeError> *error) {
  VelkAIJsonReader reader(object, path, error);
  // Both keys must be present, yet either may hold an empty text, which resolved() then replaces
  // with the other.
  VelkAILocalizedText text{reader.text("tr"), reader.text("en")};
  return reader.ok() ? std::optional(text) : std::nullopt;
}
