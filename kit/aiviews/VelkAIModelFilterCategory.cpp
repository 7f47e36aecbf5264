// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkAIModelFilterCategory.h"

#include "kit/Localization/VelkLocalizationStore.h"

namespace VelkAIModelFilterCategories {

// Ties each model filter to a stable key and to a title in the user's language. allCases() sets
// the order and is also what fromRawValue() searches, comparing each case's rawValue() with the
// given text. A new category therefore needs an entry in the list and in both switches.
const std::array<VelkAIModelFilterCategory, 7> &allCases() {
  using C = VelkAIModelFilterCategory;
  // The size is fixed at 7, here and in the header. An eighth entry would not compile, while a
  // missing one would be filled with the enum's zero value, a second "all".
  static const std::array<C, 7> cases{C::all, C::quorvane, C::cloud, C::local, C::installed, C::reasoning, C::vision};
  return cases;
}

QString rawValue(VelkAIModelFilterCategory category) {
  using C = VelkAIModelFilterCategory;
  switch (category) {
  case C::all:
    return QStringLiteral("all");
  case C::quorvane:
    return QStringLiteral("quorvane");
  case C::cloud:
    return QStringLiteral("cloud");
  case C::local:
    return QStringLiteral("local");
  case C::installed:
    return QStringLiteral("installed");
  case C::reasoning:
    return QStringLiteral("reasoning");
  case C::vision:
    return QStringLiteral("vision");
  }
  // Reached only by a value outside the enum, as every enumerator returns above.
  return {};
}

// An unknown key gives nullopt, which leaves the choice of a fallback to the caller.
std::optional<VelkAIModelFilterCategory> fromRawValue(const QString &raw) {
  for (VelkAIModelFilterCategory category : allCases()) {
    if (rawValue(category) == raw) {
      return category;
    }
  }
  return std::nullopt;
}

QString title(VelkAIModelFilterCategory category, VelkLanguage language) {
  using C = VelkAIModelFilterCategory;
  switch (category) {
  case C::all:
    return velkText(QStringLiteral("All"), QStringLiteral("Tümü"), language);
  case C::quorvane:
    return QStringLiteral("Quorvane");
  case C::cloud:
    return velkText(QStringLiteral("Cloud"), QStringLiteral("Bulut"), language);
  case C::local:
    return velkText(QStringLiteral("Local"), QStringLiteral("Yerel"), language);
  case C::installed:
    return velkText(QStringLiteral("Installed"), QStringLiteral("Yüklü"), language);
  case C::reasoning:
    return velkText(QStringLiteral("Reasoning"), QStringLiteral("Akıl Yürütme"), language);
  case C::vision:
    return velkText(QStringLiteral("Vision"), QStringLiteral("Görsel"), language);
  }
  return {};
}

} // namespace VelkAIModelFilterCategories
