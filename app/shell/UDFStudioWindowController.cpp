// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFStudioWindowController.h"

#include "app/editor/UDFEditorPrinting.h"
#include "app/shell/UDFStudioWindow.h"
#include "app/shell/UDFWidgetPrompts.h"
#include "app/studio/UDFStudioExports.h"
#include "app/studio/UDFStudioPanels.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewModel.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>

#include <qcoro/qcorofuture.h>

#include <algorithm>

namespace {
constexpr int kGeometrySaveDelayMs = 400;
}

UDFStudioWindowController::UDFStudioWindowController(UDFStudioViewModel &viewModel, std::function<void()> quit, QObject *parent)
    : QObject(parent), m_viewModel(viewModel), m_quit(std::move(quit)) {
  m_geometrySave.setSingleShot(true);
  m_geometrySave.setInterval(kGeometrySaveDelayMs);
  connect(&m_geometrySave, &QTimer::timeout, this, &UDFStudioWindowController::saveGeometry);
  m_viewModel.exports().setPagePrinter([this](const QByteArray &pdf, const UDFPageFormat &pageFormat, const QString &jobTitle) {
    UDFEditorPrinting::print(m_window.get(), pdf, pageFormat, jobTitle, [this](const QString &why) {
      m_viewModel.toast().showToast(m_viewModel.t(QStringLiteral("Printing failed: "), QStringLiteral("Yazdırılamadı: ")) + why,
                                    true);
    });
  });
}

UDFStudioWindowController::~UDFStudioWindowController() {
  if (m_window != nullptr) {
    saveGeometry();
  }
}

void UDFStudioWindowController::setPrompts(UDFStudioPrompts *prompts) {
  m_prompts = prompts;
  m_viewModel.panels().setPrompts(prompts);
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
  const QScreen *screen = QGuiApplication::primaryScreen();
  const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
  if (available.isValid()) {
    // A screen smaller than the window's minimum (a large scale factor) gets the whole of itself.
    m_window->setMinimumSize(m_window->minimumSize().boundedTo(available.size()));
  }
  const QByteArray saved = QSettings().value(autosaveName()).toByteArray();
  if (saved.isEmpty() || !m_window->restoreGeometry(saved)) {
    m_window->resize(UDFStudioWindow::kInitialWidth, UDFStudioWindow::kInitialHeight);
    if (available.isValid()) {
      QRect frame = m_window->geometry();
      frame.moveCenter(available.center());
      m_window->setGeometry(frame);
    }
  }
  // A frame saved on a larger screen, or a screen smaller than the window, must not put the
  // window, its menus with it, out of reach.
  if (available.isValid()) {
    m_window->setGeometry(fittedInto(m_window->geometry(), available));
  }
  connect(m_window.get(), &UDFStudioWindow::geometryChanged, &m_geometrySave, qOverload<>(&QTimer::start));
  connect(m_window.get(), &UDFStudioWindow::geometryChanged, this, &UDFStudioWindowController::fitFrameOnScreen);
  return *m_window;
}

QRect UDFStudioWindowController::fittedInto(const QRect &geometry, const QRect &available, const QMargins &frame) {
  const QRect outer = geometry.marginsAdded(frame);
  QRect fitted(outer.topLeft(), outer.size().boundedTo(available.size()));
  fitted.moveLeft(std::clamp(fitted.left(), available.left(), available.right() - fitted.width() + 1));
  fitted.moveTop(std::clamp(fitted.top(), available.top(), available.bottom() - fitted.height() + 1));
  return fitted.marginsRemoved(frame);
}

void UDFStudioWindowController::fitFrameOnScreen() {
  if (m_frameFitted || m_window == nullptr || !m_window->isVisible() || m_window->windowHandle() == nullptr ||
      (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
    return;
  }
  // The window manager tells the frame some time after the window was mapped; until then (and
  // where no window manager draws one) the margins are empty.
  const QMargins frame = m_window->windowHandle()->frameMargins();
  const QScreen *screen = m_window->screen();
  if (frame.isNull() || screen == nullptr) {
    return;
  }
  m_frameFitted = true;
  const QRect available = screen->availableGeometry();
  const QSize room = available.marginsRemoved(frame).size();
  m_window->setMinimumSize(QSize(UDFStudioWindow::kMinimumWidth, UDFStudioWindow::kMinimumHeight).boundedTo(room));
  const QRect fitted = fittedInto(m_window->geometry(), available, frame);
  if (fitted != m_window->geometry()) {
    m_window->setGeometry(fitted);
  }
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
  // A sheet open over the window stays in front of it and keeps the keyboard: the window raised
  // alone would cover it, and Escape would reach nothing until the sheet was clicked.
  if (QWidget *sheet = QApplication::activeModalWidget();
      sheet != nullptr && sheet->parentWidget() != nullptr && sheet->parentWidget()->window() == &window) {
    sheet->raise();
    sheet->activateWindow();
  }
}

bool UDFStudioWindowController::windowShouldClose() {
  // Quitting closes the window: the user has answered already.
  if (m_quitting) {
    return true;
  }
  // An answer already at hand is given at once, while the window is still closing; one that
  // waits for the page (or the user) closes the window by quitting.
  confirmQuit();
  return m_quitting;
}

QCoro::Task<void> UDFStudioWindowController::confirmQuit() {
  // A second close while the page is heard or the question is up must not stack a second
  // question.
  if (m_asking) {
    co_return;
  }
  m_asking = true;
  QPointer<UDFStudioWindowController> self(this);
  // A key typed just before the close may not have reached the page yet.
  co_await m_viewModel.hearShownPage();
  if (self == nullptr) {
    co_return;
  }
  const int dirty = m_viewModel.dirtyTabCount();
  if (dirty < 1 || m_prompts == nullptr) {
    m_asking = false;
    if (dirty < 1) {
      quit();
    }
    co_return;
  }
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
  if (self == nullptr) {
    co_return;
  }
  bool agreed = answer == 1;
  if (answer == 0) {
    agreed = co_await m_viewModel.saveAllDirtyTabs();
    if (self == nullptr) {
      co_return;
    }
  }
  m_asking = false;
  if (agreed) {
    quit();
  }
}

void UDFStudioWindowController::quit() {
  m_quitting = true;
  saveGeometry();
  m_quit();
}
