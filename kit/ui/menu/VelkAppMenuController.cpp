// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/menu/VelkAppMenuController.h"

#include "kit/Localization/VelkLanguageNotifier.h"
#include "kit/Localization/VelkLocalizationStore.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Builds one set of menus under a hidden main menu and lends their actions to the menu bar of each
// window, so a single refresh serves all the bars. Titles, enabled, hidden and checked states are
// callbacks, kept in tables keyed by action or menu. They are asked again when a menu is about to
// show, when the focus or language changes and when the application calls its refresh callback.
// Edit items act on the widget holding the keyboard. Submenus are rebuilt on opening, and their
// table entries have to go before their actions are deleted.
const char windowEntryProperty[] = "velkWindowEntry";

QList<QWidget *> visibleTopLevelWindows() {
  QList<QWidget *> windows;
  for (QWidget *widget : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = widget->windowType();
    // The type test drops menus, popups and tool tips, which are top-level widgets too. A
    // minimized window still counts as visible in Qt and stays in the list.
    if (widget->isVisible() && (type == Qt::Window || type == Qt::Dialog)) {
      windows.append(widget);
    }
  }
  return windows;
}

// Linux has no hiding of a whole application: its windows are minimized instead.
void minimizeAllWindows() {
  for (QWidget *window : visibleTopLevelWindows()) {
    window->showMinimized();
  }
}

// Closing goes through every window's own close handling, which may keep it open.
void quitApplication() {
  QApplication::closeAllWindows();
  // A window that refused to close is still visible here, and the application goes on running.
  if (visibleTopLevelWindows().isEmpty()) {
    QCoreApplication::quit();
  }
}

// The title as the window's frame shows it: Qt puts the modification mark where "[*]" stands
// (nothing while the window is unmodified), and "[*][*]" is a literal "[*]".
QString shownWindowTitle(const QWidget *window) {
  const QString placeholder = QStringLiteral("[*]");
  const QString mark = window->isWindowModified() ? QStringLiteral("*") : QString();
  const QStringList pieces = window->windowTitle().split(placeholder);
  // For the title "notes[*] - App" the pieces are "notes" and " - App"; a modified window shows
  // "notes* - App".
  QString shown = pieces.front();
  // Between two pieces stood one placeholder; a run of them alternates literal and mark, the
  // odd one out at the run's end being the mark.
  qsizetype run = 0;
  for (qsizetype i = 1; i < pieces.size(); ++i) {
    ++run;
    // An empty piece means that the next placeholder follows directly, so the run goes on until
    // text or the end of the title. "Doc[*][*][*]" ends with a run of 3 and gives "Doc", one
    // literal "[*]" and then the mark.
    if (!pieces[i].isEmpty() || i + 1 == pieces.size()) {
      shown += QString(placeholder).repeated(run / 2) + (run % 2 == 1 ? mark : QString()) + pieces[i];
      run = 0;
    }
  }
  return shown;
}

void bringAllToFront() {
  QWidget *active = QApplication::activeWindow();
  for (QWidget *window : visibleTopLevelWindows()) {
    window->raise();
  }
  // The loop may have put other windows above the active one, so it is raised again last.
  if (active != nullptr) {
    active->raise();
    active->activateWindow();
  }
}

}

