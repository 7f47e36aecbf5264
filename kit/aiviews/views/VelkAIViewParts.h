// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkCreditsAccountUIState.h"
#include "kit/aiviews/VelkViewTone.h"
#include "kit/suite/VelkVirtualMemoryBadgeParts.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QList>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLineEdit;
class QLayout;

// The small pieces the AI and credits views are built from. Every label shows plain text:
// much of what they show (e-mail addresses, gateway messages, codes) comes from outside.
namespace VelkAIViewParts {

QColor color(VelkViewTone tone, const QColor &accent);
// The colour with its opacity multiplied by `opacity`.
QColor withAlpha(QColor color, double opacity);
QFont typeFont(double points, QFont::Weight weight = QFont::Normal);
// A plain-text label in one colour; `wraps` lets it take as many lines as it needs.
QLabel *label(const QString &text, const QFont &font, const QColor &color, bool wraps = false, QWidget *parent = nullptr);
void setLabelColor(QLabel *label, const QColor &color);
// Text on a capsule filled with the colour at `fillOpacity`.
QLabel *chip(const QString &text, const QColor &color, double fillOpacity, double points = VelkGlassTokens::TypeSize::caption);
// A glass button that takes no focus, so a click leaves the focus where the user had it.
VelkGlassButton *button(const QString &title, VelkGlassButton::Style style, QWidget *parent = nullptr);
// The same with a symbol before the title (or, while busy, the turning ring in its place).
VelkGlassLabelButton *labelButton(const QString &symbol, const QString &title, VelkGlassLabelButton::Style style,
                                  QWidget *parent = nullptr);
// A 1-point line in the subtle border colour, across the width it is given.
QWidget *divider();
// The store's error: a warning mark and the wrapping text on a danger-tinted panel; the text
// label is named "error".
QWidget *errorRow(const QString &text, int inset, double points);
// The account's balance: the credits (named "balance") and, on their baseline, the dollars.
QHBoxLayout *balanceLine(const VelkCreditsAccountUIState &state, double creditsPoints, double dollarPoints);
// Shows `text` in a field the state owns, without sending it back as an edit; only when it
// differs, so the caret stays where the user left it.
void showText(QLineEdit *field, const QString &text);
// Deletes every item of `layout`, the layouts in it and the widgets in them.
void clear(QLayout *layout);
// Takes each widget the view keeps across rebuilds (fields, blocks with a state of their own;
// nulls are passed over) out of the section that shows it and gives it to `view`, hidden: the
// section can then be deleted and the widget moved into the next one.
void park(QWidget *view, const QList<QWidget *> &kept);
// Shows now what a rebuild put into `layout` and the layouts in it, as Qt would on a later
// turn of the event loop; widgets hidden on purpose stay hidden.
void showItems(QLayout *layout);
// Puts a block the view keeps (its state has a language) into `into`, in the view's language,
// and shows it.
template <typename Block> void showKept(QBoxLayout *into, Block *block, VelkLanguage language) {
  block->state()->setLanguage(language);
  into->addWidget(block);
  block->show();
}
// Deletes a block the view shows no more (later: its own click may have led here) and
// forgets it.
template <typename Widget> void discard(Widget *&widget) {
  if (widget) {
    widget->hide();
    widget->deleteLater();
    widget = nullptr;
  }
}

// A filled circle.
// A symbol of the design's set drawn in one colour (the suite's painted symbol).
using SymbolLabel = VelkVirtualMemoryBadgeParts::Symbol;

// A rounded rectangle behind its layout's content: a fill and an optional 1-point outline.
class Panel final : public QWidget {
public:
  Panel(QColor fill, QColor outline, double radius, QWidget *parent = nullptr);
  void setColors(QColor fill, QColor outline);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QColor m_fill;
  QColor m_outline;
  double m_radius;
};

// The column of a view that must never be laid out shorter than its content needs at its width.
// A host lays a widget out by its minimum height, which knows nothing of wrapped text, and a
// window keeps its height when a rebuild grows what it shows; so each time the column is laid
// out (after a resize, or once the widgets of a rebuild are shown) the height for the view's
// width becomes the view's minimum height.
class HeightKeepingColumn final : public QVBoxLayout {
public:
  explicit HeightKeepingColumn(QWidget *view);
  void setGeometry(const QRect &rect) override;
};

// A flat, borderless clickable row: a chevron, a title and what follows; no focus taken.
class DisclosureButton final : public QWidget {
  Q_OBJECT
public:
  DisclosureButton(QWidget *parent = nullptr);
  void set(const QString &title, bool expanded, const QFont &font, const QColor &color, const QString &trailing = {});
  QString title() const;

Q_SIGNALS:
  void clicked();

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  SymbolLabel *m_chevron = nullptr;
  QLabel *m_title;
  QLabel *m_trailing;
  QBoxLayout *m_row;
};

} // namespace VelkAIViewParts
