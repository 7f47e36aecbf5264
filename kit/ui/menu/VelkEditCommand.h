// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

class QWidget;

// The standard editing commands of the Edit menu.
enum class VelkEditCommand { undo, redo, cut, copy, paste, pasteAndMatchStyle, selectAll };

// A view that edits on its own terms (the editor's web page, for one) takes the standard
// commands through this interface when it has the keyboard focus. `focus` is the widget inside
// the view that holds the keyboard, or held it last while a menu opened from the keyboard
// holds it now.
class VelkEditCommandTarget {
public:
  virtual ~VelkEditCommandTarget() = default;
  virtual bool canPerformEditCommand(VelkEditCommand command, const QWidget *focus) const = 0;
  virtual void performEditCommand(VelkEditCommand command, const QWidget *focus) = 0;
};

// Sends the standard commands to the widget with the keyboard focus: line edits, text
// edits, plain-text edits, and any widget that implements VelkEditCommandTarget, itself or
// through one of its parents (a web view keeps the focus on an inner widget of its own).
namespace VelkFocusEditDispatcher {

// True while the focus widget edits text (a line edit, text edit or plain-text edit, or an
// editable spin box or combo box); a web view or any other widget does not count.
bool isTextInputFocused();
bool isTextInput(const QWidget *widget);
bool canPerform(VelkEditCommand command);
// Sends the command to the focus widget; false when nothing took it.
bool perform(VelkEditCommand command);
// The same for `focus` standing for the focus widget (the one that had the keyboard before a
// menu bar took it).
bool canPerform(VelkEditCommand command, QWidget *focus);
bool perform(VelkEditCommand command, QWidget *focus);
}
