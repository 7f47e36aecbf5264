// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

// A one-point divider line in the subtle border colour, across a column or down a row.
class UDFHairline final : public QWidget {
  Q_OBJECT
public:
  explicit UDFHairline(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
  void paintEvent(QPaintEvent *event) override;
};
