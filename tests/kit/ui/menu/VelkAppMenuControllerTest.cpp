// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/menu/VelkAppMenuController.h"
#include "kit/ui/accessibility/VelkScrollAreaAccessible.h"
#include "kit/ui/menu/VelkAppKitLauncher.h"
#include "tests/kit/ui/support/UiLanguageSupport.h"
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds menu controllers from small configurations and checks what the user would get: titles,
// shortcuts, enabled and hidden items, and the view a command reaches. The configuration asks for
// its language through a callback that reads the fixture's field, so a test switches language by
// writing the field and then opening or refreshing menus. Opening is mostly imitated by emitting
// aboutToShow, which brings a menu up to date without a popup. The later tests use real windows,
// because the focus and real key presses decide where an Edit command goes.
class MenuController : public UiLanguageTest {
protected:
  void SetUp() override {
    UiLanguageTest::SetUp();
    // Comes after the base fixture's set-up, so English is current whatever that left behind.
    VelkLanguage::setCurrent(VelkLanguage::en);
  }

  VelkAppMenuConfiguration configuration() {
    VelkAppMenuConfiguration config;
    config.appName = QStringLiteral("VelkUDF");
    // Captures the fixture, not a copy of the language, so a controller already built sees a later
    // change of the field.
    config.language = [this] { return language; };
    return config;
  }

  // Tests address the menus by position. The application menu is at 0; Edit is at 1, or at 2 when
  // file items bring in a File menu before it.
  static QList<QMenu *> topMenus(const VelkAppMenuController &controller) {
    QList<QMenu *> menus;
    for (QAction *action : controller.mainMenu()->actions()) {
      menus.append(action->menu());
    }
    return menus;
  }

  // Separators are written as "---", so one list comparison covers the grouping as well as the
  // texts.
  static QStringList titles(const QMenu *menu) {
    QStringList texts;
    for (QAction *action : menu->actions()) {
      texts.append(action->isSeparator() ? QStringLiteral("---") : action->text());
    }
    return texts;
  }

  // Compares the exact text in the language now shown, with a literal ampersand doubled. The
  // callers use the result at once, so the title they ask for must exist.
  static QAction *find(const QMenu *menu, const QString &text) {
    for (QAction *action : menu->actions()) {
      if (action->text() == text) {
        return action;
      }
    }
    return nullptr;
  }

  // Emits what Qt emits just before a menu appears. No popup takes the keyboard, so the focus
  // stays where the test put it.
  static void open(QMenu *menu) { Q_EMIT menu->aboutToShow(); }

  VelkLanguage language = VelkLanguage::en;
};

// A window with a line edit and a button, to move the focus between text and not text.
struct FocusWindow {
  // The field and the button already exist here, made by their member initialisers. Adding them to
  // the layout makes them children of the window, which deletes them.
  FocusWindow() {
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(button);
    button->setFocusPolicy(Qt::StrongFocus);
    window.show();
    QApplication::setActiveWindow(&window);
  }
  void focus(QWidget *widget) {
    widget->setFocus(Qt::OtherFocusReason);
    // Lets work that the focus change has queued run before the test looks at the menus.
    QApplication::processEvents();
  }
  QWidget window;
  QLineEdit *field = new QLineEdit;
  QPushButton *button = new QPushButton(QStringLiteral("Button"));
};

}

