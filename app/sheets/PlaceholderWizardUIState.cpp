// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/PlaceholderWizardUIState.h"

#include "app/studio/UDFDocumentOperations.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioViewModel.h"

#include <QPointer>

#include <algorithm>
#include <optional>
#include <utility>

PlaceholderWizardUIState::PlaceholderWizardUIState(UDFStudioViewModel &viewModel, UDFStudioPresentation presentation,
                                                   QObject *parent)
    : QObject(parent), m_viewModel(viewModel), m_presentation(presentation),
      m_document(viewModel, viewModel.texts(), presentation.document) {}

const UDFStudioTexts &PlaceholderWizardUIState::texts() const { return m_viewModel.texts(); }

int PlaceholderWizardUIState::filledCount() const {
  return static_cast<int>(
      std::count_if(m_values.cbegin(), m_values.cend(), [](const QString &text) { return !text.trimmed().isEmpty(); }));
}

void PlaceholderWizardUIState::setValue(const QString &token, const QString &text) {
  m_values.insert(token, text);
  Q_EMIT valuesChanged(token);
}

QString PlaceholderWizardUIState::dateText(const QDate &date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

void PlaceholderWizardUIState::fillToday(const QString &token, const QDate &today) { setValue(token, dateText(today)); }

QCoro::Task<void> PlaceholderWizardUIState::load() {
  QPointer<PlaceholderWizardUIState> self(this);
  // Typing since the last pull is part of what is searched; the search runs on a worker.
  QCoro::Task<std::optional<std::vector<UDFPlaceholderField>>> finding = m_viewModel.documentOperations().findPlaceholders(
      m_document);
  std::optional<std::vector<UDFPlaceholderField>> fields = co_await std::move(finding);
  if (self == nullptr) {
    co_return;
  }
  if (!fields) {
    close();
    co_return;
  }
  m_fields = std::move(*fields);
  Q_EMIT fieldsChanged();
  m_loaded = true;
  Q_EMIT loadedChanged();
}

void PlaceholderWizardUIState::apply() {
  if (!canApply()) {
    return;
  }
  m_viewModel.documentOperations().applyPlaceholderFill(m_document, m_values);
  close();
}

void PlaceholderWizardUIState::close() { m_viewModel.presenter().dismissPresentation(m_presentation.generation); }
