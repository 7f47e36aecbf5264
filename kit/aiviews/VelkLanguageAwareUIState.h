// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QObject>
#include <QString>

#include <optional>

// The base of the AI and credits views' state objects: it counts the interface language's
// changes so the view over it redraws, and resolves the view's display language (its own
// override, else the current interface language, read afresh on every call).
class VelkLanguageAwareUIState : public QObject {
  Q_OBJECT
public:
  explicit VelkLanguageAwareUIState(std::optional<VelkLanguage> languageOverride = std::nullopt, QObject *parent = nullptr);

  int languageRevision() const { return m_languageRevision; }
  const std::optional<VelkLanguage> &languageOverride() const { return m_languageOverride; }
  VelkLanguage language() const;
  // `velkText` of the pair in the display language.
  QString t(const QString &en, const QString &tr) const;

Q_SIGNALS:
  void languageRevisionChanged();

private:
  int m_languageRevision = 0;
  std::optional<VelkLanguage> m_languageOverride;
};
