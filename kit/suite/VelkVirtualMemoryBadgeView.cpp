// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkVirtualMemoryBadgeView.h"

#include "kit/suite/VelkVirtualMemoryBadgeParts.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/layout/VelkFlowLayout.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

using namespace VelkVirtualMemoryBadgeParts;
using Command = VelkVirtualMemoryGaugeModel::Command;

namespace {

// Pill metrics in design points.
constexpr qreal pillDot = 6;
// Nominal size: sizeHint() and paintEvent() both add 2, so the symbol takes up 12.
constexpr qreal pillSymbol = 10;
constexpr qreal pillGap = 5;
constexpr qreal pillHorizontalPadding = 9;
constexpr qreal pillVerticalPadding = 4;

// Used for measuring and for drawing alike; a different font in either place would make the title
// too wide or too narrow for its box.
QFont pillTitleFont() { return monospaced(11, QFont::DemiBold); }

// Replaces the colour's alpha instead of multiplying it, so a colour that was already translucent
// loses its own value.
QColor withOpacity(QColor color, float opacity) {
  color.setAlphaF(opacity);
  return color;
}

// A caption-sized bold label of the card.
QFont captionFont() { return VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::small, QFont::Bold); }

// Badges beside the buttons when both fit on one line (at the badges' ideal width), the
// buttons below the badges otherwise.
class CardHeader final : public QWidget {
public:
  // Takes both groups as children, so they are deleted with the header. `buttons` may be null, and
  // every method that uses it allows for that. No layout is installed; resizeEvent() places the
  // children itself.
  CardHeader(QWidget *badges, QWidget *buttons, QWidget *parent) : QWidget(parent), m_badges(badges), m_buttons(buttons) {
    badges->setParent(this);
    if (buttons) {
      buttons->setParent(this);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  bool hasHeightForWidth() const override { return true; }

  // Follows the same three cases as resizeEvent(): badges alone, one row, or two rows. The two
  // must change together, or the children will be cut off or leave empty space.
  int heightForWidth(int width) const override {
    if (!m_buttons) {
      return m_badges->heightForWidth(width);
    }
    if (fitsInRow(width)) {
      return std::max(m_badges->sizeHint().height(), m_buttons->sizeHint().height());
    }
    return m_badges->heightForWidth(width) + gap + m_buttons->sizeHint().height();
  }

  // The ideal width is exactly the smallest one that passes fitsInRow(), so a header given its
  // hint shows a single row. Badges of 200 and buttons of 120 ask for 200 + 16 + 120 = 336; at 335
  // the buttons move below.
  QSize sizeHint() const override {
    const int width = m_badges->sizeHint().width() + (m_buttons ? 2 * gap + m_buttons->sizeHint().width() : 0);
    return {width, heightForWidth(width)};
  }

  QSize minimumSizeHint() const override {
    // Stacked, the header needs only the wider of the two groups. The buttons count with their
    // ideal width because they are not squeezed in either arrangement.
    const int width = std::max(m_badges->minimumSizeHint().width(), m_buttons ? m_buttons->sizeHint().width() : 0);
    return {width, heightForWidth(width)};
  }

protected:
  void resizeEvent(QResizeEvent *event) override {
    const int width = event->size().width();
    if (!m_buttons) {
      // Without buttons the badges get the full width and may wrap within it.
      m_badges->setGeometry(0, 0, width, m_badges->heightForWidth(width));
    } else if (fitsInRow(width)) {
      const QSize badges = m_badges->sizeHint();
      const QSize buttons = m_buttons->sizeHint();
      const int rowHeight = std::max(badges.height(), buttons.height());
      // The lower group is centred against the taller one: badges 28 high beside buttons 40 high
      // start at y = 6. The badges keep to the left edge and the buttons to the right, with the
      // spare width between them.
      m_badges->setGeometry(0, (rowHeight - badges.height()) / 2, badges.width(), badges.height());
      m_buttons->setGeometry(width - buttons.width(), (rowHeight - buttons.height()) / 2, buttons.width(), buttons.height());
    } else {
      const int badgesHeight = m_badges->heightForWidth(width);
      m_badges->setGeometry(0, 0, width, badgesHeight);
      // On their own row the buttons keep their ideal size and start at the left edge, under the
      // badges.
      m_buttons->setGeometry(0, badgesHeight + gap, m_buttons->sizeHint().width(), m_buttons->sizeHint().height());
    }
    QWidget::resizeEvent(event);
  }

private:
  static constexpr int gap = 8;

  // The flexible gap between the two groups is at least `gap` wide.
  bool fitsInRow(int width) const { return m_badges->sizeHint().width() + 2 * gap + m_buttons->sizeHint().width() <= width; }

  QWidget *m_badges;
  QWidget *m_buttons;
};

// A glass button whose label is a symbol and a title.
class SymbolButton final : public QAbstractButton {
public:
  SymbolButton(const VelkVirtualMemoryGaugeModel::ActionButton &action, QWidget *parent)
      : QAbstractButton(parent), m_action(action) {
    // The title is kept as the button's own text, which sizeHint() measures and paintEvent()
    // draws.
    setText(action.title);
    setFont(captionFont());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }

  QSize sizeHint() const override {
    const QFontMetricsF metrics(font());
    // From left to right: 11 of padding, the symbol, a gap of 5, the title and 11 of padding.
    // paintEvent() repeats these numbers, so a change here has to be made there too.
    const qreal width = 11 + symbolSize() + 5 + metrics.horizontalAdvance(text()) + 11;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(metrics.height() + 12))};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that a one-pixel outline falls on whole pixels and is not clipped
    // at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor fill = m_action.isActive ? VelkGlassTokens::surface3() : VelkGlassTokens::surface2();
    const QColor outline = m_action.isActive ? VelkGlassTokens::borderStrong() : VelkGlassTokens::borderSubtle();
    // Set before anything is drawn, so a pressed button dims as a whole: fill, outline, symbol and
    // title.
    painter.setOpacity(isDown() ? 0.78 : 1.0);
    VelkGlassShapes::fillAndOutline(painter, frame, VelkGlassTokens::Radius::control, fill, outline);
    const int size = symbolSize();
    const QPixmap symbol = VelkSymbols::tinted(m_action.symbolName, VelkGlassTokens::textPrimary(), size, devicePixelRatioF());
    painter.drawPixmap(QPointF(11, (height() - size) / 2.0), symbol);
    painter.setPen(VelkGlassTokens::textPrimary());
    painter.setFont(font());
    painter.drawText(QRectF(11 + size + 5, 0, width() - (11 + size + 5), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
  }

private:
  // Tied to the font so that symbol and title grow together: a font height of 16 gives 14.4,
  // rounded up to 15.
  int symbolSize() const { return static_cast<int>(std::ceil(QFontMetricsF(font()).height() * 0.9)); }

  VelkVirtualMemoryGaugeModel::ActionButton m_action;
};

}

VelkVirtualMemoryHeaderPill::VelkVirtualMemoryHeaderPill(VelkVirtualMemorySummary summary, VelkLanguage language,
                                                         std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent), m_model(std::move(summary), language) {
  setText(m_model.pillTitle());
  setToolTip(m_model.toolTip());
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // A host that passes no `onTap` still gets a working pill: the click then launches the memory
  // application. With a handler, the handler alone decides what happens.
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) {
      onTap();
      return;
    }
    VelkSuiteApp(VelkSuiteApp::velkMemory).launch();
  });
}