VelkAppMenuController::VelkAppMenuController(VelkAppMenuConfiguration configuration, QObject *parent)
    : QObject(parent), m_configuration(std::move(configuration)), m_mainMenu(std::make_unique<QMenu>()) {
  // Created ahead of the others but added to the main menu by buildWindowMenu, which keeps it at
  // the right end after the custom menus.
  m_windowsMenu = new QMenu(velkActionText(builtIn(QStringLiteral("Window"), QStringLiteral("Pencere"))()), m_mainMenu.get());
  buildApplicationMenu();
  if (!m_configuration.fileMenuItems.isEmpty()) {
    QMenu *file = addTopMenu(QString(), builtIn(QStringLiteral("File"), QStringLiteral("Dosya")));
    appendElements(file, m_configuration.fileMenuItems);
  }
  QMenu *edit = addTopMenu(QString(), builtIn(QStringLiteral("Edit"), QStringLiteral("Düzen")));
  populateEditMenu(edit, m_configuration.editOverrides);
  for (const VelkCustomMenu &custom : std::as_const(m_configuration.customMenus)) {
    QMenu *menu = addTopMenu(QString(), custom.title);
    appendElements(menu, custom.elements);
  }
  buildWindowMenu();
  // Has to wait until the top menus exist, because their mnemonic letters are shared out among
  // them.
  retitleMenuBar();

  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
    // Opening a menu can move the focus to the bar or the menu itself; remembering those would
    // lose the widget that the Edit commands are meant for.
    if (now != nullptr && qobject_cast<QMenuBar *>(now) == nullptr && qobject_cast<QMenu *>(now) == nullptr) {
      m_lastKeyboardHolder = now;
    }
    // A disabled action does not answer its shortcut, so the states have to follow the focus even
    // while no menu is open.
    refreshAll();
  });
  if (m_configuration.observeState) {
    // The application keeps this callback and may call it after the controller is gone; the
    // guarded pointer turns that into no action.
    m_configuration.observeState([guard = QPointer<VelkAppMenuController>(this)] {
      if (guard != nullptr) {
        guard->refreshAll();
      }
    });
  }
  // Queued, so the titles are read again after the code that announced the change has returned,
  // not in the middle of it.
  connect(
      &VelkLanguageNotifier::shared(), &VelkLanguageNotifier::languageDidChange, this, [this] { refreshAll(); },
      Qt::QueuedConnection);
}

VelkAppMenuController::~VelkAppMenuController() = default;

VelkMenuTitle VelkAppMenuController::builtIn(const QString &en, const QString &tr) const {
  // Asks for the language at each call, so the same callback gives the new text after a language
  // change.
  return [this, en, tr] { return velkText(en, tr, language()); };
}

QMenu *VelkAppMenuController::addTopMenu(const QString &title, VelkMenuTitle titleUpdater) {
  auto *menu = new QMenu(m_mainMenu.get());
  // The updater wins over the fixed title. A top menu without an updater is titled with the
  // application's name by retitleMenuBar, so pass an empty updater for the application menu alone.
  menu->setTitle(velkActionText(titleUpdater ? titleUpdater() : title));
  if (titleUpdater) {
    m_menuTitleUpdaters.insert(menu, std::move(titleUpdater));
  }
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { menuNeedsUpdate(menu); });
  m_mainMenu->addMenu(menu);
  return menu;
}

void VelkAppMenuController::buildApplicationMenu() {
  // The application menu keeps the application's name as its title, in every language.
  QMenu *menu = addTopMenu(m_configuration.appName, {});
  if (m_configuration.onOpenSettings) {
    VelkMenuTitle title = m_configuration.settingsTitle
                              ? m_configuration.settingsTitle
                              : builtIn(QStringLiteral("Settings\u2026"), QStringLiteral("Ayarlar\u2026"));
    // The braces fill ItemBinding in the order title, isEnabled, isHidden, skipWhenEditingText,
    // action, isChecked. An empty callback means enabled, visible and not checkable.
    addBoundItem(menu, {std::move(title), {}, {}, false, m_configuration.onOpenSettings, {}},
                 velkKeySequence(QStringLiteral(","), VelkKeyModifier::command));
    menu->addSeparator();
  }
  addBoundItem(menu,
               {builtIn(QStringLiteral("Send Feedback & Ideas\u2026"), QStringLiteral("Geri Bildirim & Fikir Gönder\u2026")),
                {},
                {},
                false,
                [this] {
                  // Tested when the item is triggered; the language is also the one in use at that
                  // moment.
                  if (m_configuration.openFeedbackPage) {
                    m_configuration.openFeedbackPage(m_configuration.appName, VelkAppVersion::current(), language());
                  }
                },
                {}},
               {});
  menu->addSeparator();
  const QString app = m_configuration.appName;
  // No key: Linux desktops hide windows with keys of their own, and Ctrl+H belongs to whatever
  // holds the keyboard (the text being typed into).
  addStandardItem(
      menu,
      [this, app] { return velkText(QStringLiteral("Hide ") + app, app + QStringLiteral(" Uygulamasını Gizle"), language()); },
      QKeySequence(), minimizeAllWindows);
  menu->addSeparator();
  addStandardItem(
      menu,
      [this, app] { return velkText(QStringLiteral("Quit ") + app, app + QStringLiteral(" Uygulamasından Çık"), language()); },
      velkKeySequence(QStringLiteral("q"), VelkKeyModifier::command), quitApplication);
}

