// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QFlags>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <variant>

// The modifier keys of a shortcut, named as the menu model names them. Command stands for
// Ctrl and Option for Alt; Control, the third modifier of the model, becomes Meta.
enum class VelkKeyModifier : quint8 { command = 1, shift = 2, option = 4, control = 8 };
Q_DECLARE_FLAGS(VelkKeyModifiers, VelkKeyModifier)
Q_DECLARE_OPERATORS_FOR_FLAGS(VelkKeyModifiers)

// The shortcut for a key and its modifiers; none for an empty key. A single upper-case
// letter implies Shift, as the model's key equivalents do.
QKeySequence velkKeySequence(const QString &keyEquivalent, VelkKeyModifiers modifiers);
// A title as an action or menu text: "&" is doubled so that it shows instead of marking a mnemonic.
QString velkActionText(const QString &title);
// A menu bar title with its mnemonic: "&" before the first letter of `title` that is not in
// `taken` yet (compared in lower case), which then takes it; the plain action text when every
// letter is taken.
QString velkMnemonicText(const QString &title, QString &taken);

struct VelkMenuElement;

using VelkMenuTitle = std::function<QString()>;
using VelkMenuPredicate = std::function<bool()>;
using VelkMenuCallback = std::function<void()>;
using VelkMenuElements = QList<VelkMenuElement>;

// One element of an application's menu description. Every visible property is a callback
// that the menu controller asks again whenever the menu is about to show or is refreshed.
struct VelkMenuElement {
  struct Item {
    VelkMenuTitle title;
    QString keyEquivalent;       // "" for no shortcut
    VelkKeyModifiers modifiers;  // applied only with a key
    VelkMenuPredicate isEnabled; // absent: enabled
    VelkMenuPredicate isHidden;  // absent: visible
    bool skipWhenEditingText = false;
    VelkMenuCallback action;
    VelkMenuPredicate isChecked; // absent: the item cannot be checked
    QKeySequence shortcut;       // when set, it stands for keyEquivalent and modifiers
  };
  struct Divider {
    VelkMenuPredicate isHidden; // absent: visible
  };
  struct Submenu {
    VelkMenuTitle title;
    // Asked when the submenu is built and again each time it opens.
    std::function<VelkMenuElements()> items;
  };

  std::variant<Item, Divider, Submenu> value;

  static VelkMenuElement item(Item item) { return {std::move(item)}; }
  static VelkMenuElement divider(VelkMenuPredicate isHidden = {}) { return {Divider{std::move(isHidden)}}; }
  static VelkMenuElement submenu(VelkMenuTitle title, std::function<VelkMenuElements()> items) {
    return {Submenu{std::move(title), std::move(items)}};
  }

  // The language submenu: the system entry, a divider, then every interface language; the
  // active choice carries the "✓ " prefix in its title.
  static VelkMenuElement languageSubmenu(std::function<VelkLanguage()> current, std::function<void(VelkLanguage)> onSelect);
};

// One top-level menu of the application.
struct VelkCustomMenu {
  VelkCustomMenu(VelkMenuTitle title, VelkMenuElements elements) : title(std::move(title)), elements(std::move(elements)) {}
  VelkCustomMenu(const QString &title, VelkMenuElements elements)
      : title([title] { return title; }), elements(std::move(elements)) {}

  VelkMenuTitle title;
  VelkMenuElements elements;
};

// Replacements for the standard Edit actions; every field is optional.
struct VelkEditMenuOverrides {
  VelkMenuCallback undo;
  VelkMenuPredicate canUndo;
  VelkMenuCallback redo;
  VelkMenuPredicate canRedo;
  VelkMenuCallback cut;
  VelkMenuCallback copy;
  VelkMenuCallback paste;
  VelkMenuCallback duplicate; // the Edit menu has Duplicate only with this
  VelkMenuCallback selectAll;
};