QSize VelkVirtualMemoryHeaderPill::sizeHint() const {
  const QFontMetricsF metrics(pillTitleFont());
  // Adds up the same pieces that paintEvent() walks through: 9 + 6 + 5 + 12 + 5, the title, and 9,
  // so 46 plus the title's width.
  const qreal width = pillHorizontalPadding + pillDot + pillGap + pillSymbol + 2 + pillGap + metrics.horizontalAdvance(text()) +
                      pillHorizontalPadding;
  // The taller of title and symbol decides: with a font height of 12 or less the pill is 12 + 8 =
  // 20 high.
  const qreal height = std::max<qreal>(metrics.height(), pillSymbol + 2) + 2 * pillVerticalPadding;
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void VelkVirtualMemoryHeaderPill::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = m_model.color();
  const QRectF frame(rect());
  painter.fillPath(VelkGlassShapes::capsule(frame), withOpacity(color, 0.2F));
  painter.setPen(QPen(withOpacity(color, 0.45F), 1));
  // Drawn before a brush is set, so this adds only the outline and does not fill the capsule a
  // second time.
  painter.drawPath(VelkGlassShapes::capsule(frame.adjusted(0.5, 0.5, -0.5, -0.5)));

  qreal x = pillHorizontalPadding;
  const qreal middle = frame.height() / 2;
  // Without this the dot would be stroked with the outline's pen and come out larger than its 6
  // points.
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(QRectF(x, middle - pillDot / 2, pillDot, pillDot));
  // `x` moves along the row: the dot starts at 9, the symbol at 20 and the title at 37.
  x += pillDot + pillGap;
  const int symbolPixels = static_cast<int>(pillSymbol + 2);
  painter.drawPixmap(QPointF(x, middle - symbolPixels / 2.0),
                     VelkSymbols::tinted(m_model.symbolName(), color, symbolPixels, devicePixelRatioF()));
  x += symbolPixels + pillGap;
  painter.setFont(pillTitleFont());
  painter.setPen(color);
  const QFontMetricsF metrics(pillTitleFont());
  // Leaves the right padding free. At the hinted size the box is as wide as the title, so eliding
  // sets in only when the pill is made narrower.
  const QRectF titleBox(x, 0, frame.width() - x - pillHorizontalPadding, frame.height());
  painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text(), Qt::ElideRight, titleBox.width()));
}

