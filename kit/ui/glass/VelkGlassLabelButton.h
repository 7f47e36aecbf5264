// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/glass/VelkButtonStyles.h"

#include <QAbstractButton>

// A glass-styled button with a design symbol before an optional title. Without a title it
// shows the symbol alone (give it a tooltip).
class VelkGlassLabelButton final : public QAbstractButton {
  Q_OBJECT

public:
  VelkGlassLabelButton(QString symbol, const QString &title, QWidget *parent = nullptr);

  const QString &symbol() const { return m_symbol; }
  // The title's font; the style's own when not set.
  void setTitleFont(const QFont &font);
  // The space around symbol and title; the style's own when not set.
  void setPadding(const QMarginsF &padding);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  VelkButtonLook look() const;

  QString m_symbol;
  std::optional<QFont> m_titleFont;
  std::optional<QMarginsF> m_padding;
};
