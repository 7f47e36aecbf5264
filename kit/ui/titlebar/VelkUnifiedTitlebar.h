// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/titlebar/VelkUnifiedTitlebarMetrics.h"

#include <QWidget>

// A zero-size widget that can hold the keyboard focus without showing it, so that no
// control shows a focus ring when a window opens. It is not in the Tab chain, takes no
// mouse events, and passes Tab on to the window's first control.
class VelkInitialFocusSink final : public QWidget {
  Q_OBJECT

public:
  explicit VelkInitialFocusSink(QWidget *parent = nullptr);

protected:
  void keyPressEvent(QKeyEvent *event) override;
};

// The window keeps its desktop's own decorations: the window buttons are never in the
// content. Configuring installs the focus sink; it is idempotent.
void velkConfigureUnifiedTitlebar(QWidget *window, VelkUnifiedTitlebarMode mode);
// The window's sink, added when missing; null for no window.
VelkInitialFocusSink *velkInstallInitialFocusSinkIfNeeded(QWidget *window);
// With the buttons outside the content, a header needs only the full-screen leading margin
// and a sidebar no more than that at its top.
VelkUnifiedTitlebarMetrics velkMeasureTitlebarMetrics(const QWidget *window, qreal fullscreenLeading, qreal gap);
