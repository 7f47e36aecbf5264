// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/FormattingToolbarUIState.h"

#include <algorithm>

namespace {
// Sets `field` and tells `changed` only when the value moves, so a popover showing the state
// does not hear its own echo.
template <typename T, typename Signal> void assign(T &field, const T &value, FormattingToolbarUIState *state, Signal changed) {
  if (field == value) {
    return;
  }
  field = value;
  Q_EMIT(state->*changed)();
}
}

void FormattingToolbarUIState::setShowTablePopover(bool show) {
  assign(m_showTablePopover, show, this, &FormattingToolbarUIState::tablePopoverChanged);
}

void FormattingToolbarUIState::setNewTableRows(int rows) {
  assign(m_newTableRows, std::clamp(rows, kMinTableRows, kMaxTableRows), this, &FormattingToolbarUIState::newTableChanged);
}

void FormattingToolbarUIState::setNewTableCols(int cols) {
  assign(m_newTableCols, std::clamp(cols, kMinTableColumns, kMaxTableColumns), this, &FormattingToolbarUIState::newTableChanged);
}

void FormattingToolbarUIState::setNewTableBordered(bool bordered) {
  assign(m_newTableBordered, bordered, this, &FormattingToolbarUIState::newTableChanged);
}

void FormattingToolbarUIState::setShowFieldPopover(bool show) {
  assign(m_showFieldPopover, show, this, &FormattingToolbarUIState::fieldPopoverChanged);
}

void FormattingToolbarUIState::setFieldName(const QString &name) {
  assign(m_fieldName, name, this, &FormattingToolbarUIState::fieldChanged);
}

void FormattingToolbarUIState::setFieldValue(const QString &value) {
  assign(m_fieldValue, value, this, &FormattingToolbarUIState::fieldChanged);
}
