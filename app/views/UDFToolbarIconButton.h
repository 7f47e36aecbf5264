// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QAbstractButton>
#include <QColor>

// A toolbar control in a 26 by 24 point box on the subtle surface: a design symbol, or a
// short text ("Aa") when given one. As a switch it shows the caret's state: white on the
// accent's fill with an accent border while active. It keeps no state of its own: the
// toolbar sets `active` from what the page reports, and a click only runs the action. It
// takes no focus, so a click leaves the page's selection where it is.
class UDFToolbarIconButton final : public QAbstractButton {
  Q_OBJECT
public:
  static constexpr int kWidth = 26;
  static constexpr int kHeight = 24;
  // A pressed control fades to this opacity.
  static constexpr qreal kPressedOpacity = 0.78;
  // A symbol drawn "at n points" fills about the height of a glyph of that size.
  static constexpr qreal kSymbolPerPoint = 1.2;

  // `symbolPoints`: the symbol's size in design points.
  UDFToolbarIconButton(const QString &symbol, qreal symbolPoints, const QColor &accent, QWidget *parent = nullptr);

  const QString &symbol() const { return m_symbol; }
  bool isActive() const { return m_active; }
  void setActive(bool active);

  QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
  void paintEvent(QPaintEvent *event) override;
  // A switch is checkable so that assistive technology hears its state, but its checked state
  // follows only setActive: a click runs the action and leaves the state to the page's report.
  void nextCheckState() override {}

private:
  // Assistive technology toggles a checkable button directly (no click): that becomes a click,
  // and the state goes back to what the page last reported.
  void takeOutsideToggle();

private:
  QString m_symbol;
  int m_symbolSide;
  QColor m_accent;
  bool m_active = false;
  bool m_showingState = false;
};
