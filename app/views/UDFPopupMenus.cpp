// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFPopupMenus.h"

#include <QAbstractButton>
#include <QMenu>

namespace UDFPopupMenus {

void attach(QAbstractButton *button, QMenu *menu) {
  QObject::connect(button, &QAbstractButton::clicked, menu,
                   [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
}

}
