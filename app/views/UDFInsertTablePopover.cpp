// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFInsertTablePopover.h"

#include "app/editor/UDFEditorCommand.h"
#include "app/studio/FormattingToolbarUIState.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/views/UDFStepperRow.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QCheckBox>
#include <QLabel>

UDFInsertTablePopover::UDFInsertTablePopover(UDFStudioViewModel &viewModel, FormattingToolbarUIState &state, QWidget *parent)
    : UDFToolbarPopover(parent), m_viewModel(viewModel), m_state(state),
      m_rows(new UDFStepperRow(FormattingToolbarUIState::kMinTableRows, FormattingToolbarUIState::kMaxTableRows, this)),
      m_columns(new UDFStepperRow(FormattingToolbarUIState::kMinTableColumns, FormattingToolbarUIState::kMaxTableColumns, this)),
      m_borders(new QCheckBox(this)) {
  m_borders->setFocusPolicy(Qt::NoFocus);
  m_borders->setFont(VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::callout, QFont::Normal));
  addRow(m_rows);
  addRow(m_columns);
  addRow(m_borders);
  connect(m_rows, &UDFStepperRow::stepped, &state, &FormattingToolbarUIState::setNewTableRows);
  connect(m_columns, &UDFStepperRow::stepped, &state, &FormattingToolbarUIState::setNewTableCols);
  // Only the user's click: the state shown in the box must not come back as a change.
  connect(m_borders, &QCheckBox::clicked, &state, &FormattingToolbarUIState::setNewTableBordered);
  connect(insertButton(), &QAbstractButton::clicked, this, &UDFInsertTablePopover::insert);
  connect(&state, &FormattingToolbarUIState::newTableChanged, this, &UDFInsertTablePopover::showState);
  connect(&viewModel.texts(), &UDFStudioTexts::languageChanged, this, &UDFInsertTablePopover::showState);
  showState();
}

void UDFInsertTablePopover::showState() {
  const QString rows = QString::number(m_state.newTableRows());
  const QString columns = QString::number(m_state.newTableCols());
  heading()->setText(m_viewModel.t(QStringLiteral("Insert UYAP Table"), QStringLiteral("UYAP Tablosu Ekle")));
  m_rows->showValue(m_viewModel.t(QStringLiteral("Rows: ") + rows, QStringLiteral("Satır: ") + rows), m_state.newTableRows());
  m_columns->showValue(m_viewModel.t(QStringLiteral("Columns: ") + columns, QStringLiteral("Sütun: ") + columns),
                       m_state.newTableCols());
  m_borders->setText(m_viewModel.t(QStringLiteral("Show Cell Borders"), QStringLiteral("Hücre Kenarlıklarını Göster")));
  m_borders->setChecked(m_state.newTableBordered());
  insertButton()->setText(m_viewModel.t(QStringLiteral("Insert"), QStringLiteral("Ekle")));
  insertButton()->updateGeometry();
}

// The popover closes even when no page took the table.
void UDFInsertTablePopover::insert() {
  m_viewModel.executeEditorCommand(
      UDFEditorCommand::insertTable(m_state.newTableRows(), m_state.newTableCols(), m_state.newTableBordered()));
  m_state.setShowTablePopover(false);
}