void VelkAppMenuController::buildWindowMenu() {
  VelkMenuTitle title = builtIn(QStringLiteral("Window"), QStringLiteral("Pencere"));
  m_windowsMenu->setTitle(velkActionText(title()));
  m_menuTitleUpdaters.insert(m_windowsMenu, std::move(title));
  connect(m_windowsMenu, &QMenu::aboutToShow, this, [this] { menuNeedsUpdate(m_windowsMenu); });
  addStandardItem(m_windowsMenu, builtIn(QStringLiteral("Minimize"), QStringLiteral("Küçült")),
                  velkKeySequence(QStringLiteral("m"), VelkKeyModifier::command), [] {
                    if (QWidget *window = QApplication::activeWindow()) {
                      window->showMinimized();
                    }
                  });
  addStandardItem(m_windowsMenu, builtIn(QStringLiteral("Close Window"), QStringLiteral("Pencereyi Kapat")),
                  velkKeySequence(m_configuration.closeWindowKeyEquivalent, m_configuration.closeWindowModifiers), [] {
                    if (QWidget *window = QApplication::activeWindow()) {
                      window->close();
                    }
                  });
  m_windowsMenu->addSeparator();
  addStandardItem(m_windowsMenu, builtIn(QStringLiteral("Bring All to Front"), QStringLiteral("Tümünü Öne Getir")), {},
                  bringAllToFront);
  // The bar's order is the order of these addMenu calls, so this comes after the other menus.
  m_mainMenu->addMenu(m_windowsMenu);
}

void VelkAppMenuController::populateEditMenu(QMenu *menu, const std::optional<VelkEditMenuOverrides> &overrides) {
  const VelkEditMenuOverrides given = overrides.value_or(VelkEditMenuOverrides{});
  const auto key = [](const char *k, VelkKeyModifiers modifiers) { return velkKeySequence(QString::fromLatin1(k), modifiers); };
  const VelkKeyModifiers command = VelkKeyModifier::command;
  addEditItem(menu, builtIn(QStringLiteral("Undo"), QStringLiteral("Geri Al")), key("z", command), VelkEditCommand::undo,
              given.undo, given.canUndo);
  addEditItem(menu, builtIn(QStringLiteral("Redo"), QStringLiteral("Yinele")), key("z", command | VelkKeyModifier::shift),
              VelkEditCommand::redo, given.redo, given.canRedo);
  menu->addSeparator();
  addEditItem(menu, builtIn(QStringLiteral("Cut"), QStringLiteral("Kes")), key("x", command), VelkEditCommand::cut, given.cut,
              {});
  addEditItem(menu, builtIn(QStringLiteral("Copy"), QStringLiteral("Kopyala")), key("c", command), VelkEditCommand::copy,
              given.copy, {});
  addEditItem(menu, builtIn(QStringLiteral("Paste"), QStringLiteral("Yapıştır")), key("v", command), VelkEditCommand::paste,
              given.paste, {});
  // Takes no override, so this command goes to the keyboard holder even where the application
  // overrides Paste.
  addEditItem(menu, builtIn(QStringLiteral("Paste and Match Style"), QStringLiteral("Biçimi Eşleştirerek Yapıştır")),
              key("v", command | VelkKeyModifier::shift), VelkEditCommand::pasteAndMatchStyle, {}, {});
  // Exists only where the application supplies it and, unlike the overrides above, does not give
  // way to a text field.
  if (given.duplicate) {
    addBoundItem(menu, {builtIn(QStringLiteral("Duplicate"), QStringLiteral("Çoğalt")), {}, {}, false, given.duplicate, {}},
                 key("d", command));
  }
  addEditItem(menu, builtIn(QStringLiteral("Select All"), QStringLiteral("Tümünü Seç")), key("a", command),
              VelkEditCommand::selectAll, given.selectAll, {});
}

