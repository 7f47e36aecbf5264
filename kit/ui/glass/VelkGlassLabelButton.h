// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/glass/VelkButtonStyles.h"

#include <QAbstractButton>

#include <optional>
#include <variant>

class QVariantAnimation;

// A styled button with a design symbol before an optional title, in the inactive glass style
// unless given another. Without a title it shows the symbol alone (give it a tooltip); without
// a symbol, the title alone. While busy, a turning ring stands where the symbol is.
class VelkGlassLabelButton final : public QAbstractButton {
  Q_OBJECT

public:
  VelkGlassLabelButton(QString symbol, const QString &title, QWidget *parent = nullptr);

  using Style = std::variant<VelkPrimaryButtonStyle, VelkGlassButtonStyle>;

  const QString &symbol() const { return m_symbol; }
  void setButtonStyle(Style style);
  const Style &buttonStyle() const { return m_style; }
  // The title's font; the style's own when not set.
  void setTitleFont(const QFont &font);
  // The space around symbol and title; the style's own when not set.
  void setPadding(const QMarginsF &padding);
  void setBusy(bool busy);
  bool isBusy() const { return m_busy; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  VelkButtonLook look() const;
  // Whether the place before the title is taken (by the symbol, or the ring while busy).
  bool showsMark() const { return m_busy || !m_symbol.isEmpty(); }

  QString m_symbol;
  Style m_style = VelkGlassButtonStyle{false};
  std::optional<QFont> m_titleFont;
  std::optional<QMarginsF> m_padding;
  bool m_busy = false;
  QVariantAnimation *m_turning = nullptr;
};
