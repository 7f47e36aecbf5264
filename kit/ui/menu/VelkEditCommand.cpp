// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/menu/VelkEditCommand.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <type_traits>

namespace {

// Decides whether a standard edit command can run on a widget, and runs it. canPerform and perform
// look for the recipient in the same order: the widget itself as a VelkEditCommandTarget, then a
// line edit, a QTextEdit, a QPlainTextEdit, and last the nearest parent that is a target. The
// overloads without a widget pass in the application's current focus widget. No state is kept
// between calls, and perform does not consult canPerform, so a caller that needs the answer asks
// for it first.
template <typename Edit> bool canPerformOnTextEdit(const Edit *edit, VelkEditCommand command) {
  const bool editable = !edit->isReadOnly();
  const bool selection = edit->textCursor().hasSelection();
  switch (command) {
  case VelkEditCommand::undo:
    return editable && edit->document()->isUndoAvailable();
  case VelkEditCommand::redo:
    return editable && edit->document()->isRedoAvailable();
  case VelkEditCommand::cut:
    return editable && selection;
  case VelkEditCommand::copy:
    return selection;
  case VelkEditCommand::paste:
  case VelkEditCommand::pasteAndMatchStyle:
    return editable && edit->canPaste();
  case VelkEditCommand::selectAll:
    return !edit->document()->isEmpty();
  }
  return false;
}

// Only text edits carry styles; the others paste plain text anyway.
template <typename Edit> void pastePlainText(Edit *edit) {
  // The branch is chosen at compile time because performOn is also instantiated for QLineEdit,
  // which has no insertPlainText; an ordinary if would not compile.
  if constexpr (std::is_same_v<Edit, QTextEdit>) {
    // The text goes in at the cursor with the format in force there and replaces a selection if
    // there is one.
    edit->insertPlainText(QGuiApplication::clipboard()->text());
  } else {
    edit->paste();
  }
}

// Line edits, text edits and plain-text edits share the names of these operations.
template <typename Edit> void performOn(Edit *edit, VelkEditCommand command) {
  switch (command) {
  case VelkEditCommand::undo:
    edit->undo();
    break;
  case VelkEditCommand::redo:
    edit->redo();
    break;
  case VelkEditCommand::cut:
    edit->cut();
    break;
  case VelkEditCommand::copy:
    edit->copy();
    break;
  case VelkEditCommand::paste:
    edit->paste();
    break;
  case VelkEditCommand::pasteAndMatchStyle:
    pastePlainText(edit);
    break;
  case VelkEditCommand::selectAll:
    edit->selectAll();
    break;
  }
}

bool canPerformOnLineEdit(const QLineEdit *edit, VelkEditCommand command) {
  const bool editable = !edit->isReadOnly();
  switch (command) {
  case VelkEditCommand::undo:
    return editable && edit->isUndoAvailable();
  case VelkEditCommand::redo:
    return editable && edit->isRedoAvailable();
  case VelkEditCommand::cut:
    // A selection in a field with another echo mode, such as Password, is not enough: its hidden
    // text must not be offered to the clipboard.
    return editable && edit->hasSelectedText() && edit->echoMode() == QLineEdit::Normal;
  case VelkEditCommand::copy:
    return edit->hasSelectedText() && edit->echoMode() == QLineEdit::Normal;
  case VelkEditCommand::paste:
  case VelkEditCommand::pasteAndMatchStyle:
    // QLineEdit has no canPaste, so the clipboard is read directly; one that holds only an image
    // gives empty text and disables both paste commands.
    return editable && !QGuiApplication::clipboard()->text().isEmpty();
  case VelkEditCommand::selectAll:
    return !edit->text().isEmpty();
  }
  return false;
}

// The line edit inside an editable spin box or combo box, which hold the focus themselves.
QLineEdit *innerLineEdit(QWidget *widget) {
  if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
    // The spin box's own lineEdit() accessor is protected, so the child is looked up by type
    // instead.
    return spin->findChild<QLineEdit *>();
  }
  // A combo box that is not editable falls through to the last cast, which gives null for it, so
  // the callers go on to their next kind of recipient.
  if (auto *combo = qobject_cast<QComboBox *>(widget); combo != nullptr && combo->isEditable()) {
    return combo->lineEdit();
  }
  return qobject_cast<QLineEdit *>(widget);
}

// Finds the nearest target, starting with the widget itself. A window is still tested before the
// walk stops, but its parent is not, so a command given in a dialog never reaches the window that
// owns the dialog. Null in gives null out.
VelkEditCommandTarget *commandTarget(QWidget *widget) {
  for (QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
    if (auto *target = dynamic_cast<VelkEditCommandTarget *>(w)) {
      return target;
    }
    if (w->isWindow()) {
      break;
    }
  }
  return nullptr;
}

}

namespace VelkFocusEditDispatcher {

// Judges by widget type alone: a read-only line edit still counts as text input.
bool isTextInput(const QWidget *widget) {
  if (widget == nullptr) {
    return false;
  }
  return qobject_cast<const QLineEdit *>(widget) != nullptr || qobject_cast<const QTextEdit *>(widget) != nullptr ||
         qobject_cast<const QPlainTextEdit *>(widget) != nullptr || qobject_cast<const QAbstractSpinBox *>(widget) != nullptr ||
         (qobject_cast<const QComboBox *>(widget) != nullptr && static_cast<const QComboBox *>(widget)->isEditable());
}

bool isTextInputFocused() { return isTextInput(QApplication::focusWidget()); }

bool canPerform(VelkEditCommand command) { return canPerform(command, QApplication::focusWidget()); }

bool perform(VelkEditCommand command) { return perform(command, QApplication::focusWidget()); }

bool canPerform(VelkEditCommand command, QWidget *focus) {
  if (focus == nullptr) {
    return false;
  }
  // Tested first, so a text edit subclass that implements the interface answers for itself instead
  // of getting the built-in treatment.
  if (auto *target = dynamic_cast<VelkEditCommandTarget *>(focus)) {
    return target->canPerformEditCommand(command, focus);
  }
  if (auto *line = innerLineEdit(focus)) {
    return canPerformOnLineEdit(line, command);
  }
  if (auto *text = qobject_cast<QTextEdit *>(focus)) {
    return canPerformOnTextEdit(text, command);
  }
  if (auto *plain = qobject_cast<QPlainTextEdit *>(focus)) {
    return canPerformOnTextEdit(plain, command);
  }
  // Parents come last, so a plain line edit inside a target view keeps its own editing. The target
  // still receives the original focus widget, not the parent at which it was found.
  if (auto *target = commandTarget(focus->parentWidget())) {
    return target->canPerformEditCommand(command, focus);
  }
  return false;
}

// The order of these tests must match canPerform, or a command could be enabled for one recipient
// and sent to another. True means that a recipient was found, not that anything changed: undo on a
// line edit with nothing to undo also returns true.
bool perform(VelkEditCommand command, QWidget *focus) {
  if (focus == nullptr) {
    return false;
  }
  if (auto *target = dynamic_cast<VelkEditCommandTarget *>(focus)) {
    target->performEditCommand(command, focus);
    return true;
  }
  if (auto *line = innerLineEdit(focus)) {
    performOn(line, command);
    return true;
  }
  if (auto *text = qobject_cast<QTextEdit *>(focus)) {
    performOn(text, command);
    return true;
  }
  if (auto *plain = qobject_cast<QPlainTextEdit *>(focus)) {
    performOn(plain, command);
    return true;
  }
  if (auto *target = commandTarget(focus->parentWidget())) {
    target->performEditCommand(command, focus);
    return true;
  }
  return false;
}
}
