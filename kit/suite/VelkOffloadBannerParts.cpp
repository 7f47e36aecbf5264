// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkOffloadBannerParts.h"

#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTimer>

#include <cmath>

namespace VelkOffloadBannerParts {

namespace {

// Paints the parts of the offload banner with QPainter: symbols, a spinner, elided text, a badge,
// a progress bar, four step pills and a dismiss button. paintSymbol is the shared routine behind
// SymbolMark, StepGrid and DismissButton. The text line and the step grid change height with their
// width, so each uses one helper, visibleLines or columnsFor, both to measure and to paint;
// changing only one side would make the drawing disagree with the layout.
constexpr qreal stepColumnMinimum = 135;
constexpr qreal stepSpacing = 6;
constexpr qreal stepFontSize = 9.5;

QColor withOpacity(QColor color, qreal opacity) {
  // Scales the alpha already present instead of replacing it: a colour at 0.5 with opacity 0.24
  // ends at 0.12.
  color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
  return color;
}

// A tick, a bolt or a cross drawn over a filled disc in the background colour.
void cutMark(QPainter &painter, const QRectF &r, const QString &mark) {
  painter.save();
  // Clear makes the covered pixels transparent whatever the pen colour, so this must paint on a
  // separate layer; directly on a widget it would also erase what lies behind the disc.
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  QPen pen(Qt::black, std::max<qreal>(1.2, r.width() * 0.13), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  if (mark == QLatin1String("tick")) {
    QPainterPath tick;
    tick.moveTo(r.left() + r.width() * 0.28, r.top() + r.height() * 0.52);
    tick.lineTo(r.left() + r.width() * 0.44, r.top() + r.height() * 0.68);
    tick.lineTo(r.left() + r.width() * 0.72, r.top() + r.height() * 0.36);
    painter.drawPath(tick);
  } else {
    // Any mark other than "tick" ends here. The bolt is a filled outline, so the pen is switched
    // off and a brush set before drawing.
    QPainterPath bolt;
    bolt.moveTo(r.left() + r.width() * 0.56, r.top() + r.height() * 0.18);
    bolt.lineTo(r.left() + r.width() * 0.32, r.top() + r.height() * 0.56);
    bolt.lineTo(r.left() + r.width() * 0.50, r.top() + r.height() * 0.56);
    bolt.lineTo(r.left() + r.width() * 0.44, r.top() + r.height() * 0.82);
    bolt.lineTo(r.left() + r.width() * 0.68, r.top() + r.height() * 0.44);
    bolt.lineTo(r.left() + r.width() * 0.50, r.top() + r.height() * 0.44);
    bolt.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(bolt);
  }
  painter.restore();
}

// A disc with a scalloped edge, the seal behind a finished run's tick.
QPainterPath seal(const QRectF &r) {
  QPainterPath path;
  const QPointF c = r.center();
  const qreal outer = r.width() / 2;
  const qreal inner = outer * 0.84;
  // Must be even: points alternate between the outer and inner radius, giving 12 scallops, and the
  // last step, i = 24, has to land on the outer radius where i = 0 began to close the outline.
  constexpr int points = 24;
  for (int i = 0; i <= points; ++i) {
    const qreal angle = M_PI * 2 * i / points;
    const qreal radius = i % 2 == 0 ? outer : inner;
    const QPointF p(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
    i == 0 ? path.moveTo(p) : path.lineTo(p);
  }
  return path;
}

} // namespace

void paintSymbol(QPainter &painter, const QRectF &rect, const QString &symbol, const QColor &color) {
  // Drawn on a layer of its own so that the marks cut through the disc only.
  QImage layer((rect.size() * painter.device()->devicePixelRatioF()).toSize(), QImage::Format_ARGB32_Premultiplied);
  // The image is sized in device pixels and then told its ratio, so the code below works in
  // logical units and stays sharp: at ratio 2 a 16 by 16 symbol gets 32 by 32 pixels.
  layer.setDevicePixelRatio(painter.device()->devicePixelRatioF());
  layer.fill(Qt::transparent);
  QPainter p(&layer);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(QPointF(0, 0), rect.size());
  // The half-unit inset keeps the smoothed edge from being cut off at the border of the layer.
  const QRectF disc = r.adjusted(0.5, 0.5, -0.5, -0.5);
  if (symbol == QLatin1String("circle")) {
    p.setPen(QPen(color, std::max<qreal>(1.0, r.width() * 0.1)));
    p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
  } else if (symbol == QLatin1String("xmark")) {
    p.setPen(QPen(color, std::max<qreal>(1.4, r.width() * 0.16), Qt::SolidLine, Qt::RoundCap));
    const QRectF x = r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2);
    p.drawLine(x.topLeft(), x.bottomRight());
    p.drawLine(x.topRight(), x.bottomLeft());
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    if (symbol == QLatin1String("checkmark.seal.fill"))
      p.drawPath(seal(disc));
    else
      p.drawEllipse(disc);
    // An unknown symbol name also comes here and shows as a plain disc with a tick.
    cutMark(p, r, symbol == QLatin1String("bolt.circle.fill") ? QStringLiteral("bolt") : QStringLiteral("tick"));
  }
  p.end();
  painter.drawImage(rect.topLeft(), layer);
}

SymbolMark::SymbolMark(QString symbol, QColor color, qreal size, QWidget *parent)
    : QWidget(parent), m_symbol(std::move(symbol)), m_color(std::move(color)), m_size(size) {
  setFixedSize(sizeHint());
}

// Rounded up so that a fractional size is not clipped: 10.5 takes 11 pixels. The constructor calls
// this, so m_size must be set before its body runs.
QSize SymbolMark::sizeHint() const { return {static_cast<int>(std::ceil(m_size)), static_cast<int>(std::ceil(m_size))}; }

void SymbolMark::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  paintSymbol(painter, QRectF(0, 0, m_size, m_size), m_symbol, m_color);
}

BusyIndicator::BusyIndicator(qreal size, QWidget *parent) : QWidget(parent), m_size(size), m_timer(new QTimer(this)) {
  setFixedSize(sizeHint());
  // Eight phases of 80 ms make one turn in 640 ms. The timer is only prepared here; showing the
  // widget starts it.
  m_timer->setInterval(80);
  connect(m_timer, &QTimer::timeout, this, [this] {
    m_phase = (m_phase + 1) % 8;
    update();
  });
}

QSize BusyIndicator::sizeHint() const { return {static_cast<int>(std::ceil(m_size)), static_cast<int>(std::ceil(m_size))}; }

void BusyIndicator::showEvent(QShowEvent *) { m_timer->start(); }

// Stopping here keeps a hidden indicator from waking the event loop.
void BusyIndicator::hideEvent(QHideEvent *) { m_timer->stop(); }

void BusyIndicator::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF c(m_size / 2, m_size / 2);
  const qreal radius = m_size / 2 - 1.2;
  for (int i = 0; i < 8; ++i) {
    // The quarter turn taken off puts spoke 0 at the top; as y grows downwards, the spokes follow
    // clockwise.
    const qreal angle = M_PI * 2 * i / 8 - M_PI / 2;
    // How many steps ago the spoke was the leading one. Adding 8 keeps the remainder from going
    // negative: phase 1 and spoke 6 give 3, hence an opacity of 0.67. The oldest spoke, at 7,
    // still shows at 0.23.
    const int age = (m_phase - i + 8) % 8;
    QPen pen(withOpacity(VelkGlassTokens::textSecondary(), 1.0 - age * 0.11), 1.6, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    const QPointF dir(std::cos(angle), std::sin(angle));
    painter.drawLine(c + dir * radius * 0.45, c + dir * radius);
  }
}

TextLine::TextLine(QString text, QFont font, QColor color, int maxLines, QWidget *parent)
    : QWidget(parent), m_text(std::move(text)), m_font(std::move(font)), m_color(std::move(color)), m_maxLines(maxLines) {
  // Ignored makes the layout disregard the text's natural width, so a long text is elided and does
  // not widen the banner.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  if (m_maxLines > 1) {
    QSizePolicy policy = sizePolicy();
    // Without this flag layouts would not ask heightForWidth, and wrapped lines would get the
    // height of one.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
}

QStringList TextLine::visibleLines(qreal width) const {
  const QFontMetricsF metrics(m_font);
  QStringList lines;
  if (m_maxLines <= 1) {
    lines.append(metrics.elidedText(m_text, Qt::ElideRight, width));
    return lines;
  }
  QTextLayout layout(m_text, m_font);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width has to be set before textStart and textLength are used, as it decides where the
    // line breaks.
    line.setLineWidth(width);
    // The last permitted line takes all the remaining text, not just its wrapped share, so that an
    // ellipsis appears if something is left over. With two lines allowed this happens once one
    // line is collected.
    if (lines.size() == m_maxLines - 1) {
      lines.append(metrics.elidedText(m_text.mid(line.textStart()).simplified(), Qt::ElideRight, width));
      break;
    }
    lines.append(m_text.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines;
}

QSize TextLine::sizeHint() const {
  const QFontMetricsF metrics(m_font);
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text))), static_cast<int>(std::ceil(metrics.height()))};
}

