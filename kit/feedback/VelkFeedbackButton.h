// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/feedback/VelkFeedbackKind.h"
#include "kit/foundation/VelkAppVersion.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

enum class VelkFeedbackButtonStyle { compactIcon, labeledPill };

// Invites the user to report a bug or share an idea: a click opens the site's feedback page
// for the application in the browser. Holds no state and sends nothing itself.
//
// The page goes to the desktop's browser through the feedback service, which cannot tell
// whether a browser answered; an embedder that can say so to the user (a toast when nothing
// answered) hands its own opener over.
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

  using PageOpener = std::function<void(const QUrl &page)>;
  // What opens the page from now on.
  void setPageOpener(PageOpener opener) { m_pageOpener = std::move(opener); }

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
  PageOpener m_pageOpener;
};
