// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QObject>
#include <QString>

// The interface's language and its visible texts in it: all that a view or a service which only
// shows words needs of the studio, so that it is handed this rather than the view model. The
// view model owns it and alone changes the language. Lives on the GUI thread.
class UDFStudioTexts final : public QObject {
  Q_OBJECT
public:
  explicit UDFStudioTexts(VelkLanguage language, QObject *parent = nullptr) : QObject(parent), m_language(language) {}

  VelkLanguage language() const { return m_language; }
  // Visible text in the current language.
  QString t(const QString &en, const QString &tr) const;
  // A failure's description as the interface shows it: the system's own error wordings in it
  // are put in the interface's language.
  QString failureText(const QString &description) const;

  // Every change, even to the language already in effect, is told: what retranslates on it
  // rebuilds its texts.
  void setLanguage(VelkLanguage language);

Q_SIGNALS:
  void languageChanged();

private:
  VelkLanguage m_language;
};
