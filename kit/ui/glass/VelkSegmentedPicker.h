// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QStringList>
#include <QWidget>

// A row of equal segments in one glass capsule, one of them chosen.
class VelkSegmentedPicker final : public QWidget {
  Q_OBJECT

public:
  explicit VelkSegmentedPicker(QStringList titles, QWidget *parent = nullptr);

  int currentIndex() const { return m_current; }
  void setCurrentIndex(int index);
  // The user's choice of a segment (a click, or assistive technology pressing it): selects it
  // and emits activated.
  void choose(int index);
  const QStringList &titles() const { return m_titles; }
  // New titles for the same segments (another language); the choice stays.
  void setTitles(QStringList titles);
  QRectF segmentRect(int index) const;

  QSize sizeHint() const override;

Q_SIGNALS:
  // Only for the user's choice, not for setCurrentIndex.
  void activated(int index);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  QStringList m_titles;
  int m_current = 0;
};
