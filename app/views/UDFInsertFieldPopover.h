// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/views/UDFToolbarPopover.h"

class FormattingToolbarUIState;
class QLineEdit;
class UDFStudioViewModel;

// The field popover of the insert group: the name and the shown value of the next UYAP field,
// kept in the toolbar's state as typed, and Insert, which sends the field to the page as it
// stands (empty texts too: the page has its own rules) and closes the popover.
class UDFInsertFieldPopover final : public UDFToolbarPopover {
  Q_OBJECT
public:
  UDFInsertFieldPopover(UDFStudioViewModel &viewModel, FormattingToolbarUIState &state, QWidget *parent = nullptr);

  QLineEdit *nameField() const { return m_name; }
  QLineEdit *valueField() const { return m_value; }

private:
  void showState();
  void applyLanguage();
  void insert();

  UDFStudioViewModel &m_viewModel;
  FormattingToolbarUIState &m_state;
  QLineEdit *m_name;
  QLineEdit *m_value;
};
