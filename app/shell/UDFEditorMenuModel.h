// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/menu/VelkAppMenuConfiguration.h"

class VelkUDFAppDelegate;

// The editor's menu bar as data: the File items, the Format, Legal Tools and View menus,
// the Settings item and the feedback page. Every action reaches the view model through the
// delegate when it runs.
namespace UDFEditorMenuModel {

VelkMenuElements fileMenuItems(VelkUDFAppDelegate &delegate);
QList<VelkCustomMenu> customMenus(VelkUDFAppDelegate &delegate);
VelkAppMenuConfiguration configuration(VelkUDFAppDelegate &delegate);

}