// A minimum width of 0 lets the line shrink until only an ellipsis or nothing fits.
QSize TextLine::minimumSizeHint() const { return {0, static_cast<int>(std::ceil(QFontMetricsF(m_font).height()))}; }

int TextLine::heightForWidth(int width) const {
  // Reserves at least one line of height, even if no line comes back.
  return static_cast<int>(std::ceil(QFontMetricsF(m_font).height() * std::max<qsizetype>(1, visibleLines(width).size())));
}

void TextLine::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setFont(m_font);
  painter.setPen(m_color);
  const QFontMetricsF metrics(m_font);
  // Centres the block vertically: two lines of 15 in a height of 40 start at 5. A block taller
  // than the widget starts at 0, so its first line stays visible.
  qreal y = std::max<qreal>(0, (height() - metrics.height() * (m_maxLines > 1 ? visibleLines(width()).size() : 1)) / 2);
  for (const QString &line : visibleLines(width())) {
    // drawText places the baseline, so the ascent is added to the top of the line.
    painter.drawText(QPointF(0, y + metrics.ascent()), line);
    y += metrics.height();
  }
}

StepBadge::StepBadge(QString text, QFont font, QColor accent, QWidget *parent)
    : QWidget(parent), m_text(std::move(text)), m_font(std::move(font)), m_accent(std::move(accent)) {
  setFixedSize(sizeHint());
}

