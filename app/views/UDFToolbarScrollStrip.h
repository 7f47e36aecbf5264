// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/views/UDFTintedBand.h"

class QScrollArea;
class VelkGlassLabelButton;

// A row of controls on the toolbar's band that scrolls sideways when the window is narrower
// than the row. It shows no scroll bar; a wheel turns it, and while controls are hidden past an
// edge a chevron button beside that edge brings them in, so every control stays within reach.
class UDFToolbarScrollStrip final : public UDFTintedBand {
  Q_OBJECT
public:
  // The strip takes `content`.
  UDFToolbarScrollStrip(QWidget *content, qreal groundOpacity, QWidget *parent = nullptr);

  QScrollArea *scrollArea() const { return m_area; }
  VelkGlassLabelButton *backButton() const { return m_back; }
  VelkGlassLabelButton *forwardButton() const { return m_forward; }
  // Scrolls so that `widget` (inside the content) is wholly in view.
  void reveal(QWidget *widget);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void scrollBy(int direction);
  void showEdgeButtons();

  QScrollArea *m_area;
  QWidget *m_content;
  VelkGlassLabelButton *m_back;
  VelkGlassLabelButton *m_forward;
};
