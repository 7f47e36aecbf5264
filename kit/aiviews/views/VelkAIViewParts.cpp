// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/views/VelkAIViewParts.h"

#include "kit/aiviews/views/VelkAIViewMetrics.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

namespace VelkAIViewParts {
namespace {

void takeOut(QLayout *layout, QWidget *widget) {
  for (int index = layout->count() - 1; index >= 0; --index) {
    QLayoutItem *item = layout->itemAt(index);
    if (item->widget() == widget) {
      delete layout->takeAt(index);
    } else if (QLayout *inner = item->layout()) {
      takeOut(inner, widget);
    }
  }
}

} // namespace

QColor color(VelkViewTone tone, const QColor &accent) {
  switch (tone) {
  case VelkViewTone::textPrimary:
    return VelkGlassTokens::textPrimary();
  case VelkViewTone::textSecondary:
    return VelkGlassTokens::textSecondary();
  case VelkViewTone::textMuted:
    return VelkGlassTokens::textMuted();
  case VelkViewTone::success:
    return VelkGlassTokens::success();
  case VelkViewTone::warning:
    return VelkGlassTokens::warning();
  case VelkViewTone::danger:
    return VelkGlassTokens::danger();
  case VelkViewTone::accent:
    return accent;
  case VelkViewTone::accentCyan:
    return VelkGlassTokens::accentCyan();
  }
  return VelkGlassTokens::textPrimary();
}

QColor withAlpha(QColor color, double opacity) {
  color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
  return color;
}

QFont typeFont(double points, QFont::Weight weight) { return VelkGlassShapes::designFont(points, weight); }

void setLabelColor(QLabel *label, const QColor &color) {
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(VelkGlassTokens::styleSheetColor(color)));
}

QLabel *label(const QString &text, const QFont &font, const QColor &color, bool wraps, QWidget *parent) {
  auto *out = new QLabel(parent);
  out->setTextFormat(Qt::PlainText);
  out->setText(text);
  out->setFont(font);
  out->setWordWrap(wraps);
  setLabelColor(out, color);
  return out;
}

QLabel *chip(const QString &text, const QColor &color, double fillOpacity, double points) {
  const QColor fill = withAlpha(color, fillOpacity);
  auto *out = label(text, typeFont(points, QFont::DemiBold), color);
  out->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: %3px; padding: %4px %5px;")
                         .arg(VelkGlassTokens::styleSheetColor(color), VelkGlassTokens::styleSheetColor(fill))
                         .arg(QFontMetrics(out->font()).height() / 2 + VelkAIViewMetrics::gapTiny)
                         .arg(VelkAIViewMetrics::gapTiny)
                         .arg(VelkAIViewMetrics::gap));
  out->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return out;
}

VelkGlassButton *button(const QString &title, VelkGlassButton::Style style, QWidget *parent) {
  auto *out = new VelkGlassButton(title, style, parent);
  out->setFocusPolicy(Qt::NoFocus);
  return out;
}

VelkGlassLabelButton *labelButton(const QString &symbol, const QString &title, VelkGlassLabelButton::Style style,
                                  QWidget *parent) {
  auto *out = new VelkGlassLabelButton(symbol, title, parent);
  out->setButtonStyle(style);
  out->setFocusPolicy(Qt::NoFocus);
  return out;
}

QWidget *divider() {
  auto *line = new Panel(VelkGlassTokens::borderSubtle(), QColor(), 0);
  line->setFixedHeight(1);
  return line;
}

QWidget *errorRow(const QString &text, int inset, double points) {
  auto *panel = new Panel(withAlpha(VelkGlassTokens::danger(), 0.16), QColor(), VelkAIViewMetrics::radiusSmall);
  auto *row = new QHBoxLayout(panel);
  row->setContentsMargins(inset, inset, inset, inset);
  row->setSpacing(VelkAIViewMetrics::gap);
  row->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), VelkGlassTokens::warning(),
                                 VelkAIViewMetrics::symbolSmall),
                 0, Qt::AlignTop);
  QLabel *message = label(text, typeFont(points), VelkGlassTokens::textPrimary(), true);
  message->setObjectName(QStringLiteral("error"));
  row->addWidget(message, 1);
  return panel;
}