// Fills in the installed check alone. The card tests the other hooks before it calls them, so a
// host can start from this set and add the ones it supports.
VelkVirtualMemoryCardCommands VelkVirtualMemoryCardCommands::registryOnly() {
  VelkVirtualMemoryCardCommands commands;
  commands.isInstalled = [] { return VelkSuiteApp(VelkSuiteApp::velkMemory).isInstalled(); };
  return commands;
}

// The two availability questions are asked once, here, and a missing hook counts as "no"; a later
// change does not reach an existing card. They read `commands` before it is moved into
// `m_commands`. Members are initialised in the order of their declaration, so `m_model` has to
// stay declared ahead of `m_commands`.
VelkVirtualMemoryGaugeCard::VelkVirtualMemoryGaugeCard(VelkVirtualMemorySummary summary, VelkLanguage language,
                                                       QColor accentColor, VelkSuiteApp sourceApp,
                                                       std::function<void(QString)> onFeedback,
                                                       VelkVirtualMemoryCardCommands commands, QWidget *parent)
    : QWidget(parent),
      m_model(std::move(summary), language, std::move(accentColor), commands.isToolAvailable && commands.isToolAvailable(),
              commands.isInstalled && commands.isInstalled()),
      m_language(language), m_sourceApp(sourceApp), m_onFeedback(std::move(onFeedback)), m_commands(std::move(commands)) {
  auto *content = new QWidget;
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(VelkGlassTokens::Spacing::medium);
  // The build methods create their widgets with the card as parent; adding them to a layout moves
  // them under the widget which that layout manages.
  column->addWidget(buildHeader());

  auto *gauges = new QWidget(content);
  gauges->setObjectName(QStringLiteral("gauges"));
  // The gauges stand side by side from a width of 2 * 260 + 14 = 534 and are stacked below that.
  auto *gaugeGrid = new AdaptiveGridLayout(260, 14, 10, gauges);
  gaugeGrid->addWidget(buildGauge(m_model.physicalGauge()));
  gaugeGrid->addWidget(buildGauge(m_model.virtualGauge()));
  column->addWidget(gauges);

  auto *tiles = new QWidget(content);
  tiles->setObjectName(QStringLiteral("tiles"));
  // Two columns from a width of 318, three from 481 and four from 644; the number of rows follows
  // from how many tiles the model supplies.
  auto *tileGrid = new AdaptiveGridLayout(155, 8, 8, tiles);
  for (const auto &tile : m_model.statTiles()) {
    tileGrid->addWidget(buildStatTile(tile));
  }
  column->addWidget(tiles);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new VelkGlassCard(VelkGlassTokens::Spacing::xLarge, VelkGlassTokens::Radius::gauge, content, this));
}

