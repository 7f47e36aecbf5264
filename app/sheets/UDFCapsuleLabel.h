// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QLabel>

// A short plain text on a filled capsule: badges of counts, categories and kinds.
class UDFCapsuleLabel final : public QLabel {
  Q_OBJECT
public:
  UDFCapsuleLabel(const QString &text, const QFont &font, const QColor &textColor, const QColor &fill, int horizontalInset,
                  int verticalInset, QWidget *parent = nullptr);

  const QColor &fill() const { return m_fill; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QColor m_fill;
};
