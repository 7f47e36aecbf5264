// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

// A translucent rounded panel around its content. Put the content in `contentLayout()`,
// or pass a content widget; the card adds `padding` on every edge.
class VelkGlassCard final : public QWidget {
  Q_OBJECT

public:
  VelkGlassCard(qreal padding, qreal cornerRadius, QWidget *content = nullptr, QWidget *parent = nullptr);

  qreal padding() const { return m_padding; }
  qreal cornerRadius() const { return m_cornerRadius; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  qreal m_padding;
  qreal m_cornerRadius;
};
