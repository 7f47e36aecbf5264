// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFPageLoadingIndicator.h"

#include "app/shell/UDFRunningBar.h"

#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Stacks a centred message over a fixed-size running bar and paints the rounded ground behind them
// itself. The bar starts and stops with its own show and hide events, so showing or hiding this
// widget is enough to drive it. Placing the widget is left to its owner.
constexpr int kBarWidth = 220;
constexpr int kBarHeight = 4;
constexpr int kCornerRadius = 14;

}

UDFPageLoadingIndicator::UDFPageLoadingIndicator(QWidget *parent)
    : QWidget(parent), m_message(new QLabel(this)),
      m_bar(new UDFRunningBar(VelkGlassTokens::surface3(), VelkGlassTokens::accentCyan(), this)) {
  setAttribute(Qt::WA_TranslucentBackground);
  // Messages can carry document titles, so markup in a title has to appear as typed: "<b>" stays
  // three characters.
  m_message->setTextFormat(Qt::PlainText);
  m_message->setAlignment(Qt::AlignCenter);
  m_message->setFont(VelkGlassShapes::designFont(13, QFont::Medium));
  QPalette textPalette = m_message->palette();
  textPalette.setColor(QPalette::WindowText, VelkGlassTokens::textPrimary());
  m_message->setPalette(textPalette);
  // The bar runs until the page is there.
  m_bar->setFixedSize(kBarWidth, kBarHeight);

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(24, 18, 24, 20);
  column->setSpacing(12);
  column->addWidget(m_message, 0, Qt::AlignHCenter);
  column->addWidget(m_bar, 0, Qt::AlignHCenter);
}

void UDFPageLoadingIndicator::setMessage(const QString &message) {
  m_message->setText(message);
  // The size follows the text, so whoever centres this widget has to do it after setting the
  // message, from the new width.
  adjustSize();
}

QString UDFPageLoadingIndicator::message() const { return m_message->text(); }

void UDFPageLoadingIndicator::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  VelkGlassShapes::fillAndOutline(painter, rect(), kCornerRadius, QColor::fromRgbF(0, 0, 0, 0.84f),
                                  VelkGlassTokens::borderSubtle());
}
