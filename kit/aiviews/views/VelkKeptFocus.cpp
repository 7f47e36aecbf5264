// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/views/VelkKeptFocus.h"

#include <QLineEdit>

#include <algorithm>

// Carries the keyboard focus across a rebuild in two steps: take() before the widgets move,
// giveBack() once they are placed again. An empty result makes giveBack() do nothing, as does a
// widget deleted or still hidden by then.
VelkKeptFocus VelkKeptFocus::take(const QWidget &view, const QList<QWidget *> &kept) {
  VelkKeptFocus out;
  QWidget *focused = view.window()->focusWidget();
  const bool inKept = focused && std::any_of(kept.begin(), kept.end(), [focused](const QWidget *widget) {
                        return widget && (widget == focused || widget->isAncestorOf(focused));
                      });
  if (!inKept) {
    return out;
  }
  out.m_widget = focused;
  if (const auto *field = qobject_cast<QLineEdit *>(focused)) {
    out.m_cursor = field->cursorPosition();
    out.m_anchor = out.m_cursor;
    if (field->hasSelectedText()) {
      // The anchor is the end opposite the caret: selection 2 to 5 with the caret at 2 gives 5.
      out.m_anchor = out.m_cursor == field->selectionStart() ? field->selectionEnd() : field->selectionStart();
    }
  }
  focused->clearFocus();
  return out;
}

void VelkKeptFocus::giveBack() const {
  if (!m_widget || !m_widget->isVisible()) {
    return;
  }
  // Not a reason that selects the whole text (as the tab key's does): the caret stays put.
  m_widget->setFocus(Qt::OtherFocusReason);
  if (auto *field = qobject_cast<QLineEdit *>(m_widget.data()); field && m_cursor >= 0) {
    // Anchor 5 and caret 2 give length -3, which selects backwards.
    field->setSelection(m_anchor, m_cursor - m_anchor);
  }
}