QHBoxLayout *balanceLine(const VelkCreditsAccountUIState &state, double creditsPoints, double dollarPoints) {
  auto *line = new QHBoxLayout;
  line->setSpacing(VelkAIViewMetrics::gapMedium);
  QLabel *credits = label(state.creditsText(), typeFont(creditsPoints, QFont::Bold), VelkGlassTokens::textPrimary());
  credits->setObjectName(QStringLiteral("balance"));
  line->addWidget(credits, 0, Qt::AlignBaseline);
  line->addWidget(label(state.dollarText(), typeFont(dollarPoints), VelkGlassTokens::textSecondary()), 0, Qt::AlignBaseline);
  line->addStretch(1);
  return line;
}

void showText(QLineEdit *field, const QString &text) {
  if (field->text() != text) {
    const QSignalBlocker quiet(field);
    field->setText(text);
  }
  field->show();
}

void clear(QLayout *layout) {
  while (QLayoutItem *item = layout->takeAt(0)) {
    if (QWidget *widget = item->widget()) {
      widget->hide();
      widget->deleteLater(); // it may hold the button whose click led here
    } else if (QLayout *inner = item->layout()) {
      clear(inner);
    }
    delete item;
  }
}

void park(QWidget *view, const QList<QWidget *> &kept) {
  for (QWidget *widget : kept) {
    if (!widget) {
      continue;
    }
    widget->hide();
    if (widget->parentWidget() != view) {
      widget->setParent(view); // its old section's layout lets go of it
    } else if (QLayout *layout = view->layout()) {
      takeOut(layout, widget);
    }
  }
}

void showItems(QLayout *layout) {
  for (int index = 0; index < layout->count(); ++index) {
    QLayoutItem *item = layout->itemAt(index);
    if (QWidget *widget = item->widget()) {
      if (!(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))) {
        widget->show();
      }
    } else if (QLayout *inner = item->layout()) {
      showItems(inner);
    }
  }
}

Panel::Panel(QColor fill, QColor outline, double radius, QWidget *parent)
    : QWidget(parent), m_fill(std::move(fill)), m_outline(std::move(outline)), m_radius(radius) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void Panel::setColors(QColor fill, QColor outline) {
  m_fill = std::move(fill);
  m_outline = std::move(outline);
  update();
}

void Panel::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  VelkGlassShapes::fillAndOutline(painter, rect(), m_radius, m_fill, m_outline);
}

HeightKeepingColumn::HeightKeepingColumn(QWidget *view) : QVBoxLayout(view) {}

void HeightKeepingColumn::setGeometry(const QRect &rect) {
  QVBoxLayout::setGeometry(rect);
  QWidget *view = parentWidget();
  const int needed = view ? view->heightForWidth(view->width()) : -1;
  if (needed > 0 && needed != view->minimumHeight()) {
    view->setMinimumHeight(needed);
  }
}

DisclosureButton::DisclosureButton(QWidget *parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  m_row = new QHBoxLayout(this);
  m_row->setContentsMargins(0, 0, 0, 0);
  m_row->setSpacing(VelkAIViewMetrics::gap);
  m_title = new QLabel(this);
  m_title->setTextFormat(Qt::PlainText);
  m_trailing = new QLabel(this);
  m_trailing->setTextFormat(Qt::PlainText);
  m_row->addWidget(m_title, 1);
  m_row->addWidget(m_trailing);
}

void DisclosureButton::set(const QString &title, bool expanded, const QFont &font, const QColor &color, const QString &trailing) {
  delete m_chevron;
  m_chevron = new SymbolLabel(expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
                              VelkGlassTokens::textSecondary(), VelkAIViewMetrics::symbolSmall, this);
  m_row->insertWidget(0, m_chevron);
  m_title->setText(title);
  m_title->setFont(font);
  setLabelColor(m_title, color);
  m_trailing->setText(trailing);
  m_trailing->setFont(font);
  setLabelColor(m_trailing, VelkGlassTokens::textSecondary());
  m_trailing->setVisible(!trailing.isEmpty());
}

QString DisclosureButton::title() const { return m_title->text(); }

void DisclosureButton::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    Q_EMIT clicked();
  }
}

} // namespace VelkAIViewParts
