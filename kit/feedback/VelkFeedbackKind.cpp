// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/feedback/VelkFeedbackKind.h"

#include "kit/Localization/VelkLocalizationStore.h"

// Maps each kind of feedback to its wire value, symbol name and title, and a wire value back to
// its kind. The three lookups switch over the stored case, while fromRawValue() searches
// allCases() by rawValue(), so the wire strings are written once. A new case needs a branch in
// each switch and an entry in that array.
QString VelkFeedbackKind::rawValue() const {
  switch (m_case) {
  case bug:
    return QStringLiteral("bug");
  case feature:
    return QStringLiteral("feature");
  case newApp:
    return QStringLiteral("new_app");
  case general:
    return QStringLiteral("general");
  }
  return {};
}

QString VelkFeedbackKind::symbolName() const {
  switch (m_case) {
  case bug:
    return QStringLiteral("ladybug.fill");
  case feature:
    return QStringLiteral("sparkles");
  case newApp:
    return QStringLiteral("lightbulb.fill");
  case general:
    return QStringLiteral("bubble.left.and.bubble.right.fill");
  }
  return {};
}

QString VelkFeedbackKind::title(VelkLanguage language) const {
  switch (m_case) {
  case bug:
    return velkText(QStringLiteral("Bug Report"), QStringLiteral("Hata Bildirimi"), language);
  case feature:
    return velkText(QStringLiteral("Feature & Improvement"), QStringLiteral("Özellik & İyileştirme"), language);
  case newApp:
    return velkText(QStringLiteral("New App Idea"), QStringLiteral("Yeni Program Fikri"), language);
  case general:
    return velkText(QStringLiteral("General Feedback"), QStringLiteral("Genel Görüş"), language);
  }
  return {};
}

// The match is exact and case-sensitive: "new_app" gives newApp, "New_App" gives none.
std::optional<VelkFeedbackKind> VelkFeedbackKind::fromRawValue(QStringView raw) {
  for (VelkFeedbackKind kind : allCases()) {
    if (kind.rawValue() == raw) {
      return kind;
    }
  }
  return std::nullopt;
}

// The feedback sheet lays out its tiles in this order and matches them by index.
const std::array<VelkFeedbackKind, 4> &VelkFeedbackKind::allCases() {
  static const std::array<VelkFeedbackKind, 4> cases{bug, feature, newApp, general};
  return cases;
}
