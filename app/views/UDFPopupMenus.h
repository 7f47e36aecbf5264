// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

class QAbstractButton;
class QMenu;

// Menus that open under the button that shows them, without a nested event loop.
namespace UDFPopupMenus {

// A click on `button` opens `menu` under it.
void attach(QAbstractButton *button, QMenu *menu);

}