QSize StepBadge::sizeHint() const {
  const QFontMetricsF metrics(m_font);
  // The additions are padding for both sides together: 6 left and right, 2 above and below, since
  // the text is drawn centred.
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text) + 12)), static_cast<int>(std::ceil(metrics.height() + 4))};
}

void StepBadge::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(VelkGlassShapes::capsule(rect()), withOpacity(m_accent, 0.24));
  painter.setFont(m_font);
  painter.setPen(m_accent);
  painter.drawText(rect(), Qt::AlignCenter, m_text);
}

ProgressBar::ProgressBar(const VelkOffloadProgressBannerModel &model, QWidget *parent) : QWidget(parent), m_model(model) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(static_cast<int>(m_model.metrics().barHeight));
}

QSize ProgressBar::sizeHint() const { return {100, static_cast<int>(m_model.metrics().barHeight)}; }

void ProgressBar::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track(rect());
  painter.fillPath(VelkGlassShapes::capsule(track), withOpacity(VelkGlassTokens::textBright(), 0.1));
  const qreal fill = m_model.fillWidth(track.width());
  if (fill <= 0)
    return;
  // Capped at the track, so a fill wider than the bar cannot spoil the rounded end.
  const QRectF filled(track.left(), track.top(), std::min(fill, track.width()), track.height());
  const QColor accent = m_model.accentColor();
  // Spans the filled part and not the track, so the leading end shows the full accent at any
  // progress.
  QLinearGradient gradient(filled.topLeft(), filled.topRight());
  gradient.setColorAt(0, withOpacity(accent, 0.75));
  gradient.setColorAt(1, accent);
  painter.fillPath(VelkGlassShapes::capsule(filled), gradient);
}

