// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFSigningIdentityRow.h"

#include "app/sheets/UDFSheetParts.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

// Paints one selectable identity as a button: a symbol, the name over a detail line, and a check
// mark when selected. A click only sends the button's signal; the selection is set from outside
// through setSelected, which repaints the row. The colours, the fill and the room left for text
// all follow from that flag and the identity's kind.
constexpr int kSymbolSide = 18;
constexpr int kCheckSide = 16;
constexpr int kRowHeight = 46;
constexpr qreal kSelectedTintOpacity = 0.22;
}

// The row paints its text itself, so the name and the details are also given to assistive tools
// here. The identity is not changed later; another identity needs another row.
UDFSigningIdentityRow::UDFSigningIdentityRow(UDFSigningIdentitySummary identity, QColor accent, QWidget *parent)
    : QAbstractButton(parent), m_identity(std::move(identity)), m_accent(std::move(accent)) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(m_identity.commonName);
  setAccessibleDescription(detailLine());
  // Takes the width it is given but keeps the height from sizeHint.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Repaints only on a real change, so the owner can call it on every row each time the selection
// moves.
void UDFSigningIdentityRow::setSelected(bool selected) {
  if (selected != m_selected) {
    m_selected = selected;
    update();
  }
}

// Puts the kind of store before the issuer; without an issuer only the first part is left.
QString UDFSigningIdentityRow::detailLine() const {
  const QString place = m_identity.isSmartCardToken ? QStringLiteral("USB Token · ") : QStringLiteral("PKCS#11 · ");
  return place + m_identity.issuer.value_or(QString());
}

QSize UDFSigningIdentityRow::sizeHint() const { return {240, kRowHeight}; }

void UDFSigningIdentityRow::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a point in on each side, so the focus outline, which is centred on the path, is not cut
  // in half at the edge. A row of 240 by 46 gives an area of 239 by 45.
  const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(area, VelkGlassTokens::Radius::control, VelkGlassTokens::Radius::control);
  QColor fill = m_selected ? m_accent : VelkGlassTokens::surface1();
  if (m_selected) {
    fill.setAlphaF(kSelectedTintOpacity);
  }
  painter.fillPath(shape, fill);
  if (hasFocus()) {
    painter.setPen(QPen(m_accent, 1.5));
    painter.drawPath(shape);
  }

  const qreal dpr = devicePixelRatioF();
  const QString symbol = m_identity.isSmartCardToken ? QStringLiteral("simcard.fill") : QStringLiteral("person.badge.key.fill");
  const QColor symbolColor = m_selected ? m_accent : VelkGlassTokens::textSecondary();
  int x = Spacing::medium;
  // Centred by height: in a row 46 high the symbol starts at 14 and the check mark at 15.
  painter.drawPixmap(QPoint(x, (height() - kSymbolSide) / 2), VelkSymbols::tinted(symbol, symbolColor, kSymbolSide, dpr));
  x += kSymbolSide + Spacing::medium;

  // Works inwards from the right edge. The check mark takes its side and one more gap, so a
  // selected row elides long text earlier.
  int right = width() - Spacing::medium;
  if (m_selected) {
    right -= kCheckSide;
    painter.drawPixmap(QPoint(right, (height() - kCheckSide) / 2),
                       VelkSymbols::tinted(QStringLiteral("checkmark.circle.fill"), VelkGlassTokens::success(), kCheckSide, dpr));
    right -= Spacing::medium;
  }
  // Held at 0 when the row is narrower than its symbols and gaps, so no negative width reaches the
  // elision and the text rectangles.
  const int textWidth = std::max(0, right - x);
  const QFont nameFont = UDFSheetParts::systemFont(TypeSize::control, QFont::DemiBold);
  const QFont detailFont = UDFSheetParts::systemFont(TypeSize::small);
  const QFontMetrics nameMetrics(nameFont);
  const QFontMetrics detailMetrics(detailFont);
  // Centres the two lines as one block, using the real font heights.
  const int top = (height() - nameMetrics.height() - detailMetrics.height()) / 2;
  painter.setFont(nameFont);
  painter.setPen(VelkGlassTokens::textPrimary());
  painter.drawText(QRect(x, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   nameMetrics.elidedText(m_identity.commonName, Qt::ElideRight, textWidth));
  painter.setFont(detailFont);
  painter.setPen(VelkGlassTokens::textSecondary());
  painter.drawText(QRect(x, top + nameMetrics.height(), textWidth, detailMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   detailMetrics.elidedText(detailLine(), Qt::ElideRight, textWidth));
}
