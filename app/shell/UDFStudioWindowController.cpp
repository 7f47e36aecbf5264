// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFStudioWindowController.h"

#include "app/shell/UDFStudioWindow.h"
#include "app/shell/UDFWidgetPrompts.h"
#include "app/studio/UDFStudioViewModel.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>

#include <qcoro/qcorofuture.h>

namespace {
constexpr int kGeometrySaveDelayMs = 400;
}

UDFStudioWindowController::UDFStudioWindowController(UDFStudioViewModel &viewModel, std::function<void()> quit, QObject *parent)
    : QObject(parent), m_viewModel(viewModel), m_quit(std::move(quit)) {
  m_geometrySave.setSingleShot(true);
  m_geometrySave.setInterval(kGeometrySaveDelayMs);
  connect(&m_geometrySave, &QTimer::timeout, this, &UDFStudioWindowController::saveGeometry);
}

UDFStudioWindowController::~UDFStudioWindowController() {
  if (m_window != nullptr) {
    saveGeometry();
  }
}

void UDFStudioWindowController::setPrompts(UDFStudioPrompts *prompts) {
  m_prompts = prompts;
  m_viewModel.setPrompts(prompts);
}

UDFStudioWindow &UDFStudioWindowController::ensureWindow() {
  if (m_window != nullptr) {
    return *m_window;
  }
  m_window = std::make_unique<UDFStudioWindow>(m_viewModel);
  if (m_prompts == nullptr) {
    m_widgetPrompts = std::make_unique<UDFWidgetPrompts>(m_window.get());
    setPrompts(m_widgetPrompts.get());
  }
  m_window->setCloseGuard([this] { return windowShouldClose(); });
  const QByteArray saved = QSettings().value(autosaveName()).toByteArray();
  if (saved.isEmpty() || !m_window->restoreGeometry(saved)) {
    m_window->resize(UDFStudioWindow::kInitialWidth, UDFStudioWindow::kInitialHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
      QRect frame = m_window->frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      m_window->move(frame.topLeft());
    }
  }
  connect(m_window.get(), &UDFStudioWindow::geometryChanged, &m_geometrySave, qOverload<>(&QTimer::start));
  return *m_window;
}

void UDFStudioWindowController::saveGeometry() {
  if (m_window != nullptr) {
    QSettings().setValue(autosaveName(), m_window->saveGeometry());
  }
}

void UDFStudioWindowController::showWindow() {
  UDFStudioWindow &window = ensureWindow();
  if (window.isMinimized()) {
    window.showNormal();
  }
  window.show();
  window.raise();
  window.activateWindow();
}

bool UDFStudioWindowController::windowShouldClose() {
  if (m_viewModel.dirtyTabCount() < 1) {
    saveGeometry();
    m_quit();
    return true;
  }
  confirmQuit();
  return false;
}

QCoro::Task<void> UDFStudioWindowController::confirmQuit() {
  const int dirty = m_viewModel.dirtyTabCount();
  if (dirty < 1) {
    saveGeometry();
    m_quit();
    co_return;
  }
  // A second close while the question is up must not stack a second question.
  if (m_asking || m_prompts == nullptr) {
    co_return;
  }
  m_asking = true;
  const QString n = QString::number(dirty);
  UDFStudioPrompts::Alert alert;
  alert.message = m_viewModel.t(QStringLiteral("You have ") + n + QStringLiteral(" unsaved document(s)."),
                                QStringLiteral("Kaydedilmemiş ") + n + QStringLiteral(" belge bulunuyor."));
  alert.informativeText = m_viewModel.t(
      QStringLiteral("If you quit now without saving, your recent edits to UDF documents will be lost."),
      QStringLiteral("Kaydetmeden çıkarsanız UDF belgelerinde yaptığınız son değişiklikler kaybolacaktır."));
  alert.buttons = {m_viewModel.t(QStringLiteral("Save & Quit"), QStringLiteral("Kaydet ve Çık")),
                   m_viewModel.t(QStringLiteral("Discard & Quit"), QStringLiteral("Kaydetmeden Çık")),
                   m_viewModel.t(QStringLiteral("Cancel"), QStringLiteral("Vazgeç"))};
  const int answer = co_await m_prompts->askAlert(alert);
  bool quit = answer == 1;
  if (answer == 0) {
    quit = co_await m_viewModel.saveAllDirtyTabs();
  }
  m_asking = false;
  if (quit) {
    saveGeometry();
    m_quit();
  }
}
