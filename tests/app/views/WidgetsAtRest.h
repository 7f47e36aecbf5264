// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <QWidget>

// Lays out now what waits on the event loop to be laid out (a strip just hidden still holds its
// place until then): for a picture of a view whose busy indicators never stand still.
inline void settleLayouts() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }

// Whether `widget`'s picture has stood still for `stillMs` (no layout still settling, no toast or
// zoom midway, the page's frame drawn) within `timeoutMs`: what a screenshot waits for once the
// state it shows is there. A caret's blink leaves still moments between.
inline bool waitForStillPicture(QWidget *widget, int timeoutMs = 10000, int stillMs = 150) {
  QImage last = widget->grab().toImage();
  QElapsedTimer sinceChange;
  sinceChange.start();
  return QTest::qWaitFor(
      [&] {
        QImage now = widget->grab().toImage();
        if (now != last) {
          last = std::move(now);
          sinceChange.restart();
        }
        return sinceChange.elapsed() >= stillMs;
      },
      timeoutMs);
}
