// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QString>

#include <array>
#include <optional>

// What a piece of feedback is about. The wire value is what the feedback site receives.
class VelkFeedbackKind {
public:
  enum Case : quint8 { bug, feature, newApp, general };

  constexpr VelkFeedbackKind(Case value) : m_case(value) {} // NOLINT: a case converts to its kind
  constexpr Case value() const { return m_case; }
  bool operator==(const VelkFeedbackKind &) const = default;

  // "bug", "feature", "new_app", "general".
  QString rawValue() const;
  QString id() const { return rawValue(); }
  // The design symbol of the kind (see VelkSymbols for its icon).
  QString symbolName() const;
  QString title(VelkLanguage language) const;

  static std::optional<VelkFeedbackKind> fromRawValue(QStringView raw);
  static const std::array<VelkFeedbackKind, 4> &allCases();

private:
  Case m_case;
};
