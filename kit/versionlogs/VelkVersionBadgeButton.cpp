// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/versionlogs/VelkVersionBadgeButton.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/feedback/VelkFeedbackButton.h"
#include "kit/foundation/VelkAppLogger.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkVersionBadge.h"
#include "kit/ui/sheets/VelkSheetHost.h"
#include "kit/versionlogs/VelkVersionAndLogsView.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QSize>

namespace {

// The badge made clickable: the whole capsule is the hit area, never focused by Tab.
class BadgeHitArea final : public QAbstractButton {
public:
  // Takes the badge over as a child and lets mouse events pass through it, so that a press
  // anywhere on the capsule reaches this button. The fixed size policy keeps the hit area from
  // growing beyond the badge.
  BadgeHitArea(VelkVersionBadge *badge, QWidget *parent) : QAbstractButton(parent) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    badge->setParent(this);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(badge);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
  // QAbstractButton leaves paintEvent pure virtual, so an override is required; it is empty
  // because the child badge draws itself.
  void paintEvent(QPaintEvent *) override {}
};

}

// Wires the badge, the sheet state and the sheet host together; the state alone decides whether
// the sheet is open. The logger fallback reads the member m_appName, as the parameter has been
// moved from by then, and so relies on m_appName being declared before m_logger.
VelkVersionBadgeButton::VelkVersionBadgeButton(QString appName, VelkAppVersion version, std::shared_ptr<VelkAppLogger> logger,
                                               VelkProductPalette palette, VelkLanguage language, bool showBuild,
                                               bool showFeedbackButton, QWidget *parent)
    : QWidget(parent), m_appName(std::move(appName)), m_version(std::move(version)),
      m_logger(logger ? std::move(logger) : VelkAppLogger::shared(m_appName)), m_palette(palette), m_language(language),
      m_sheets(new VelkSheetHost(this)) {
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(VelkGlassTokens::Spacing::compact);
  m_badge = new BadgeHitArea(new VelkVersionBadge(m_version, showBuild), this);
  m_badge->setToolTip(tooltipText(m_version, language));
  m_badge->setAccessibleName(m_badge->toolTip());
  layout->addWidget(m_badge, 0, Qt::AlignVCenter);
  // Without this the pointer stays null, and feedbackButton() returns null.
  if (showFeedbackButton) {
    m_feedback = new VelkFeedbackButton(m_appName, m_version, VelkFeedbackKind::feature, language,
                                        VelkFeedbackButtonStyle::compactIcon, std::nullopt, this);
    layout->addWidget(m_feedback, 0, Qt::AlignVCenter);
  }
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(m_badge, &QAbstractButton::clicked, &m_sheetState, [this] { m_sheetState.setPresented(true); });
  connect(&m_sheetState, &VelkVersionSheetState::isPresentedChanged, this, &VelkVersionBadgeButton::presentationChanged);
  // Brings the state back in line when the user closes the sheet. Otherwise it would stay true,
  // the next click would change nothing, and the sheet would not open again.
  connect(m_sheets, &VelkSheetHost::closedByUser, &m_sheetState, [this] { m_sheetState.setPresented(false); });
}

QString VelkVersionBadgeButton::tooltipText(const VelkAppVersion &version, VelkLanguage language) {
  const QString detailed = version.detailedDisplay();
  return velkText(QStringLiteral("Version ") + detailed + QStringLiteral(" — Click to view Release History & Logs"),
                  QStringLiteral("Sürüm ") + detailed + QStringLiteral(" — Sürüm Geçmişi ve Logları görmek için tıklayın"),
                  language);
}

// Makes the sheet host follow the state, whether the change came from a click, the view's close
// callback or the host itself.
void VelkVersionBadgeButton::presentationChanged() {
  if (!m_sheetState.isPresented()) {
    m_sheets->dismiss();
    return;
  }
  if (m_sheets->isPresenting()) {
    return;
  }
  // A fresh view per presentation: filter "All", lists loaded on showing, "Copy".
  m_sheets->present(
      [this](QDialog *sheet) {
        // The empty list means there are no fallback releases, so an empty release log shows the
        // placeholder. The close callback only changes the state, and the dismissal follows from
        // its signal.
        auto *view = new VelkVersionAndLogsView(
            m_appName, m_version, m_logger, m_palette, m_language, {}, [this] { m_sheetState.setPresented(false); }, sheet);
        sheet->setWindowTitle(view->title());
        return view;
      },
      {}, QSize(sheetMinimumWidth, sheetMinimumHeight));
}
