// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// A thin bar with a segment running along it, for work of unknown length. It moves a few times
// a second, not at the display's frame rate: a busy progress bar repaints the window under it
// some sixty times a second, and while a large document opens those repaints took most of the
// GUI thread (8 to 20 ms each on a loaded machine), so that its other work waited behind them.
class UDFRunningBar final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kStepMilliseconds = 80;
  static constexpr int kLapMilliseconds = 1600;

  UDFRunningBar(const QColor &track, const QColor &segment, QWidget *parent = nullptr);

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  QColor m_track;
  QColor m_segment;
  QTimer m_step;
  QElapsedTimer m_clock;
};
