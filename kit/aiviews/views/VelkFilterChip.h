// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QAbstractButton>
#include <QColor>

// A filter of the model list as a capsule: the chosen one filled with the card's accent and
// lettered in near-black, the others glass with a subtle outline. Takes no focus.
class VelkFilterChip final : public QAbstractButton {
  Q_OBJECT
public:
  VelkFilterChip(const QString &title, bool selected, QColor accent, QWidget *parent = nullptr);
  bool isSelected() const { return m_selected; }
  QColor fillColor() const;
  QColor textColor() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  bool m_selected;
  QColor m_accent;
};
