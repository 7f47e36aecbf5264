// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/foundation/VelkAppVersion.h"
#include "kit/ui/menu/VelkMenuElement.h"

#include <optional>

// What an application hands the launcher to build its menu bar.
struct VelkAppMenuConfiguration {
  QString appName;
  std::function<VelkLanguage()> language = [] { return VelkLanguage::current(); };
  VelkMenuTitle settingsTitle;     // absent: "Settings…"
  VelkMenuCallback onOpenSettings; // absent: no Settings item
  VelkMenuElements fileMenuItems;  // empty: no File menu
  std::optional<VelkEditMenuOverrides> editOverrides;
  QList<VelkCustomMenu> customMenus;
  QString closeWindowKeyEquivalent; // "" for no shortcut
  VelkKeyModifiers closeWindowModifiers;
  // Opens the web feedback page for the application, its version and the language of the
  // moment; absent: the feedback item does nothing.
  std::function<void(const QString &appName, const VelkAppVersion &version, VelkLanguage language)> openFeedbackPage;
  // Called once with a callback that re-reads every title and state: the application calls
  // it whenever its state changes, so enabled and checked items never wait for a menu to open.
  std::function<void(VelkMenuCallback refresh)> observeState;
};