TEST_F(MenuController, barHoldsAppFileEditCustomAndWindowMenusInOrder) {
  VelkAppMenuConfiguration config = configuration();
  config.onOpenSettings = [] {};
  config.fileMenuItems = {VelkMenuElement::item(
      {[] { return QStringLiteral("Open…"); }, QStringLiteral("o"), VelkKeyModifier::command, {}, {}, false, [] {}, {}, {}})};
  // These two force the mnemonics apart. File has F, so Format takes its o; View has V and Edit
  // has E, so VelkUDF, which chooses last, is left with its l.
  config.customMenus = {VelkCustomMenu(QStringLiteral("Format"), {}), VelkCustomMenu(QStringLiteral("View"), {})};
  const VelkAppMenuController controller(config);
  QStringList names;
  for (QMenu *menu : topMenus(controller)) {
    names.append(menu->title());
  }
  // Every title carries an Alt mnemonic; the application's name chooses its letter last.
  EXPECT_EQ(names, (QStringList{"Ve&lkUDF", "&File", "&Edit", "F&ormat", "&View", "&Window"}));
  EXPECT_EQ(topMenus(controller).last(), controller.windowsMenu());
  EXPECT_EQ(titles(topMenus(controller)[0]),
            (QStringList{"Settings…", "---", "Send Feedback && Ideas…", "---", "Hide VelkUDF", "---", "Quit VelkUDF"}));
  EXPECT_EQ(topMenus(controller)[0]->actions()[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
  // Linux desktops hide windows themselves; Ctrl+H stays with the text being typed into.
  EXPECT_TRUE(find(topMenus(controller)[0], QStringLiteral("Hide VelkUDF"))->shortcut().isEmpty());
  // The key is given in lower case, and the command modifier becomes Ctrl on this platform.
  EXPECT_EQ(find(topMenus(controller)[1], QStringLiteral("Open…"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_TRUE(topMenus(controller)[3]->actions().isEmpty()) << "an empty custom menu still shows";
}

TEST_F(MenuController, withoutSettingsOrFileItemsTheBarIsShorter) {
  VelkAppMenuConfiguration config = configuration();
  // A title alone brings no settings entry. It takes onOpenSettings as well, so the menu below
  // starts with the feedback entry.
  config.settingsTitle = [] { return QStringLiteral("Preferences"); };
  const VelkAppMenuController controller(config);
  const QList<QMenu *> menus = topMenus(controller);
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(menus[1]->title(), QStringLiteral("&Edit"));
  EXPECT_EQ(titles(menus[0]).first(), QStringLiteral("Send Feedback && Ideas…"));
  EXPECT_EQ(titles(controller.windowsMenu()), (QStringList{"Minimize", "Close Window", "---", "Bring All to Front"}));
  EXPECT_TRUE(find(controller.windowsMenu(), QStringLiteral("Close Window"))->shortcut().isEmpty());
}

// The Window menu names each window as its frame does: the modification mark where the title
// keeps its place ("[*]"), nothing there while the window is unmodified, and "[*][*]" written
// as the literal "[*]" it stands for.
TEST_F(MenuController, theWindowMenuNamesWindowsAsTheirFramesDo) {
  const VelkAppMenuController controller(configuration());
  struct Case {
    const char *title;
    bool modified;
    const char *listed;
  };
  const std::vector<Case> cases = {
      {"dilekce.udf[*] — VelkUDF", false, "dilekce.udf — VelkUDF"},
      {"dilekce.udf[*] — VelkUDF", true, "dilekce.udf* — VelkUDF"},
      {"ek[*][*]1.udf[*] — VelkUDF", true, "ek[*]1.udf* — VelkUDF"},
      {"Tom & Jerry.udf[*]", false, "Tom && Jerry.udf"},
      {"VelkUDF", false, "VelkUDF"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.title);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(c.title));
    window.setWindowModified(c.modified);
    window.show();
    // The window has to be shown before this, because the list of windows is brought up to date as
    // the menu opens.
    open(controller.windowsMenu());
    // Skips the four fixed entries: Minimize, Close Window, a separator and Bring All to Front.
    // What remains must be one separator and one window, so the window of the previous round must
    // have left the list.
    EXPECT_EQ(titles(controller.windowsMenu()).mid(4), (QStringList{QStringLiteral("---"), QString::fromUtf8(c.listed)}));
  }
}

TEST_F(MenuController, closeWindowTakesItsKeyAndABareKeyWorks) {
  VelkAppMenuConfiguration config = configuration();
  config.closeWindowKeyEquivalent = QStringLiteral("w");
  config.closeWindowModifiers = VelkKeyModifier::command;
  const VelkAppMenuController controller(config);
  EXPECT_EQ(find(controller.windowsMenu(), QStringLiteral("Close Window"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
  // Changing the configuration calls for a second controller here. Without modifiers, the key
  // alone becomes the shortcut.
  config.closeWindowModifiers = {};
  const VelkAppMenuController bare(config);
  EXPECT_EQ(find(bare.windowsMenu(), QStringLiteral("Close Window"))->shortcut(), QKeySequence(QStringLiteral("W")));
}

TEST_F(MenuController, titlesFollowTheLanguageWhenAMenuOpensAndTheAppMenuKeepsItsName) {
  VelkAppMenuConfiguration config = configuration();
  config.onOpenSettings = [] {};
  config.customMenus = {
      VelkCustomMenu([this] { return language == VelkLanguage::tr ? QStringLiteral("Biçim") : QStringLiteral("Format"); }, {})};
  const VelkAppMenuController controller(config);
  // The menus were built in English. The switch comes afterwards, so Turkish titles can only come
  // from a refresh.
  language = VelkLanguage::tr;
  for (QMenu *menu : topMenus(controller)) {
    open(menu);
  }
  QStringList names;
  for (QMenu *menu : topMenus(controller)) {
    names.append(menu->title());
  }
  // The mnemonics are chosen again for the new titles. No View menu claims V this time, so the
  // application's name gets its first letter.
  EXPECT_EQ(names, (QStringList{"&VelkUDF", "&Düzen", "&Biçim", "&Pencere"}));
  EXPECT_EQ(titles(topMenus(controller)[0]), (QStringList{"Ayarlar…", "---", "Geri Bildirim && Fikir Gönder…", "---",
                                                          "VelkUDF Uygulamasını Gizle", "---", "VelkUDF Uygulamasından Çık"}));
  EXPECT_EQ(titles(topMenus(controller)[1]), (QStringList{"Geri Al", "Yinele", "---", "Kes", "Kopyala", "Yapıştır",
                                                          "Biçimi Eşleştirerek Yapıştır", "Tümünü Seç"}));
  // Takes just the fixed entries, leaving out whatever windows may be listed after them.
  EXPECT_EQ(titles(controller.windowsMenu()).mid(0, 4), (QStringList{"Küçült", "Pencereyi Kapat", "---", "Tümünü Öne Getir"}));
}

TEST_F(MenuController, aHiddenItemIsDisabledAndItsShortcutDoesNothing) {
  bool hidden = true;
  int runs = 0;
  VelkAppMenuConfiguration config = configuration();
  config.customMenus = {VelkCustomMenu(QStringLiteral("Tools"), {VelkMenuElement::item({[] { return QStringLiteral("Mask"); },
                                                                                        QStringLiteral("k"),
                                                                                        VelkKeyModifier::command,
                                                                                        {},
                                                                                        [&hidden] { return hidden; },
                                                                                        false,
                                                                                        [&runs] { ++runs; },
                                                                                        {},
                                                                                        {}}),
                                                                 VelkMenuElement::divider([&hidden] { return hidden; })})};
  VelkAppMenuController controller(config);
  // There are no file items, so the custom menu follows the application menu and Edit.
  QMenu *tools = topMenus(controller)[2];
  QAction *mask = tools->actions()[0];
  EXPECT_FALSE(mask->isVisible()) << "hidden when built";
  open(tools);
  EXPECT_FALSE(mask->isVisible());
  EXPECT_FALSE(mask->isEnabled());
  EXPECT_FALSE(tools->actions()[1]->isVisible());
  // trigger() does nothing on a disabled action, so the test first asks for the item to be
  // enabled. The handler must still not run while the hidden callback answers true.
  mask->setEnabled(true);
  mask->trigger(); // a shortcut that fired before any refresh
  EXPECT_EQ(runs, 0);
  // Flipping the flag tells the controller nothing; the item and the divider come back when the
  // menu opens and asks their callbacks again.
  hidden = false;
  open(tools);
  EXPECT_TRUE(mask->isVisible());
  EXPECT_TRUE(tools->actions()[1]->isVisible());
  mask->trigger();
  EXPECT_EQ(runs, 1);
}

TEST_F(MenuController, skipWhenEditingTextDisablesWhileATextFieldHasTheFocus) {
  int runs = 0;
  VelkAppMenuConfiguration config = configuration();
  // The `true` below is the flag that makes the item stand back while text is edited; the other
  // tests pass false there.
  config.fileMenuItems = {VelkMenuElement::item({[] { return QStringLiteral("Bold"); },
                                                 QStringLiteral("b"),
                                                 VelkKeyModifier::command,
                                                 {},
                                                 {},
                                                 true,
                                                 [&runs] { ++runs; },
                                                 {},
                                                 {}})};
  VelkAppMenuController controller(config);
  QAction *bold = topMenus(controller)[1]->actions()[0];
  FocusWindow window;
  window.focus(window.field);
  ASSERT_TRUE(VelkAppMenuController::isTextInputFocused());
  EXPECT_FALSE(bold->isEnabled()) << "refreshed on the focus change";
  // Undoes the refresh by hand, as if the shortcut arrived while the item was still enabled. The
  // count stays at 0 only if the item asks about the focus again when it runs.
  bold->setEnabled(true);
  bold->trigger();
  EXPECT_EQ(runs, 0);
  window.focus(window.button);
  EXPECT_FALSE(VelkAppMenuController::isTextInputFocused());
  // Leaving the field is enough to enable the item again; no menu has been opened in this test.
  EXPECT_TRUE(bold->isEnabled());
  bold->trigger();
  EXPECT_EQ(runs, 1);
}

TEST_F(MenuController, editMenuWithoutOverridesSendsCommandsToTheFocusedField) {
  VelkAppMenuController controller(configuration());
  QMenu *edit = topMenus(controller)[1];
  EXPECT_EQ(titles(edit), (QStringList{"Undo", "Redo", "---", "Cut", "Copy", "Paste", "Paste and Match Style", "Select All"}));
  EXPECT_EQ(find(edit, QStringLiteral("Redo"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
  FocusWindow window;
  window.focus(window.field);
  window.field->setText(QStringLiteral("kept"));
  // The text was set after the focus change, so the menu is opened to have its items judged
  // against the field as it is now.
  open(edit);
  EXPECT_TRUE(find(edit, QStringLiteral("Select All"))->isEnabled());
  EXPECT_FALSE(find(edit, QStringLiteral("Copy"))->isEnabled()) << "nothing selected";
  // The command has no handler of its own here; it goes to the widget with the focus, and the
  // selected text shows that it arrived.
  find(edit, QStringLiteral("Select All"))->trigger();
  EXPECT_EQ(window.field->selectedText(), QStringLiteral("kept"));
  window.focus(window.button);
  open(edit);
  EXPECT_FALSE(find(edit, QStringLiteral("Select All"))->isEnabled()) << "a button edits nothing";
}

TEST_F(MenuController, editOverridesRunUnlessTextIsBeingEdited) {
  int pastes = 0;
  int duplicates = 0;
  bool canUndo = false;
  VelkAppMenuConfiguration config = configuration();
  VelkEditMenuOverrides overrides;
  overrides.undo = [] {};
  overrides.canUndo = [&canUndo] { return canUndo; };
  overrides.canRedo = [] { return false; }; // without `redo` it has no effect
  overrides.paste = [&pastes] { ++pastes; };
  // This override is what adds the Duplicate entry. The Edit menu without overrides has none.
  overrides.duplicate = [&duplicates] { ++duplicates; };
  config.editOverrides = overrides;
  VelkAppMenuController controller(config);
  QMenu *edit = topMenus(controller)[1];
  EXPECT_EQ(titles(edit),
            (QStringList{"Undo", "Redo", "---", "Cut", "Copy", "Paste", "Paste and Match Style", "Duplicate", "Select All"}));
  EXPECT_EQ(find(edit, QStringLiteral("Duplicate"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));

  FocusWindow window;
  // A button edits no text, so from here on the overrides decide, both on what is enabled and on
  // what runs.
  window.focus(window.button);
  open(edit);
  EXPECT_FALSE(find(edit, QStringLiteral("Undo"))->isEnabled());
  canUndo = true;
  open(edit);
  EXPECT_TRUE(find(edit, QStringLiteral("Undo"))->isEnabled());
  find(edit, QStringLiteral("Paste"))->trigger();
  EXPECT_EQ(pastes, 1);

  // Gives the field something to paste, so the text that arrives there proves where the command
  // went.
  QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
  window.focus(window.field);
  // The override now refuses, so if Undo is enabled below, the override was not what decided.
  canUndo = false;
  open(edit);
  EXPECT_TRUE(find(edit, QStringLiteral("Undo"))->isEnabled()) << "the text decides while it is edited";
  find(edit, QStringLiteral("Paste"))->trigger();
  // Still 1 from the button's turn: the paste went into the field and did not run the override
  // too.
  EXPECT_EQ(pastes, 1);
  EXPECT_EQ(window.field->text(), QStringLiteral("pasted"));
  find(edit, QStringLiteral("Duplicate"))->trigger();
  EXPECT_EQ(duplicates, 1) << "Duplicate never defers to the text";
}

TEST_F(MenuController, modelSubmenusAreRebuiltOnEachOpening) {
  // The counter also sets the content: build number n gives n entries, except the second, which
  // gives none. One, zero and three entries thus tell the builds apart.
  int builds = 0;
  int runs = 0;
  VelkAppMenuConfiguration config = configuration();
  config.customMenus = {VelkCustomMenu(
      QStringLiteral("View"),
      {VelkMenuElement::item({[] { return QStringLiteral("Fixed"); }, {}, {}, {}, {}, false, [] {}, {}, {}}),
       VelkMenuElement::submenu(
           [] { return QStringLiteral("Recent"); },
           [&builds, &runs] {
             ++builds;
             VelkMenuElements items;
             for (int i = 0; i < builds; ++i) {
               // The index is captured by value, because the title is asked for after the loop
               // variable is gone.
               items.append(VelkMenuElement::item(
                   {[i] { return QStringLiteral("Entry %1").arg(i); }, {}, {}, {}, {}, false, [&runs] { ++runs; }, {}, {}}));
             }
             return builds == 2 ? VelkMenuElements{} : items;
           })})};
  VelkAppMenuController controller(config);
  QMenu *view = topMenus(controller)[2];
  QAction *fixed = view->actions()[0];
  QMenu *recent = view->actions()[1]->menu();
  // No menu has been opened yet, so this entry comes from the build made while the controller was
  // constructed.
  EXPECT_EQ(titles(recent), QStringList{"Entry 0"});
  open(recent);
  EXPECT_TRUE(recent->actions().isEmpty()) << "an empty list gives an empty submenu";
  // The same QMenu is filled again, and its entries are new actions. That is why the action to
  // trigger is fetched after this opening.
  open(recent);
  EXPECT_EQ(titles(recent), (QStringList{"Entry 0", "Entry 1", "Entry 2"}));
  recent->actions()[2]->trigger();
  EXPECT_EQ(runs, 1);
  open(view);
  EXPECT_EQ(view->actions()[0], fixed) << "the custom menu's own items are not rebuilt";
}

TEST_F(MenuController, launcherPutsTheBarOnMainWindowsAndTellsTheDelegate) {
  // install() takes ownership of the delegate, so it counts into an integer that the test keeps.
  struct Delegate : VelkApplicationDelegate {
    explicit Delegate(int *launches) : launches(launches) {}
    void applicationDidFinishLaunching() override { ++*launches; }
    int *launches;
  };
  int launches = 0;
  VelkAppMenuConfiguration config = configuration();
  config.fileMenuItems = {VelkMenuElement::item({[] { return QStringLiteral("New"); }, {}, {}, {}, {}, false, [] {}, {}, {}})};
  VelkAppKitLauncher::install(std::make_unique<Delegate>(&launches), config);
  ASSERT_NE(VelkAppKitLauncher::menuController(), nullptr);
  // The launched program's scroll areas answer a screen reader through the kit's interface,
  // which survives a child index that a hidden scroll bar made stale.
  QScrollArea scrollArea;
  EXPECT_NE(dynamic_cast<VelkScrollAreaAccessible *>(QAccessible::queryAccessibleInterface(&scrollArea)), nullptr);
  QMainWindow window;
  window.resize(420, 120);
  window.setCentralWidget(new QWidget);
  window.show();
  // The window never asks for a menu bar. Running the events that showing it caused lets the
  // launcher put one there.
  QApplication::processEvents();
  // QMainWindow makes an empty bar when asked for one it lacks, so the titles compared below are
  // the real evidence.
  ASSERT_NE(window.menuBar(), nullptr);
  QStringList names;
  for (QAction *action : window.menuBar()->actions()) {
    names.append(action->text());
  }
  EXPECT_EQ(names, (QStringList{"&VelkUDF", "&File", "&Edit", "&Window"}));
  EXPECT_EQ(launches, 1);
  UiScreenshots::save(window, QStringLiteral("menu-bar-en"));
  language = VelkLanguage::tr;
  // No menu is opened after the language changes, so the titles on the bar have to be refreshed by
  // this call before the picture is taken.
  VelkAppKitLauncher::menuController()->refreshAll();
  UiScreenshots::save(window, QStringLiteral("menu-bar-tr"));
  QMenu *edit = window.menuBar()->actions()[2]->menu();
  // popup() returns at once, where exec() would block until the menu closed and leave no chance to
  // save the picture.
  edit->popup(window.mapToGlobal(QPoint(40, 20)));
  QApplication::processEvents();
  UiScreenshots::save(*edit, QStringLiteral("menu-edit-tr"));
  edit->hide();
}

// Items follow the application's state as soon as it says it changed, so a shortcut works
// without a menu having been opened; the bar opens from the keyboard.
TEST_F(MenuController, stateChangesReachItemsAtOnceAndMenusOpenFromTheKeyboard) {
  bool hasDocument = false;
  bool bold = false;
  int saves = 0;
  VelkMenuCallback refresh;
  VelkAppMenuConfiguration config = configuration();
  // Save is enabled by its fourth argument and carries a ready key sequence as its last, in place
  // of a key and modifiers. The callback near the end of Bold gives its checked state.
  config.fileMenuItems = {
      VelkMenuElement::item({[] { return QStringLiteral("Save"); },
                             {},
                             {},
                             [&] { return hasDocument; },
                             {},
                             false,
                             [&] { ++saves; },
                             {},
                             QKeySequence(QStringLiteral("Ctrl+S"))}),
      VelkMenuElement::item({[] { return QStringLiteral("Bold"); }, {}, {}, {}, {}, false, [] {}, [&] { return bold; }, {}})};
  // The controller hands over its refresh callback while it is being constructed. The test keeps
  // it and calls it to announce a change of state.
  config.observeState = [&](VelkMenuCallback callback) { refresh = std::move(callback); };
  VelkAppMenuController controller(config);
  ASSERT_TRUE(static_cast<bool>(refresh));
  QMainWindow window;
  // Not the bar of an application launched by an earlier test.
  window.setProperty("velkMenuBarInstalled", true);
  controller.installMenuBar(&window);
  window.resize(400, 300);
  window.show();
  QApplication::setActiveWindow(&window);
  // Shortcuts act in the active window, so the key presses below would be lost without this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QMenu *file = topMenus(controller)[1];
  QAction *boldItem = find(file, QStringLiteral("Bold"));

  // There is no document yet, so the item is disabled and its shortcut must save nothing.
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 0);
  hasDocument = true;
  bold = true;
  // Both variables have changed, but the items learn of it through this call. Without it, Save
  // would stay disabled and the second Ctrl+S would do nothing.
  refresh();
  QAction *saveItem = find(file, QStringLiteral("Save"));
  EXPECT_TRUE(saveItem->isEnabled()) << "no menu was opened";
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);
  // Having a checked callback is what makes the item checkable.
  EXPECT_TRUE(boldItem->isCheckable());
  EXPECT_TRUE(boldItem->isChecked());

  // Escape goes to the open popups first, then once more to whatever holds the keyboard, so that
  // the menu bar lets go before the next key. The loop ends after three tries, so a popup that
  // ignores Escape cannot hang the test.
  const auto closePopups = [] {
    for (int i = 0; i < 3 && QApplication::activePopupWidget() != nullptr; ++i) {
      QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    }
    // The window holds nothing that must have the focus, so the focus widget may be null and the
    // key then goes to the active window.
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : QApplication::activeWindow(),
                    Qt::Key_Escape);
    return QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000);
  };
  QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == file; }, 2000)) << "Alt+F opens File";
  ASSERT_TRUE(closePopups());
  QTest::keyClick(&window, Qt::Key_F10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == topMenus(controller)[0]; }, 2000))
      << "F10 opens the first menu";
  ASSERT_TRUE(closePopups());
}

namespace {

// A view that edits on its own terms, as the editor's web page does: it takes the Edit commands
// while it holds the keyboard, and keeps its selection when a menu takes the keyboard.
class OwnTermsEditor : public QWidget, public VelkEditCommandTarget {
public:
  // A plain QWidget does not take the focus by Tab or click unless told to.
  OwnTermsEditor() { setFocusPolicy(Qt::StrongFocus); }
  // `focus` is the view the controller acts for, which need not be QApplication::focusWidget(). In
  // the tests below it is this editor even while no widget holds the focus, so the answer must
  // rest on the argument and not on hasFocus().
  bool canPerformEditCommand(VelkEditCommand, const QWidget *focus) const override { return focus == this; }
  void performEditCommand(VelkEditCommand command, const QWidget *focus) override {
    if (focus == this) {
      performed.push_back(command);
    }
  }
  // Keeps each command in order of arrival, so one sent twice would show as well as one that never
  // came.
  std::vector<VelkEditCommand> performed;
};

}

// A menu opened from the keyboard puts the menu bar in charge of the keyboard; the Edit menu
// still speaks for the view that had it, and its Copy goes there.
TEST_F(MenuController, theEditMenuOpenedFromTheKeyboardActsOnTheViewThatHadTheKeyboard) {
  VelkAppMenuController controller(configuration());
  QMainWindow window;
  // Marks the window as already served, so the bar installed next is this test's own and not one
  // from a launcher set up earlier.
  window.setProperty("velkMenuBarInstalled", true);
  controller.installMenuBar(&window);
  auto *editor = new OwnTermsEditor;
  window.setCentralWidget(editor);
  window.resize(400, 300);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  editor->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }, 2000));
  QMenu *edit = topMenus(controller)[1];

  // A real key press, unlike open(), moves the keyboard to the menu bar, which is the situation
  // under test.
  QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == edit; }, 2000)) << "Alt+E opens Edit";
  QAction *copy = find(edit, QStringLiteral("Copy"));
  EXPECT_TRUE(copy->isEnabled());
  EXPECT_TRUE(find(edit, QStringLiteral("Select All"))->isEnabled());
  // Picks Copy and confirms it with Return, as a keyboard user would. trigger() would skip the
  // closing of the menu and the return of the focus that are checked next.
  edit->setActiveAction(copy);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
  EXPECT_EQ(editor->performed, std::vector<VelkEditCommand>{VelkEditCommand::copy});
  EXPECT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }, 2000)) << "the keyboard is back in the view";
}

