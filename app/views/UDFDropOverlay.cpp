// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFDropOverlay.h"

#include "app/studio/UDFStudioTexts.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

// Paints a dark veil over its whole area and a centred card with a dashed border, a symbol and one
// line of text. Nothing is laid out or cached: each paint asks for the message, measures it and
// sizes the card around it, so a language change needs no more than a repaint.
constexpr qreal kVeilOpacity = 0.55;
constexpr qreal kCardOpacity = 0.95;
constexpr qreal kCardRadius = 18;
constexpr qreal kDashOn = 8;
constexpr qreal kDashOff = 6;
constexpr qreal kBorderWidth = 2;
// The card's fill: a deep blue of the palette's family.
const QColor kCardFill(24, 35, 86);

}

UDFDropOverlay::UDFDropOverlay(const UDFStudioTexts &texts, const QColor &accent, QWidget *parent)
    : QWidget(parent), m_texts(texts), m_accent(accent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(&texts, &UDFStudioTexts::languageChanged, this, qOverload<>(&QWidget::update));
}

QString UDFDropOverlay::message() const {
  return m_texts.t(QStringLiteral("Drop .udf, .docx, .rtf or .txt to open"),
                   QStringLiteral("Açmak için .udf, .docx, .rtf veya .txt dosyasını bırakın"));
}

void UDFDropOverlay::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  // An opacity of 0.55 gives 140.25, rounded to an alpha of 140.
  painter.fillRect(rect(), QColor(0, 0, 0, static_cast<int>(std::lround(255 * kVeilOpacity))));

  const QFont font = VelkGlassShapes::designFont(TypeSize::title2, QFont::DemiBold);
  const QFontMetricsF metrics(font);
  const QString text = message();
  const qreal symbolSide = TypeSize::display;
  // The wider of text and symbol sets the card's width, so the card follows the length of the
  // translated message.
  const qreal contentWidth = std::max(metrics.horizontalAdvance(text), symbolSide);
  const qreal contentHeight = symbolSide + Spacing::large + metrics.height();
  QRectF card(0, 0, contentWidth + 2 * Spacing::spacious, contentHeight + 2 * Spacing::spacious);
  card.moveCenter(QRectF(rect()).center());

  QColor fill = kCardFill;
  fill.setAlphaF(kCardOpacity);
  // A stroke is centred on its path, so the path moves in by half the pen's width to keep the
  // border inside the card. With a width of 2 the inset is 1 and the corner radius falls from 18
  // to 17, which keeps both curves concentric.
  const QRectF edge = card.adjusted(kBorderWidth / 2, kBorderWidth / 2, -kBorderWidth / 2, -kBorderWidth / 2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPath(VelkGlassShapes::roundedRect(card, kCardRadius));
  QPen dashes(m_accent, kBorderWidth);
  // Qt counts dashes in pen widths, not pixels: 8 and 6 pixels at a width of 2 become 4 and 3.
  dashes.setDashPattern({kDashOn / kBorderWidth, kDashOff / kBorderWidth});
  painter.setPen(dashes);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(VelkGlassShapes::roundedRect(edge, kCardRadius - kBorderWidth / 2));

  const QRectF inner = card.adjusted(Spacing::spacious, Spacing::spacious, -Spacing::spacious, -Spacing::spacious);
  // Drawn for the screen's pixel ratio, then fitted from its full pixel area into the logical
  // square, so it stays sharp on dense displays.
  const QPixmap symbol = VelkSymbols::tinted(QStringLiteral("arrow.down.doc.fill"), m_accent, static_cast<int>(symbolSide),
                                             devicePixelRatioF());
  painter.drawPixmap(QRectF(inner.center().x() - symbolSide / 2, inner.top(), symbolSide, symbolSide), symbol,
                     QRectF(symbol.rect()));
  painter.setFont(font);
  painter.setPen(VelkGlassTokens::textBright());
  painter.drawText(QRectF(inner.left(), inner.top() + symbolSide + Spacing::large, inner.width(), metrics.height()),
                   Qt::AlignCenter | Qt::TextSingleLine, text);
}