void VelkAppMenuController::addEditItem(QMenu *menu, VelkMenuTitle title, const QKeySequence &shortcut, VelkEditCommand command,
                                        const VelkMenuCallback &override, const VelkMenuPredicate &canOverride) {
  if (!override) {
    QAction *item = addStandardItem(menu, std::move(title), shortcut,
                                    [this, command] { VelkFocusEditDispatcher::perform(command, editTarget()); });
    // Entered here, the item gets its enabled state from canPerform for the current target. Items
    // with an override are bound instead and use the predicate below.
    m_standardEditItems.insert(item, command);
    return;
  }
  // While text is being edited the text takes the command; otherwise the override runs.
  VelkMenuPredicate isEnabled = [this, canOverride] {
    // Text comes first: with canUndo false the item is still enabled while a text field has the
    // keyboard, since the field may have something to undo. Without a predicate the override
    // counts as available.
    return VelkFocusEditDispatcher::isTextInput(editTarget()) || !canOverride || canOverride();
  };
  VelkMenuCallback action = [this, command, override] {
    // The target is looked up again at the moment of the command, as the focus may have moved
    // since the item was last refreshed.
    if (QWidget *target = editTarget(); VelkFocusEditDispatcher::isTextInput(target)) {
      VelkFocusEditDispatcher::perform(command, target);
    } else {
      override();
    }
  };
  addBoundItem(menu, {std::move(title), std::move(isEnabled), {}, false, std::move(action), {}}, shortcut);
}

// Creates the action and files its callbacks under it. Title, visibility and check mark are read
// right away; isEnabled is first asked by applyBinding, or by handleMenuAction when the item is
// triggered.
QAction *VelkAppMenuController::addBoundItem(QMenu *menu, ItemBinding binding, const QKeySequence &shortcut) {
  auto *item = new QAction(velkActionText(binding.title()), menu);
  item->setShortcut(shortcut);
  if (binding.isHidden) {
    item->setVisible(!binding.isHidden());
  }
  if (binding.isChecked) {
    // Whether an item can be checked is settled here, by the presence of the callback. Qt flips a
    // checkable action when it is triggered, and the next applyBinding sets it back to what the
    // application reports.
    item->setCheckable(true);
    item->setChecked(binding.isChecked());
  }
  // Captures the item and not its binding, so the binding is looked up in the table when the item
  // is triggered.
  connect(item, &QAction::triggered, this, [this, item] { handleMenuAction(item); });
  m_itemBindings.insert(item, std::move(binding));
  menu->addAction(item);
  return item;
}

// For items that bring their own action: triggering runs it directly, without the validation that
// bound items go through. A refresh updates the title, and the enabled state too if the item is
// listed in m_standardEditItems.
QAction *VelkAppMenuController::addStandardItem(QMenu *menu, VelkMenuTitle title, const QKeySequence &shortcut,
                                                std::function<void()> perform) {
  auto *item = new QAction(velkActionText(title()), menu);
  item->setShortcut(shortcut);
  connect(item, &QAction::triggered, this, [perform = std::move(perform)] { perform(); });
  m_titleUpdaters.insert(item, std::move(title));
  menu->addAction(item);
  return item;
}

