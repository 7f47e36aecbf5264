// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Paints widgets that are not on screen yet into a throwaway pixmap, one widget per turn of the
// event loop, once the window has shown. A widget's first paint loads what it draws (the theme's
// SVG symbols above all); done while the window waits for the user, it no longer holds up the
// moment the widget appears, such as the workspace's toolbar when the first document opens.
class UDFIdlePrepaint final : public QObject {
  Q_OBJECT
public:
  explicit UDFIdlePrepaint(QObject *parent = nullptr);

  // Queues every widget under `root` that has no children of its own (the parents' paint is
  // their ground, loaded with the first widget that draws it).
  void add(QWidget *root);
  // Starts painting the queue; a widget already on screen or gone is skipped.
  void start();

private:
  void paintNext();

  QList<QPointer<QWidget>> m_queue;
  QTimer m_turn;
};
