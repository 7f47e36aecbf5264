// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/menu/VelkAppMenuConfiguration.h"
#include "kit/ui/menu/VelkEditCommand.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

// Builds an application's menu bar from its menu description and keeps it current. Titles,
// visibility and enablement are callbacks, asked again when a menu is about to show, when
// the focus moves and when the interface language changes; a bound item also checks its
// binding when it fires, so a hidden or disabled item's shortcut does nothing.
class VelkAppMenuController final : public QObject {
  Q_OBJECT

public:
  explicit VelkAppMenuController(VelkAppMenuConfiguration configuration, QObject *parent = nullptr);
  ~VelkAppMenuController() override;

  // The menu bar's menus, left to right, as the actions of one untitled menu.
  QMenu *mainMenu() const { return m_mainMenu.get(); }
  QMenu *windowsMenu() const { return m_windowsMenu; }
  // Puts the menus on a window's menu bar (each main window carries its own bar); F10 opens
  // the bar's first menu and Alt with a title's underlined letter opens that menu.
  void installMenuBar(QMainWindow *window) const;

  // Re-reads the item's binding: title and visibility; false when it must not run.
  bool validateMenuItem(QAction *item);
  // Re-reads titles and states of a menu about to show; rebuilds a model submenu.
  void menuNeedsUpdate(QMenu *menu);
  // Re-reads every title and state (after a focus or language change).
  void refreshAll();
  static bool isTextInputFocused();
  // The widget the Edit menu's commands go to: the focus widget, or, while the menu bar itself
  // holds the keyboard (a menu opened with Alt and a letter) or nothing does (the window is
  // inactive), the widget that had it before, as long as it is shown.
  QWidget *editTarget() const;

private:
  struct ItemBinding {
    VelkMenuTitle title;
    VelkMenuPredicate isEnabled;
    VelkMenuPredicate isHidden;
    bool skipWhenEditingText = false;
    VelkMenuCallback action;
    VelkMenuPredicate isChecked;
  };

  QMenu *addTopMenu(const QString &title, VelkMenuTitle titleUpdater);
  void buildApplicationMenu();
  void buildWindowMenu();
  void populateEditMenu(QMenu *menu, const std::optional<VelkEditMenuOverrides> &overrides);
  void appendElements(QMenu *menu, const VelkMenuElements &elements);
  QAction *addBoundItem(QMenu *menu, ItemBinding binding, const QKeySequence &shortcut);
  QAction *addStandardItem(QMenu *menu, VelkMenuTitle title, const QKeySequence &shortcut, std::function<void()> perform);
  void addEditItem(QMenu *menu, VelkMenuTitle title, const QKeySequence &shortcut, VelkEditCommand command,
                   const VelkMenuCallback &override, const VelkMenuPredicate &canOverride);
  void applyBinding(QAction *item, const ItemBinding &binding);
  // The menu bar's titles with their mnemonics, chosen left to right (the application menu last).
  void retitleMenuBar();
  bool isTopMenu(QMenu *menu) const;
  void handleMenuAction(QAction *item);
  void unregisterBindings(QMenu *menu);
  VelkMenuTitle builtIn(const QString &en, const QString &tr) const;
  VelkLanguage language() const { return m_configuration.language(); }

  VelkAppMenuConfiguration m_configuration;
  std::unique_ptr<QMenu> m_mainMenu;
  QMenu *m_windowsMenu = nullptr;
  QHash<QAction *, ItemBinding> m_itemBindings;
  QHash<QAction *, VelkMenuPredicate> m_hiddenChecks;
  QHash<QAction *, VelkMenuTitle> m_titleUpdaters;
  QHash<QMenu *, VelkMenuTitle> m_menuTitleUpdaters;
  QHash<QMenu *, std::function<VelkMenuElements()>> m_dynamicSubmenuBuilders;
  // Standard Edit items sent to the focus widget; their enablement follows it.
  QHash<QAction *, VelkEditCommand> m_standardEditItems;
  // The last widget other than a menu bar or a menu to hold the keyboard.
  QPointer<QWidget> m_lastKeyboardHolder;
};