void VelkAppMenuController::appendElements(QMenu *menu, const VelkMenuElements &elements) {
  for (const VelkMenuElement &element : elements) {
    if (const auto *item = std::get_if<VelkMenuElement::Item>(&element.value)) {
      // A ready-made shortcut wins; the key equivalent with its modifiers is used when there is
      // none.
      addBoundItem(menu, {item->title, item->isEnabled, item->isHidden, item->skipWhenEditingText, item->action, item->isChecked},
                   item->shortcut.isEmpty() ? velkKeySequence(item->keyEquivalent, item->modifiers) : item->shortcut);
    } else if (const auto *divider = std::get_if<VelkMenuElement::Divider>(&element.value)) {
      QAction *separator = menu->addSeparator();
      if (divider->isHidden) {
        separator->setVisible(!divider->isHidden());
        // Separators have no binding, so their visibility is tracked in a table of its own.
        m_hiddenChecks.insert(separator, divider->isHidden);
      }
    } else {
      const auto &submenu = std::get<VelkMenuElement::Submenu>(element.value);
      auto *child = new QMenu(velkActionText(submenu.title()), menu);
      m_menuTitleUpdaters.insert(child, submenu.title);
      // The builder is kept because menuNeedsUpdate runs it again each time the submenu opens.
      m_dynamicSubmenuBuilders.insert(child, submenu.items);
      m_titleUpdaters.insert(child->menuAction(), submenu.title);
      connect(child, &QMenu::aboutToShow, this, [this, child] { menuNeedsUpdate(child); });
      // Filled now and not at first opening, so that shortcuts inside the submenu work from the
      // start.
      appendElements(child, submenu.items());
      menu->addMenu(child);
    }
  }
}

bool VelkAppMenuController::isTextInputFocused() { return VelkFocusEditDispatcher::isTextInputFocused(); }

QWidget *VelkAppMenuController::editTarget() const {
  QWidget *focus = QApplication::focusWidget();
  // The menu bar may hold the focus while the user walks through the menus; it is not something to
  // edit.
  if (focus != nullptr && qobject_cast<QMenuBar *>(focus) == nullptr) {
    return focus;
  }
  // No widget holds the keyboard while the window is inactive, as when a desktop's own menu
  // bar shows the menu: judging that nothing greyed out every Edit item over the page the user
  // was in. A holder that is no longer shown is nobody's to edit.
  QWidget *holder = m_lastKeyboardHolder.data();
  return holder != nullptr && holder->isVisible() ? holder : nullptr;
}

// Returns whether the item may run, and on the way renews its text and visibility. Hidden is asked
// first and counts as disabled, then the text-editing rule, then isEnabled. An action without a
// binding passes.
bool VelkAppMenuController::validateMenuItem(QAction *item) {
  const auto found = m_itemBindings.constFind(item);
  if (found == m_itemBindings.constEnd()) {
    return true;
  }
  const ItemBinding &binding = found.value();
  item->setText(velkActionText(binding.title()));
  if (binding.isHidden) {
    const bool hidden = binding.isHidden();
    item->setVisible(!hidden);
    if (hidden) {
      return false;
    }
  } else {
    item->setVisible(true);
  }
  // Disabling the item leaves its key to the text field: a plain-letter shortcut would otherwise
  // swallow what the user types.
  if (binding.skipWhenEditingText && VelkFocusEditDispatcher::isTextInput(editTarget())) {
    return false;
  }
  return binding.isEnabled ? binding.isEnabled() : true;
}

void VelkAppMenuController::applyBinding(QAction *item, const ItemBinding &binding) {
  item->setEnabled(validateMenuItem(item));
  if (binding.isChecked) {
    // setChecked does not emit triggered, so a refresh cannot run the item's action.
    item->setChecked(binding.isChecked());
  }
}

bool VelkAppMenuController::isTopMenu(QMenu *menu) const {
  return menu->menuAction() != nullptr && m_mainMenu->actions().contains(menu->menuAction());
}

