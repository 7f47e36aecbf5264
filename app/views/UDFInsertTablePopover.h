// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/views/UDFToolbarPopover.h"

class FormattingToolbarUIState;
class QCheckBox;
class UDFStepperRow;
class UDFStudioViewModel;

// The table popover of the insert group: rows and columns of the next table and whether it
// gets cell borders, all kept in the toolbar's state, and Insert, which sends the table to the
// page and closes the popover.
class UDFInsertTablePopover final : public UDFToolbarPopover {
  Q_OBJECT
public:
  UDFInsertTablePopover(UDFStudioViewModel &viewModel, FormattingToolbarUIState &state, QWidget *parent = nullptr);

  UDFStepperRow *rowsStepper() const { return m_rows; }
  UDFStepperRow *columnsStepper() const { return m_columns; }
  QCheckBox *bordersToggle() const { return m_borders; }

private:
  void showState();
  void insert();

  UDFStudioViewModel &m_viewModel;
  FormattingToolbarUIState &m_state;
  UDFStepperRow *m_rows;
  UDFStepperRow *m_columns;
  QCheckBox *m_borders;
};
