// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/feedback/VelkFeedbackKind.h"
#include "kit/foundation/VelkAppVersion.h"

#include <QWidget>

#include <optional>

class QAbstractButton;

enum class VelkFeedbackButtonStyle { compactIcon, labeledPill };

// Invites the user to report a bug or share an idea: a click opens the site's feedback page
// for the application in the browser. Holds no state and sends nothing itself.
class VelkFeedbackButton final : public QWidget {
  Q_OBJECT

public:
  VelkFeedbackButton(QString appName, VelkAppVersion version, VelkFeedbackKind kind, VelkLanguage language,
                     VelkFeedbackButtonStyle style, std::optional<QString> baseURL, QWidget *parent = nullptr);

  VelkFeedbackButtonStyle style() const { return m_style; }
  QAbstractButton *button() const { return m_button; }
  // The tooltip of both looks.
  static QString tooltipText(VelkLanguage language);
  static QString pillTitle(VelkLanguage language);

  // Opens the feedback page, as a click does.
  void activate() const;

private:
  QString m_appName;
  VelkAppVersion m_version;
  VelkFeedbackKind m_kind;
  VelkLanguage m_language;
  VelkFeedbackButtonStyle m_style;
  std::optional<QString> m_baseURL;
  QAbstractButton *m_button;
};
