// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkToastBanner.h"

#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr int symbolSize = 16;
constexpr int dismissSymbolSize = 12;
constexpr int shadowRadius = 12;
constexpr int shadowOffsetY = 4;
// Characters in a line of a long message: a comfortable measure to read, and narrower than the
// smallest window the toasts show in.
constexpr int readingMeasure = 72;
}

VelkToastBanner::VelkToastBanner(const QString &message, bool isError, QWidget *parent)
    : QWidget(parent), m_isError(isError), m_symbol(new QLabel(this)), m_message(new QLabel(message, this)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  m_symbol->setPixmap(VelkSymbols::tinted(symbolName(), symbolColor(), symbolSize, devicePixelRatioF()));
  m_message->setTextFormat(Qt::PlainText);
  m_message->setFont(VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::callout, QFont::Medium));
  QPalette textPalette = m_message->palette();
  textPalette.setColor(QPalette::WindowText, VelkGlassTokens::textBright());
  m_message->setPalette(textPalette);
  const QFontMetrics metrics(m_message->font());
  const int measure = metrics.averageCharWidth() * readingMeasure;
  const bool tooLong = metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), 0, message).width() > measure;
  m_multiLine = tooLong || message.contains(QLatin1Char('\n'));
  if (tooLong) {
    m_message->setWordWrap(true);
    m_message->setFixedWidth(measure);
  }

  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(VelkGlassTokens::Spacing::xxLarge, VelkGlassTokens::Spacing::medium, VelkGlassTokens::Spacing::xxLarge,
                          VelkGlassTokens::Spacing::medium);
  row->setSpacing(VelkGlassTokens::Spacing::small);
  // Beside the first line of several, the symbol says what the first line says.
  const Qt::Alignment beside = m_multiLine ? Qt::AlignTop : Qt::AlignVCenter;
  row->addWidget(m_symbol, 0, beside);
  row->addWidget(m_message, 1, beside);

  auto *shadow = new QGraphicsDropShadowEffect(this);
  shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.35f));
  shadow->setBlurRadius(2 * shadowRadius);
  shadow->setOffset(0, shadowOffsetY);
  setGraphicsEffect(shadow);
}

QString VelkToastBanner::message() const { return m_message->text(); }

void VelkToastBanner::addDismissButton(const QString &accessibleName) {
  if (m_dismiss != nullptr) {
    return;
  }
  m_dismiss = new QToolButton(this);
  m_dismiss->setAutoRaise(true);
  m_dismiss->setFocusPolicy(Qt::NoFocus);
  m_dismiss->setCursor(Qt::PointingHandCursor);
  m_dismiss->setIcon(
      VelkSymbols::tinted(QStringLiteral("xmark"), VelkGlassTokens::textSecondary(), dismissSymbolSize, devicePixelRatioF()));
  m_dismiss->setIconSize(QSize(dismissSymbolSize, dismissSymbolSize));
  m_dismiss->setAccessibleName(accessibleName);
  m_dismiss->setToolTip(accessibleName);
  m_dismiss->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
  connect(m_dismiss, &QToolButton::clicked, this, &VelkToastBanner::dismissRequested);
  auto *row = static_cast<QHBoxLayout *>(layout());
  row->addWidget(m_dismiss, 0, m_multiLine ? Qt::AlignTop : Qt::AlignVCenter);
  adjustSize();
}

QString VelkToastBanner::symbolName() const {
  return m_isError ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("checkmark.circle.fill");
}

// An error shows the warning colour, not the danger one.
QColor VelkToastBanner::symbolColor() const { return m_isError ? VelkGlassTokens::warning() : VelkGlassTokens::success(); }

void VelkToastBanner::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QRectF bounds = rect();
  const qreal radius = m_multiLine ? VelkGlassTokens::Radius::sheet : bounds.height() / 2;
  VelkGlassShapes::fillAndOutline(painter, bounds, radius, VelkGlassTokens::surfaceOpaque(), VelkGlassTokens::borderSubtle());
}
