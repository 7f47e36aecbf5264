// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QAbstractButton>

// The compact look of the feedback button: a small capsule with the feedback symbol, never
// focused by the keyboard, clickable anywhere inside its outline.
class VelkFeedbackCapsule final : public QAbstractButton {
  Q_OBJECT

public:
  explicit VelkFeedbackCapsule(QWidget *parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;
};