// While the window is inactive no widget holds the keyboard, as when a desktop's own menu bar
// shows the menu: the Edit menu still speaks for the view the user was in, until that view is
// no longer shown.
TEST_F(MenuController, theEditMenuOfAnInactiveWindowActsOnTheViewThatHadTheKeyboard) {
  VelkAppMenuController controller(configuration());
  // No menu bar is installed in this window; open() and trigger() stand in for a desktop that
  // shows the menu itself.
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  auto *editor = new OwnTermsEditor;
  layout->addWidget(editor);
  window.show();
  QApplication::setActiveWindow(&window);
  editor->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }, 2000));
  QMenu *edit = topMenus(controller)[1];
  QAction *copy = find(edit, QStringLiteral("Copy"));

  // Leaves the application without a focus widget, as an inactive window does. The controller has
  // to remember the editor from before.
  editor->clearFocus();
  ASSERT_EQ(QApplication::focusWidget(), nullptr);
  EXPECT_TRUE(copy->isEnabled()) << "the refresh at the focus change";
  open(edit);
  EXPECT_TRUE(copy->isEnabled());
  EXPECT_TRUE(find(edit, QStringLiteral("Select All"))->isEnabled());
  // The command must be sent to the remembered editor with the editor as its focus argument, or
  // performEditCommand would drop it.
  copy->trigger();
  EXPECT_EQ(editor->performed, std::vector<VelkEditCommand>{VelkEditCommand::copy});

  // The editor still exists and is still the last view that had the keyboard, but a hidden view
  // may not receive commands. The next opening has to notice this.
  editor->hide();
  open(edit);
  EXPECT_FALSE(copy->isEnabled()) << "the view is gone from the window";
}
