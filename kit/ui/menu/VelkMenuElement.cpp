// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/menu/VelkMenuElement.h"

#include "kit/Localization/VelkLocalizationStore.h"

namespace {

// Turns the values of a menu description into what Qt's actions and menus expect, and builds the
// language submenu from the same kind of elements. velkKeySequence gets the key code from keyOf
// and adds the modifiers, with 0 meaning no shortcut. velkMnemonicText relies on velkActionText
// for escaping and records used letters in the caller's string, so the order in which titles are
// passed decides which letter each one gets.
const QString checkmarkPrefix = QStringLiteral("\u2713 ");

int keyOf(const QString &keyEquivalent) {
  if (keyEquivalent.size() != 1) {
    // Longer texts are parsed as portable key names. Only the key of the first chord is kept, so
    // "Ctrl+S" gives just S and the modifiers must come from the separate argument.
    const QKeySequence parsed = QKeySequence::fromString(keyEquivalent, QKeySequence::PortableText);
    return parsed.isEmpty() ? 0 : parsed[0].key();
  }
  const char16_t c = keyEquivalent.at(0).unicode();
  switch (c) {
  case u'\r':
  case u'\n':
    return Qt::Key_Return;
  case u'\t':
    return Qt::Key_Tab;
  case u'\x1b':
    return Qt::Key_Escape;
  case u'\b':
    return Qt::Key_Backspace;
  case u'\x7f':
    return Qt::Key_Delete;
  case u' ':
    return Qt::Key_Space;
  case 0xF700:
    return Qt::Key_Up;
  case 0xF701:
    return Qt::Key_Down;
  case 0xF702:
    return Qt::Key_Left;
  case 0xF703:
    return Qt::Key_Right;
  case 0xF728:
    return Qt::Key_Delete;
  case 0xF729:
    return Qt::Key_Home;
  case 0xF72B:
    return Qt::Key_End;
  case 0xF72C:
    return Qt::Key_PageUp;
  case 0xF72D:
    return Qt::Key_PageDown;
  default:
    break;
  }
  if (c >= 0xF704 && c <= 0xF70F) {
    // Relies on Qt numbering its function keys consecutively: 0xF704 gives F1, 0xF708 gives F5 and
    // 0xF70F gives F12.
    return Qt::Key_F1 + (c - 0xF704);
  }
  // Qt's letter keys use the upper-case code, so "s" and "S" give the same key; velkKeySequence
  // recovers the difference from the original text.
  return QChar(c).toUpper().unicode();
}

}

QKeySequence velkKeySequence(const QString &keyEquivalent, VelkKeyModifiers modifiers) {
  if (keyEquivalent.isEmpty()) {
    return {};
  }
  const int key = keyOf(keyEquivalent);
  if (key == 0) {
    return {};
  }
  Qt::KeyboardModifiers qtModifiers;
  if (modifiers.testFlag(VelkKeyModifier::command)) {
    qtModifiers |= Qt::ControlModifier;
  }
  if (modifiers.testFlag(VelkKeyModifier::shift)) {
    qtModifiers |= Qt::ShiftModifier;
  }
  if (modifiers.testFlag(VelkKeyModifier::option)) {
    qtModifiers |= Qt::AltModifier;
  }
  if (modifiers.testFlag(VelkKeyModifier::control)) {
    qtModifiers |= Qt::MetaModifier;
  }
  // With command, "s" becomes Ctrl+S and "S" becomes Ctrl+Shift+S. The size test keeps names such
  // as "F5" from gaining Shift.
  if (keyEquivalent.size() == 1 && keyEquivalent.at(0).isUpper()) {
    qtModifiers |= Qt::ShiftModifier;
  }
  return QKeySequence(QKeyCombination(qtModifiers, static_cast<Qt::Key>(key)));
}

QString velkActionText(const QString &title) {
  QString text = title;
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString velkMnemonicText(const QString &title, QString &taken) {
  for (qsizetype i = 0; i < title.size(); ++i) {
    const QChar letter = title.at(i);
    const QString lower = QString(letter).toLower();
    if (letter.isLetter() && !taken.contains(lower)) {
      taken += lower;
      // The two halves are escaped separately so that the mnemonic's own "&" is not doubled. With
      // "f" taken, "Format" becomes "F&ormat" and "o" is added to the taken letters.
      return velkActionText(title.left(i)) + QLatin1Char('&') + velkActionText(title.mid(i));
    }
  }
  return velkActionText(title);
}

VelkMenuElement VelkMenuElement::languageSubmenu(std::function<VelkLanguage()> current,
                                                 std::function<void(VelkLanguage)> onSelect) {
  auto title = [current] { return velkText(QStringLiteral("Language"), QStringLiteral("Dil"), current()); };
  // The callbacks are captured by value because this closure runs long after languageSubmenu has
  // returned, once for each build of the submenu.
  auto items = [current, onSelect] {
    // One reading for the whole build: the titles show the moment the submenu opened.
    const VelkLanguage language = current();
    const VelkLanguage system = VelkLanguage::systemResolved();
    const bool followingSystem = VelkLanguage::isFollowingSystem();

    VelkMenuElements elements;
    const QString systemTitle = (followingSystem ? checkmarkPrefix : QString()) +
                                velkText(QStringLiteral("System Language"), QStringLiteral("Sistem Dili"), language) +
                                QStringLiteral(" (") + system.nativeName() + QStringLiteral(")");
    // The inner callback resolves the system language when applyFollowSystem calls it, not when
    // the menu was built, so onSelect does not get the older value held in system.
    elements.append(
        item({[systemTitle] { return systemTitle; },
              QString(),
              VelkKeyModifier::command,
              {},
              {},
              false,
              [onSelect] { VelkLanguage::applyFollowSystem([onSelect] { onSelect(VelkLanguage::systemResolved()); }); },
              {},
              {}}));
    elements.append(divider());
    for (VelkLanguage candidate : VelkLanguage::sortedCases()) {
      // While the system language is followed, only the system entry carries the mark, even if a
      // candidate equals the current language.
      const bool checked = !followingSystem && candidate == language;
      const QString entryTitle = (checked ? checkmarkPrefix : QString()) + candidate.displayName();
      elements.append(item({[entryTitle] { return entryTitle; },
                            QString(),
                            VelkKeyModifier::command,
                            {},
                            {},
                            false,
                            [candidate, onSelect] {
                              // The choice is set before onSelect runs, so the handler is told
                              // after the change.
                              VelkLanguage::setCurrent(candidate);
                              onSelect(candidate);
                            },
                            {},
                            {}}));
    }
    return elements;
  };
  return submenu(std::move(title), std::move(items));
}
