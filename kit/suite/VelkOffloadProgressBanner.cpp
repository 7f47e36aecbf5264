// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkOffloadProgressBanner.h"

#include "kit/suite/VelkOffloadBannerParts.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace VelkOffloadBannerParts;

namespace {

// Builds the offload banner's widget tree once, in the constructor, and paints the rounded panel
// behind it. The constructor first turns its inputs into m_model; sizes, texts, the accent and the
// choice of button are then read from that model, so it must exist before buildHeader runs. The
// child widgets receive what they show when they are created and nothing here updates them
// afterwards, so new progress needs a new banner. The two callbacks live on only inside the click
// handlers.
QFont monospaced(qreal points, QFont::Weight weight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Converts from 96 to 72 units per inch, so a design size of 10.5 becomes 7.875 font points.
  font.setPointSizeF(points * 72.0 / 96.0);
  font.setWeight(weight);
  return font;
}

} // namespace

// The model learns only whether each callback is set, while buildHeader gets the callbacks
// themselves. Both come from the same arguments, so the button the model picks has an action
// behind it.
VelkOffloadProgressBanner::VelkOffloadProgressBanner(VelkMemoryOffloadLiveProgress progress, VelkLanguage language, bool compact,
                                                     std::function<void()> onCancel, std::function<void()> onDismiss,
                                                     QWidget *parent)
    : QWidget(parent),
      m_model(std::move(progress), language, compact, static_cast<bool>(onCancel), static_cast<bool>(onDismiss)) {
  const auto &m = m_model.metrics();
  auto *column = new QVBoxLayout(this);
  column->setSpacing(static_cast<int>(m.spacing));
  column->setContentsMargins(static_cast<int>(m.horizontalPadding), static_cast<int>(m.verticalPadding),
                             static_cast<int>(m.horizontalPadding), static_cast<int>(m.verticalPadding));
  column->addWidget(buildHeader(onCancel, onDismiss));
  column->addWidget(new ProgressBar(m_model, this));
  const QString detail = m_model.detailText();
  // Without detail text no widget is added, so the column shows neither a blank line nor an extra
  // gap.
  if (!detail.isEmpty()) {
    auto *line = new TextLine(detail, monospaced(m.detailFontSize, QFont::Normal), VelkGlassTokens::textSecondary(),
                              m.detailLines, this);
    line->setObjectName(QStringLiteral("detail"));
    column->addWidget(line);
  }
  if (!compact) {
    auto *grid = new StepGrid(m_model, this);
    grid->setObjectName(QStringLiteral("steps"));
    column->addWidget(grid);
  }
}

QWidget *VelkOffloadProgressBanner::buildHeader(const std::function<void()> &onCancel, const std::function<void()> &onDismiss) {
  const auto &m = m_model.metrics();
  const QColor accent = m_model.accentColor();
  auto *header = new QWidget(this);
  auto *row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(VelkGlassTokens::Spacing::small);

  // The two mark classes are unrelated, so one branch is cast to QWidget to give the conditional a
  // common type. The spinner is 2 points larger than the seal, 16 against 14 in the full form.
  QWidget *mark = m_model.progress().isRunning
                      ? static_cast<QWidget *>(new BusyIndicator(m.markSize + 2, header))
                      : new SymbolMark(QStringLiteral("checkmark.seal.fill"), VelkGlassTokens::success(), m.markSize, header);
  mark->setObjectName(QStringLiteral("activity"));
  row->addWidget(mark, 0, Qt::AlignVCenter);

  auto *badge = new StepBadge(m_model.badgeText(), monospaced(m.badgeFontSize, QFont::Bold), accent, header);
  badge->setObjectName(QStringLiteral("badge"));
  row->addWidget(badge, 0, Qt::AlignVCenter);

  auto *title = new TextLine(m_model.titleText(), VelkGlassShapes::designFont(m.titleFontSize, QFont::DemiBold),
                             VelkGlassTokens::textPrimary(), 1, header);
  title->setObjectName(QStringLiteral("title"));
  // Enough of the title stays readable at the banner's narrowest.
  title->setMinimumWidth(static_cast<int>(m.titleFontSize * 6));
  // Stretch 1 against 0 for the other widgets gives the title the spare width and pushes the
  // figures and button to the far end.
  row->addWidget(title, 1, Qt::AlignVCenter);
  row->addSpacing(VelkGlassTokens::Spacing::xxSmall);

  if (m_model.showsByteFigures()) {
    auto *bytes = new TextLine(m_model.byteFiguresText(), monospaced(m.bytesFontSize, QFont::DemiBold),
                               VelkGlassTokens::textSecondary(), 1, header);
    bytes->setObjectName(QStringLiteral("bytes"));
    // Fixed holds the width at the size hint, so in a narrow header the title is shortened before
    // the figures are.
    bytes->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(bytes, 0, Qt::AlignVCenter);
  }

  auto *percent = new TextLine(m_model.percentText(), monospaced(m.percentFontSize, QFont::Bold), accent, 1, header);
  percent->setObjectName(QStringLiteral("percent"));
  percent->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  row->addWidget(percent, 0, Qt::AlignVCenter);

  switch (m_model.button()) {
  case VelkOffloadProgressBannerModel::Button::cancel: {
    auto *cancel = new VelkGlassButton(m_model.cancelText(), VelkGlassButtonStyle{false}, header);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cancel->setFont(VelkGlassShapes::designFont(m.buttonFontSize, QFont::DemiBold));
    // Captures a copy, because onCancel refers to a constructor parameter that is gone by the time
    // of a click. The model picks this button only when the callback is set, so the call never
    // meets an empty function.
    connect(cancel, &QAbstractButton::clicked, this, [onCancel] { onCancel(); });
    row->addWidget(cancel, 0, Qt::AlignVCenter);
    break;
  }
  case VelkOffloadProgressBannerModel::Button::dismiss: {
    auto *dismiss = new DismissButton(header);
    dismiss->setObjectName(QStringLiteral("dismiss"));
    // Copied for the same reason as the cancel action, and likewise known to be set here.
    connect(dismiss, &QAbstractButton::clicked, this, [onDismiss] { onDismiss(); });
    row->addWidget(dismiss, 0, Qt::AlignVCenter);
    break;
  }
  case VelkOffloadProgressBannerModel::Button::none:
    break;
  }
  return header;
}

void VelkOffloadProgressBanner::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Panel and outline share the accent and differ only in opacity, so both change with pressure
  // and completion.
  QColor fill = m_model.accentColor();
  fill.setAlphaF(0.12F);
  QColor outline = m_model.accentColor();
  outline.setAlphaF(0.4F);
  VelkGlassShapes::fillAndOutline(painter, QRectF(rect()), m_model.metrics().cornerRadius, fill, outline);
}
