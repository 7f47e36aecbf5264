// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/panels/VelkFirstClickHostingView.h"

#include <QMouseEvent>

// Accepting the press stops Qt from handing it to the parent widget.
void VelkFirstClickHostingView::mousePressEvent(QMouseEvent *event) { event->accept(); }
