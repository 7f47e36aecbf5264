// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/VelkUDFAppDelegate.h"

#include "app/shell/UDFQtTranslations.h"
#include "app/shell/UDFStudioWindowController.h"
#include "app/studio/UDFStudioViewModel.h"
#include "kit/foundation/VelkAppLogger.h"
#include "kit/foundation/VelkAppVersion.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSysInfo>
#include <QTimer>

VelkUDFAppDelegate::VelkUDFAppDelegate(QStringList arguments, const QString &storeDirectory)
    : m_viewModel(std::make_unique<UDFStudioViewModel>(storeDirectory)),
      m_qtTranslations(std::make_unique<UDFQtTranslations>(m_viewModel->texts())), m_arguments(std::move(arguments)) {
  // The web view must go while the application still runs: torn down with the application
  // object, the web engine crashes on the way out.
  if (QCoreApplication::instance() != nullptr) {
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
      m_viewModel->flushPendingWrites();
      m_windowController.reset();
    });
  }
#if QT_CONFIG(sessionmanager)
  if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
    connect(
        gui, &QGuiApplication::commitDataRequest, this,
        [this](QSessionManager &manager) {
          if (holdSessionEnd()) {
            manager.cancel();
          }
        },
        Qt::DirectConnection);
  }
#endif
}

VelkUDFAppDelegate::~VelkUDFAppDelegate() {
  // The window goes before the view model it shows.
  m_windowController.reset();
}

QStringList VelkUDFAppDelegate::launchPaths(const QStringList &arguments) {
  QStringList paths;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString &argument = arguments[i];
    if (!argument.isEmpty() && !argument.startsWith(QLatin1Char('-'))) {
      paths << QFileInfo(argument).absoluteFilePath();
    }
  }
  return paths;
}

void VelkUDFAppDelegate::applicationDidFinishLaunching() {
  m_didLaunch = true;
  const VelkAppVersion version = VelkAppVersion::current(QStringLiteral("1.0.0"), QStringLiteral("100"));
  VelkAppLogger::shared(QStringLiteral("VelkUDF"))
      ->log(VelkLogLevel::info, QStringLiteral("lifecycle"),
            QStringLiteral("VelkUDF ") + version.detailedDisplay() + QStringLiteral(" launched (") +
                QSysInfo::prettyProductName() + QLatin1Char(')'));
  m_windowController = std::make_unique<UDFStudioWindowController>(*m_viewModel, [this] { quitNow(); });
  openStudioWindow();
  QStringList paths = std::exchange(m_pendingLaunchPaths, {});
  paths << launchPaths(m_arguments);
  openInOrder(paths);
}

bool VelkUDFAppDelegate::applicationShouldHandleReopen(bool) {
  openStudioWindow();
  return false;
}

void VelkUDFAppDelegate::openPaths(const QStringList &paths) {
  if (paths.isEmpty()) {
    return;
  }
  if (!m_didLaunch) {
    m_pendingLaunchPaths << paths;
    return;
  }
  openStudioWindow();
  openInOrder(paths);
}

QCoro::Task<void> VelkUDFAppDelegate::openInOrder(QStringList paths) { co_await m_viewModel->openFiles(paths); }

void VelkUDFAppDelegate::openStudioWindow() {
  if (m_windowController != nullptr) {
    m_windowController->showWindow();
  }
}

void VelkUDFAppDelegate::requestQuit() {
  if (m_windowController != nullptr) {
    m_windowController->confirmQuit();
  } else {
    quitNow();
  }
}

bool VelkUDFAppDelegate::holdSessionEnd() {
  if (!m_viewModel->mayHoldUnsavedEdits()) {
    return false;
  }
  // The session manager wants its answer before this returns; the page and the user answer
  // later. Signing out is called off, and the question comes as for quitting, after the page has
  // answered for the keys it was handed.
  QTimer::singleShot(0, this, &VelkUDFAppDelegate::requestQuit);
  return true;
}

void VelkUDFAppDelegate::quitNow() {
  m_viewModel->flushPendingWrites();
  if (m_quit) {
    m_quit();
  } else {
    QCoreApplication::quit();
  }
}
