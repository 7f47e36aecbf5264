// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFInsertFieldPopover.h"

#include "app/editor/UDFEditorCommand.h"
#include "app/studio/FormattingToolbarUIState.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioViewModel.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassInputField.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QLabel>
#include <QLineEdit>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;

QLineEdit *field(QWidget *parent) {
  auto *edit = new QLineEdit(parent);
  velkGlassInputField(edit, VelkGlassTokens::Radius::chip, Spacing::small, Spacing::xxSmall);
  return edit;
}
}

UDFInsertFieldPopover::UDFInsertFieldPopover(UDFStudioViewModel &viewModel, FormattingToolbarUIState &state, QWidget *parent)
    : UDFToolbarPopover(parent), m_viewModel(viewModel), m_state(state), m_name(field(this)), m_value(field(this)) {
  addRow(m_name);
  addRow(m_value);
  connect(m_name, &QLineEdit::textEdited, &state, &FormattingToolbarUIState::setFieldName);
  connect(m_value, &QLineEdit::textEdited, &state, &FormattingToolbarUIState::setFieldValue);
  connect(insertButton(), &QAbstractButton::clicked, this, &UDFInsertFieldPopover::insert);
  connect(&state, &FormattingToolbarUIState::fieldChanged, this, &UDFInsertFieldPopover::showState);
  connect(&viewModel.texts(), &UDFStudioTexts::languageChanged, this, &UDFInsertFieldPopover::applyLanguage);
  showState();
  applyLanguage();
}

void UDFInsertFieldPopover::showState() {
  if (m_name->text() != m_state.fieldName()) {
    m_name->setText(m_state.fieldName());
  }
  if (m_value->text() != m_state.fieldValue()) {
    m_value->setText(m_state.fieldValue());
  }
}

void UDFInsertFieldPopover::applyLanguage() {
  heading()->setText(m_viewModel.t(QStringLiteral("Insert UYAP Field"), QStringLiteral("Dinamik Alan (<field>) Ekle")));
  m_name->setPlaceholderText(m_viewModel.t(QStringLiteral("Field Name"), QStringLiteral("Alan Adı")));
  m_value->setPlaceholderText(m_viewModel.t(QStringLiteral("Display Value"), QStringLiteral("Değer")));
  insertButton()->setText(m_viewModel.t(QStringLiteral("Insert"), QStringLiteral("Ekle")));
  insertButton()->updateGeometry();
}

void UDFInsertFieldPopover::insert() {
  m_viewModel.executeEditorCommand(UDFEditorCommand::insertField(m_state.fieldName(), m_state.fieldValue()));
  m_state.setShowFieldPopover(false);
}
