// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/titlebar/VelkWindowMoveGesture.h"

#include <QWidget>

#include <functional>
#include <optional>

// What a double click on a titlebar area does.
enum class VelkTitlebarDoubleClickAction { zoom, minimize, none };

// The action for the desktop's titlebar preference: "Minimize" minimizes, "None" does
// nothing, anything else (absent included) zooms; compared exactly.
VelkTitlebarDoubleClickAction velkTitlebarDoubleClickAction(const std::optional<QString> &preference);

// An empty area that drags its window and answers a double click as the titlebar would.
class VelkWindowDragArea : public QWidget {
  Q_OBJECT

public:
  explicit VelkWindowDragArea(QWidget *parent = nullptr);

  // The titlebar double-click preference; none unless an application installs a source.
  static void setDoubleClickPreferenceProvider(std::function<std::optional<QString>()> provider);
  static void performDoubleClickAction(QWidget *window);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
  VelkWindowMoveGesture m_moveGesture;
};