void VelkAppMenuController::retitleMenuBar() {
  QList<QMenu *> menus;
  for (QAction *action : m_mainMenu->actions()) {
    if (action->menu() != nullptr) {
      menus.append(action->menu());
    }
  }
  if (menus.isEmpty()) {
    return;
  }
  // The usual letters of File, Edit, View and Window go to them, not to the application's name.
  menus.append(menus.takeFirst());
  // One string passes through all the calls, and the menus titled earlier choose their letters
  // first. The application menu was moved to the end for this pass: App, File, Edit, Window are
  // handled as File, Edit, Window, App. The order in the bar does not change.
  QString taken;
  for (QMenu *menu : std::as_const(menus)) {
    const auto updater = m_menuTitleUpdaters.constFind(menu);
    const QString title = updater != m_menuTitleUpdaters.constEnd() ? updater.value()() : m_configuration.appName;
    menu->setTitle(velkMnemonicText(title, taken));
  }
}

// Brings one menu up to date just before it shows. A submenu with a builder is emptied and built
// again, other menus keep their actions and have them refreshed, and the Window menu also gets a
// new list of windows.
void VelkAppMenuController::menuNeedsUpdate(QMenu *menu) {
  // The letters of the top menus depend on one another, so they are given out together, while a
  // submenu can be titled alone.
  if (isTopMenu(menu)) {
    retitleMenuBar();
  } else if (const auto title = m_menuTitleUpdaters.constFind(menu); title != m_menuTitleUpdaters.constEnd()) {
    menu->setTitle(velkActionText(title.value()()));
  }
  if (const auto builder = m_dynamicSubmenuBuilders.constFind(menu); builder != m_dynamicSubmenuBuilders.constEnd()) {
    // A copy, because the steps below remove from and insert into the same table, after which the
    // iterator may no longer be valid.
    const auto build = builder.value();
    // Has to come before clear(): it finds the table keys by walking the menu's actions, and
    // deleted actions would stay behind as dangling keys.
    unregisterBindings(menu);
    // clear() takes the submenus' actions out of the menu but does not delete the QMenu children,
    // which would pile up with each opening.
    const QList<QMenu *> oldSubmenus = menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly);
    menu->clear();
    qDeleteAll(oldSubmenus);
    appendElements(menu, build());
    return;
  }
  for (QAction *item : menu->actions()) {
    if (const auto binding = m_itemBindings.constFind(item); binding != m_itemBindings.constEnd()) {
      applyBinding(item, binding.value());
      // applyBinding has already handled title, visibility, enabled state and check mark.
      continue;
    }
    if (const auto title = m_titleUpdaters.constFind(item); title != m_titleUpdaters.constEnd()) {
      item->setText(velkActionText(title.value()()));
    }
    if (const auto hidden = m_hiddenChecks.constFind(item); hidden != m_hiddenChecks.constEnd()) {
      item->setVisible(!hidden.value()());
    }
    if (const auto edit = m_standardEditItems.constFind(item); edit != m_standardEditItems.constEnd()) {
      item->setEnabled(VelkFocusEditDispatcher::canPerform(edit.value(), editTarget()));
    }
  }
  if (menu == m_windowsMenu) {
    for (QAction *entry : menu->actions()) {
      // The property marks what the last opening added, the separator included, so the fixed items
      // above stay. actions() returns a list of its own, which makes removing during the loop
      // possible.
      if (entry->property(windowEntryProperty).toBool()) {
        menu->removeAction(entry);
        delete entry;
      }
    }
    const QList<QWidget *> windows = visibleTopLevelWindows();
    for (QWidget *window : windows) {
      // Added with the first window, so there is no stray separator when no window is visible.
      if (window == windows.front()) {
        menu->addSeparator()->setProperty(windowEntryProperty, true);
      }
      auto *entry = new QAction(velkActionText(shownWindowTitle(window)), menu);
      entry->setProperty(windowEntryProperty, true);
      entry->setCheckable(true);
      entry->setChecked(window == QApplication::activeWindow());
      // The window may be destroyed between opening the menu and choosing the entry; the guarded
      // pointer is then null and nothing happens.
      connect(entry, &QAction::triggered, this, [target = QPointer<QWidget>(window)] {
        if (target) {
          target->showNormal();
          target->raise();
          target->activateWindow();
        }
      });
      menu->addAction(entry);
    }
  }
}

