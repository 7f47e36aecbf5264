// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/DiffSheetUIState.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioPanels.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewModel.h"
#include "core/analysis/UDFDiffEngine.h"
#include "core/format/UDFDocumentService.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace {

using Comparison = UDFResult<UDFDiffReport, QString>;

Comparison compareWithFile(const UDFDocument &left, const QString &leftTitle, const QString &path) {
  auto opened = UDFDocumentService::openFile(path);
  if (!opened) {
    return describeError(opened.error());
  }
  return UDFDiffEngine::compare(left, leftTitle, opened.value(), QFileInfo(path).fileName());
}

}

DiffSheetUIState::DiffSheetUIState(UDFStudioViewModel &viewModel, UDFStudioPresentation presentation, QObject *parent)
    : QObject(parent), m_viewModel(viewModel), m_presentation(presentation),
      m_document(viewModel, viewModel.texts(), presentation.document) {}

const UDFStudioTexts &DiffSheetUIState::texts() const { return m_viewModel.texts(); }

void DiffSheetUIState::setOnlyChanges(bool onlyChanges) {
  if (onlyChanges == m_onlyChanges) {
    return;
  }
  m_onlyChanges = onlyChanges;
  Q_EMIT onlyChangesChanged();
}

QCoro::Task<void> DiffSheetUIState::chooseComparisonFile() {
  QPointer<DiffSheetUIState> self(this);
  UDFStudioPrompts::FilePanel panel;
  panel.title = m_viewModel.t(QStringLiteral("Select Comparison .udf File"),
                              QStringLiteral("Karşılaştırılacak .udf Dosyasını Seç"));
  panel.nameFilters = {QStringLiteral("UYAP UDF (*.udf *.UDF)")};
  // The panel starts beside the sheet's document, which may no longer be the one on screen.
  const QStringList chosen = co_await m_viewModel.panels().askOpenFiles(panel, m_document.folder());
  if (self == nullptr || chosen.isEmpty() || chosen.first().isEmpty()) {
    co_return;
  }
  co_await compareWith(chosen.first());
}

QCoro::Task<void> DiffSheetUIState::compareWith(QString path) {
  QPointer<DiffSheetUIState> self(this);
  UDFStudioViewModel &viewModel = m_viewModel;
  const UDFStudioPresentation presentation = m_presentation;
  const UDFTargetDocument document = m_document;
  if (!document.tabID()) {
    co_return;
  }
  ++m_comparing;
  Q_EMIT comparingChanged();
  // Typing since the last pull takes part in the comparison.
  const UDFStudioViewModel::EditorSync sync = co_await viewModel.syncActiveDocumentFromEditor(*document.tabID());
  if (self == nullptr) {
    co_return;
  }
  const bool pulled = sync != UDFStudioViewModel::EditorSync::failed;
  const UDFDocumentTab *tab = document.tab();
  if (!pulled || !viewModel.presenter().isPresenting(presentation) || tab == nullptr) {
    --m_comparing;
    Q_EMIT comparingChanged();
    if (pulled && tab == nullptr) {
      showError(document.closedText());
    }
    co_return;
  }
  // The worker shares the tab's document: a copy here would hold the window on a long file.
  QFuture<Comparison> comparing = QtConcurrent::run(
      [shared = tab->sharedDocument(), title = tab->title(), path] { return compareWithFile(*shared, title, path); });
  const Comparison result = co_await comparing;
  // The sheet may have closed, or another showing taken its place, while the worker ran.
  if (self == nullptr) {
    co_return;
  }
  --m_comparing;
  Q_EMIT comparingChanged();
  if (!viewModel.presenter().isPresenting(presentation)) {
    co_return;
  }
  if (!result) {
    // Under the report of an earlier pair the reason alone would seem to be about that pair.
    const QString fileName = QFileInfo(path).fileName();
    showError(viewModel.t(QStringLiteral("Could not compare with “") + fileName + QStringLiteral("”: "),
                          QStringLiteral("“") + fileName + QStringLiteral("” ile karşılaştırılamadı: ")) +
              viewModel.texts().failureText(result.error()));
    co_return;
  }
  m_report = result.value();
  m_errorMessage.reset();
  Q_EMIT reportChanged();
  Q_EMIT errorMessageChanged();
}

void DiffSheetUIState::showError(const QString &message) {
  m_errorMessage = message;
  Q_EMIT errorMessageChanged();
}

void DiffSheetUIState::copyReport() {
  if (!m_report) {
    return;
  }
  QGuiApplication::clipboard()->setText(m_report->markdownSummary());
  m_viewModel.toast().showToast(
      m_viewModel.t(QStringLiteral("Diff report copied"), QStringLiteral("Karşılaştırma raporu kopyalandı")), false);
}

void DiffSheetUIState::close() { m_viewModel.presenter().dismissPresentation(m_presentation.generation); }