StepGrid::StepGrid(const VelkOffloadProgressBannerModel &model, QWidget *parent) : QWidget(parent), m_steps(model.steps()) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int StepGrid::columnsFor(int width) {
  // n columns need n * 135 + (n - 1) * 6; adding one spacing to the width turns that into a plain
  // division. 276 gives 282 / 141 = 2 columns, 275 still gives 1, and four fit from 558. The clamp
  // keeps one column in a very narrow widget and no more columns than there are steps.
  return std::clamp(static_cast<int>((width + stepSpacing) / (stepColumnMinimum + stepSpacing)), 1, 4);
}

int StepGrid::pillHeight() const {
  // Measured in the heavier weight for every pill, so the height does not change when a step
  // switches between normal and semibold.
  return static_cast<int>(std::ceil(QFontMetricsF(VelkGlassShapes::designFont(stepFontSize, QFont::DemiBold)).height() + 6));
}

// The width is that of four minimum columns, 558; at 600 the steps fit in one row, so the height
// is that of one pill.
QSize StepGrid::sizeHint() const { return {static_cast<int>(4 * stepColumnMinimum + 3 * stepSpacing), heightForWidth(600)}; }

// At 135 there is a single column, so the minimum height holds four pills and three gaps.
QSize StepGrid::minimumSizeHint() const { return {static_cast<int>(stepColumnMinimum), heightForWidth(135)}; }

int StepGrid::heightForWidth(int width) const {
  const int columns = columnsFor(width);
  // Division rounded up: 3 columns give (4 + 2) / 3 = 2 rows, with the fourth step alone in the
  // second.
  const int rows = (4 + columns - 1) / columns;
  return rows * pillHeight() + (rows - 1) * static_cast<int>(stepSpacing);
}

void StepGrid::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int columns = columnsFor(width());
  // The gaps come off first: 600 with four columns gives (600 - 18) / 4 = 145.5 for each pill.
  const qreal cellWidth = (width() - stepSpacing * (columns - 1)) / columns;
  const qreal cellHeight = pillHeight();
  for (int i = 0; i < 4; ++i) {
    const auto &step = m_steps[static_cast<size_t>(i)];
    const QRectF cell((i % columns) * (cellWidth + stepSpacing), (i / columns) * (cellHeight + stepSpacing), cellWidth,
                      cellHeight);
    painter.fillPath(VelkGlassShapes::capsule(cell), withOpacity(step.color, step.backgroundOpacity));
    const QFont font = VelkGlassShapes::designFont(stepFontSize, step.semibold ? QFont::DemiBold : QFont::Normal);
    const QFontMetricsF metrics(font);
    const qreal symbolSize = stepFontSize + 1;
    // Takes off 14 for the side margins, 10.5 for the symbol and 4 for the gap after it; a cell of
    // 145.5 leaves 117 for the title. In a tiny cell this goes negative, hence the limit of 0
    // below.
    const qreal available = cell.width() - 14 - symbolSize - 4;
    const QString title = metrics.elidedText(step.title, Qt::ElideRight, std::max<qreal>(0, available));
    // Measured after eliding, so that symbol and visible title are centred together as one group.
    const qreal contentWidth = symbolSize + 4 + metrics.horizontalAdvance(title);
    const qreal x = cell.center().x() - contentWidth / 2;
    paintSymbol(painter, QRectF(x, cell.center().y() - symbolSize / 2, symbolSize, symbolSize), step.symbolName, step.color);
    painter.setFont(font);
    painter.setPen(step.color);
    painter.drawText(QPointF(x + symbolSize + 4, cell.center().y() - metrics.height() / 2 + metrics.ascent()), title);
  }
}

DismissButton::DismissButton(QWidget *parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

QSize DismissButton::sizeHint() const { return {16, 16}; }

// QAbstractButton draws nothing itself, so the cross is painted here. At 9.5 it is smaller than
// the 16 by 16 widget, which leaves a margin around it that still takes clicks.
void DismissButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  constexpr qreal glyph = 9.5;
  paintSymbol(painter, QRectF((width() - glyph) / 2, (height() - glyph) / 2, glyph, glyph), QStringLiteral("xmark"),
              VelkGlassTokens::textMuted());
}

} // namespace VelkOffloadBannerParts
