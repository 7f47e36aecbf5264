// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/feedback/VelkFeedbackButton.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/feedback/VelkFeedbackCapsule.h"
#include "kit/feedback/VelkFeedbackService.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QHBoxLayout>

// Wraps one clickable child, either the icon capsule or the labelled pill, and turns its click
// into opening the feedback page for the stored app, version, kind and language. Both looks are
// held as a QAbstractButton, so tooltip, layout and click connection are set up once for either. A
// click runs activate(), which uses the service's browser call unless a page opener has been set.
VelkFeedbackButton::VelkFeedbackButton(QString appName, VelkAppVersion version, VelkFeedbackKind kind, VelkLanguage language,
                                       VelkFeedbackButtonStyle style, std::optional<QString> baseURL, QWidget *parent)
    : QWidget(parent), m_appName(std::move(appName)), m_version(std::move(version)), m_kind(kind), m_language(language),
      m_style(style), m_baseURL(std::move(baseURL)) {
  if (style == VelkFeedbackButtonStyle::compactIcon) {
    m_button = new VelkFeedbackCapsule(this);
    // The capsule paints a symbol and has no text, so without this name assistive technology would
    // have only the tooltip to go by.
    m_button->setAccessibleName(tooltipText(language));
  } else {
    auto *pill = new VelkGlassLabelButton(QStringLiteral("bubble.left.and.exclamationmark.bubble.right"), pillTitle(language),
                                          this);
    pill->setTitleFont(VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::caption, QFont::Medium));
    m_button = pill;
  }
  m_button->setToolTip(tooltipText(language));
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_button);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(m_button, &QAbstractButton::clicked, this, &VelkFeedbackButton::activate);
}

QString VelkFeedbackButton::tooltipText(VelkLanguage language) {
  return velkText(QStringLiteral("Listening to you — Report a bug or share an idea"),
                  QStringLiteral("Sizi dinliyoruz — Hata bildir veya fikir paylaş"), language);
}

QString VelkFeedbackButton::pillTitle(VelkLanguage language) {
  return velkText(QStringLiteral("Send Feedback & Ideas"), QStringLiteral("Geri Bildirim & Fikir Gönder"), language);
}

void VelkFeedbackButton::activate() const {
  // Looked up at click time, so an opener set after construction takes effect from the next click.
  if (!m_pageOpener) {
    VelkFeedbackService::openInBrowser(m_appName, m_version, m_kind, m_language, m_baseURL);
    return;
  }
  // An address the service refuses gives no page; the opener is then not called and the click has
  // no effect.
  if (const std::optional<QUrl> page = VelkFeedbackService::webFeedbackURL(m_appName, m_version, m_kind, m_language, m_baseURL)) {
    m_pageOpener(*page);
  }
}