QWidget *VelkVirtualMemoryGaugeCard::buildHeader() {
  const std::vector<VelkVirtualMemoryGaugeModel::ActionButton> actions = m_model.buttons();
  // With no actions a null pointer is passed instead of an empty widget, so CardHeader reserves
  // neither a gap nor a row for buttons.
  return new CardHeader(buildBadges(), actions.empty() ? nullptr : buildButtons(), this);
}

QWidget *VelkVirtualMemoryGaugeCard::buildBadges() {
  auto *badges = new QWidget(this);
  badges->setObjectName(QStringLiteral("badges"));
  auto *flow = new VelkFlowLayout(7, 5, badges);
  // One status colour serves the title's symbol, the state badge's text and, at 0.22 opacity, that
  // badge's fill, so the three change together.
  const QColor status = m_model.statusColor();

  auto *title = new QWidget(badges);
  auto *titleRow = new QHBoxLayout(title);
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->setSpacing(VelkGlassTokens::Spacing::xSmall);
  titleRow->addWidget(new Symbol(QStringLiteral("externaldrive.badge.timemachine"), status, 15, title), 0, Qt::AlignVCenter);
  auto *titleText = new TextLine(m_model.titleText(), VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::title3, QFont::Bold),
                                 VelkGlassTokens::textPrimary(), Qt::ElideRight, 1, title);
  titleText->setObjectName(QStringLiteral("title"));
  titleRow->addWidget(titleText, 0, Qt::AlignVCenter);
  flow->addWidget(title);

  auto *state = new CapsuleBadge(m_model.stateBadgeText(), monospaced(9.5, QFont::Bold), status, withOpacity(status, 0.22F), 7,
                                 badges);
  state->setObjectName(QStringLiteral("state"));
  flow->addWidget(state);
  if (m_model.showsLiveBadge()) {
    // Looked up in the host's own translations only, so it reads the same unless the host says otherwise.
    auto *live = new CapsuleBadge(QCoreApplication::translate("VelkVirtualMemoryGaugeCard", "VelkMemory Live"),
                                  VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::caption2, QFont::DemiBold),
                                  VelkGlassTokens::success(), withOpacity(VelkGlassTokens::success(), 0.18F), 6, badges);
    live->setObjectName(QStringLiteral("live"));
    flow->addWidget(live);
  }
  // The model returns nothing when there is no effective value to show, and the badge is then left
  // out altogether.
  if (const std::optional<QString> effective = m_model.effectiveBadgeText()) {
    auto *badge = new CapsuleBadge(*effective, monospaced(9.5, QFont::DemiBold), VelkGlassTokens::textSecondary(),
                                   VelkGlassTokens::surface2(), 6, badges);
    badge->setObjectName(QStringLiteral("effective"));
    flow->addWidget(badge);
  }
  return badges;
}

QWidget *VelkVirtualMemoryGaugeCard::buildButtons() {
  auto *buttons = new QWidget(this);
  buttons->setObjectName(QStringLiteral("buttons"));
  auto *row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(VelkGlassTokens::Spacing::xSmall);
  for (const auto &action : m_model.buttons()) {
    auto *button = new SymbolButton(action, buttons);
    // Whatever is neither smart offload nor thaw is named "diskLab", so a new command needs its
    // own branch here.
    button->setObjectName(action.command == Command::smartOffload ? QStringLiteral("smartOffload")
                          : action.command == Command::thawAll    ? QStringLiteral("thaw")
                                                                  : QStringLiteral("diskLab"));
    // The command is captured by value because `action` refers to an element of a list that is
    // gone once the loop ends. With the card as context, the connection ends when the card is
    // destroyed.
    connect(button, &QAbstractButton::clicked, this, [this, command = action.command] { run(command); });
    row->addWidget(button, 0, Qt::AlignVCenter);
  }
  return buttons;
}