// Reads the titles and states again for everything in the tables. Submenus are not rebuilt here:
// their present items are refreshed, and new ones appear at the next opening.
void VelkAppMenuController::refreshAll() {
  for (auto it = m_menuTitleUpdaters.cbegin(); it != m_menuTitleUpdaters.cend(); ++it) {
    it.key()->setTitle(velkActionText(it.value()()));
  }
  for (auto it = m_titleUpdaters.cbegin(); it != m_titleUpdaters.cend(); ++it) {
    it.key()->setText(velkActionText(it.value()()));
  }
  for (auto it = m_hiddenChecks.cbegin(); it != m_hiddenChecks.cend(); ++it) {
    it.key()->setVisible(!it.value()());
  }
  for (auto it = m_standardEditItems.cbegin(); it != m_standardEditItems.cend(); ++it) {
    it.key()->setEnabled(VelkFocusEditDispatcher::canPerform(it.value(), editTarget()));
  }
  for (auto it = m_itemBindings.cbegin(); it != m_itemBindings.cend(); ++it) {
    applyBinding(it.key(), it.value());
  }
  // Comes last because the first loop gave the top menus plain titles, without their mnemonic
  // letters.
  retitleMenuBar();
}

void VelkAppMenuController::handleMenuAction(QAction *item) {
  // A shortcut may fire before any refresh caught up with the application's state.
  if (!validateMenuItem(item)) {
    return;
  }
  // Looked up after the validation, which runs callbacks of the application.
  const auto found = m_itemBindings.constFind(item);
  if (found != m_itemBindings.constEnd() && found.value().action) {
    // A copy keeps the callback alive while it runs, even if the action leads to a rebuild that
    // removes this binding.
    const VelkMenuCallback action = found.value().action;
    action();
  }
}

// Forgets the items of a menu and, going down, those of its submenus. m_standardEditItems is left
// alone, because appendElements, which fills the rebuilt menus, does not add to it.
void VelkAppMenuController::unregisterBindings(QMenu *menu) {
  for (QAction *item : menu->actions()) {
    m_itemBindings.remove(item);
    m_hiddenChecks.remove(item);
    m_titleUpdaters.remove(item);
    if (QMenu *submenu = item->menu()) {
      unregisterBindings(submenu);
      m_menuTitleUpdaters.remove(submenu);
      m_dynamicSubmenuBuilders.remove(submenu);
    }
  }
}

void VelkAppMenuController::installMenuBar(QMainWindow *window) const {
  auto *bar = new QMenuBar(window);
  for (QAction *menu : m_mainMenu->actions()) {
    // The bar is the window's own but the actions belong to the shared menus, so a refresh of one
    // action shows in each window.
    bar->addAction(menu);
  }
  window->setMenuBar(bar);
  // Owned by the bar, so that the action and its connection go when the bar does.
  auto *openFirstMenu = new QAction(bar);
  openFirstMenu->setShortcut(QKeySequence(Qt::Key_F10));
  openFirstMenu->setShortcutContext(Qt::WindowShortcut);
  connect(openFirstMenu, &QAction::triggered, bar, [bar] {
    for (QAction *menu : bar->actions()) {
      // Passes over hidden or disabled menus, so F10 lands on the first one that can open.
      if (menu->isVisible() && menu->isEnabled()) {
        bar->setActiveAction(menu);
        return;
      }
    }
  });
  // An action's shortcut works through a widget it was added to; being a child of the bar is not
  // enough.
  window->addAction(openFirstMenu);
}
