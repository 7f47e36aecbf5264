// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/glass/VelkProductPalette.h"

#include <QWidget>

class QVBoxLayout;

// What every studio sheet stands on: the window's ground in the sheet's palette, and one column
// without margins in which the sheet stacks its header, a divider line and its content.
class UDFSheetFrame : public QWidget {
  Q_OBJECT
public:
  explicit UDFSheetFrame(VelkProductPalette palette, QWidget *parent = nullptr);

protected:
  QVBoxLayout *column() const { return m_column; }
  // The header row followed by the divider line under it.
  void addHeader(QWidget *header);
  void paintEvent(QPaintEvent *event) override;

private:
  VelkProductPalette m_palette;
  QVBoxLayout *m_column;
};