QWidget *VelkVirtualMemoryGaugeCard::buildGauge(const VelkVirtualMemoryGaugeModel::Gauge &gauge) {
  auto *box = new QWidget(this);
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(VelkGlassTokens::Spacing::compact);
  auto *caption = new QHBoxLayout;
  caption->setSpacing(VelkGlassTokens::Spacing::xSmall);
  // The title takes all the spare width and can shrink to nothing, so on a narrow card it is the
  // title that gets the ellipsis.
  caption->addWidget(new TextLine(gauge.title, captionFont(), VelkGlassTokens::textSecondary(), Qt::ElideRight, 1, box), 1);
  auto *value = new TextLine(gauge.valueText, monospaced(10.5, QFont::DemiBold), VelkGlassTokens::textPrimary(), Qt::ElideRight,
                             1, box);
  value->setObjectName(QStringLiteral("value"));
  // Overrides the line's usual flexible width, so the figures stay readable in full beside a
  // shortened title.
  value->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  caption->addWidget(value);
  column->addLayout(caption);
  column->addWidget(new GaugeBar(gauge.fraction, gauge.tint, box));
  return box;
}

QWidget *VelkVirtualMemoryGaugeCard::buildStatTile(const VelkVirtualMemoryGaugeModel::StatTile &tile) {
  // A plain widget that paints the tile's rounded background; its child lines are painted after it
  // and so appear on top.
  class Tile final : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent *) override {
      QPainter painter(this);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.fillPath(VelkGlassShapes::roundedRect(QRectF(rect()), VelkGlassTokens::Radius::control),
                       VelkGlassTokens::surface1());
    }
  };
  auto *box = new Tile(this);
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(VelkGlassTokens::Spacing::cozy, VelkGlassTokens::Spacing::snug, VelkGlassTokens::Spacing::cozy,
                             VelkGlassTokens::Spacing::snug);
  column->setSpacing(VelkGlassTokens::Spacing::hairline);
  column->addWidget(new TextLine(tile.label, VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::caption2, QFont::Normal),
                                 VelkGlassTokens::textMuted(), Qt::ElideRight, 1, box));
  // Long values may shrink to 0.8 of their size before they are elided: 10.5 design points are
  // 7.875 pt and go down to 6.3 pt.
  auto *value = new TextLine(tile.value, monospaced(10.5, QFont::Bold), tile.tint, Qt::ElideRight, 0.8, box);
  // Gauges use the name "value" as well, so a search by name has to start from the "gauges" or
  // "tiles" container and may still find several.
  value->setObjectName(QStringLiteral("value"));
  column->addWidget(value);
  // A tile without detail gets no third line. It still matches its neighbours, because the grid
  // stretches a row's items to the tallest one.
  if (!tile.detail.isEmpty()) {
    // Cut in the middle so that both the start and the end of a long detail stay visible.
    auto *detail = new TextLine(tile.detail, monospaced(9, QFont::Normal), VelkGlassTokens::textSecondary(), Qt::ElideMiddle, 1,
                                box);
    detail->setObjectName(QStringLiteral("detail"));
    column->addWidget(detail);
  }
  return box;
}

// Opening the disk lab goes to a hook of its own, which reports no outcome, so no feedback
// follows. The other commands go to `execute` along with the application that hosts the card. If
// the hook concerned is not set, the click does nothing and no feedback is given.
void VelkVirtualMemoryGaugeCard::run(Command command) {
  if (command == Command::openDiskLab) {
    if (m_commands.openDiskLab) {
      m_commands.openDiskLab(m_sourceApp);
    }
    return;
  }
  if (!m_commands.execute) {
    return;
  }
  // The outcome may arrive after the card is gone; the host's hook is kept by value.
  m_commands.execute(command, m_sourceApp,
                     [command, language = m_language, onFeedback = m_onFeedback](bool succeeded, const QString &summary) {
                       // A host that gave no feedback hook still has its command carried out; only
                       // the message is dropped. The text is built when the outcome arrives, from
                       // the language the card was created with.
                       if (onFeedback) {
                         onFeedback(VelkVirtualMemoryGaugeModel::feedbackText(command, succeeded, summary, language));
                       }
                     });
}
