// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

// A host for a panel's content that takes every press itself, so a press on its empty
// area never reaches the panel behind it and never moves the window.
class VelkFirstClickHostingView final : public QWidget {
  Q_OBJECT

public:
  explicit VelkFirstClickHostingView(QWidget *parent = nullptr) : QWidget(parent) {}

protected:
  void mousePressEvent(QMouseEvent *event) override;
};
