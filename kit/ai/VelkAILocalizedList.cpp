// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAILocalizedList.h"

#include "kit/ai/VelkAIJsonReader.h"
#include "kit/ai/VelkAIJsonWriter.h"

// Picks the list for a language and converts the pair to and from JSON; the fallback works on the
// whole list, not entry by entry, so a shorter translation is returned as it is.
QStringList VelkAILocalizedList::resolved(VelkLanguage language) const {
  if (language == VelkLanguage::tr) {
    return tr.isEmpty() ? en : tr;
  }
  return en.isEmpty() ? tr : en;
}

QJsonObject VelkAILocalizedList::toJson() const {
  return QJsonObject{{QStringLiteral("tr"), VelkAIJsonWriter::texts(tr)}, {QStringLiteral("en"), VelkAIJsonWriter::texts(en)}};
}

std::optional<VelkAILocalizedList> VelkAILocalizedList::fromJson(const QJsonObject &object, const QString &path,
                                                                 std::optional<VelkAIDecodeError> *error) {
  VelkAIJsonReader reader(object, path, error);
  // Braces evaluate from left to right, so when both lists are faulty, "tr" is reported.
  VelkAILocalizedList list{reader.textList("tr"), reader.textList("en")};
  return reader.ok() ? std::optional(list) : std::nullopt;
}
