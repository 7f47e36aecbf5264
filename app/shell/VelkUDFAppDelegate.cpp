// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/VelkUDFAppDelegate.h"

#include "app/shell/UDFQtTranslations.h"
#include "app/shell/UDFStudioWindowController.h"
#include "app/studio/UDFStudioViewModel.h"
#include "kit/foundation/VelkAppLogger.h"
#include "kit/foundation/VelkAppVersion.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

VelkUDFAppDelegate::VelkUDFAppDelegate(QStringList arguments, const QString &storeDirectory)
    : m_viewModel(std::make_unique<UDFStudioViewModel>(storeDirectory)),
      m_qtTranslations(std::make_unique<UDFQtTranslations>(*m_viewModel)), m_arguments(std::move(arguments)) {
  // The web view must go while the application still runs: torn down with the application
  // object, the web engine crashes on the way out.
  if (QCoreApplication::instance() != nullptr) {
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
      m_viewModel->flushPendingWrites();
      m_windowController.reset();
    });
  }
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

void VelkUDFAppDelegate::quitNow() {
  m_viewModel->flushPendingWrites();
  if (m_quit) {
    m_quit();
  } else {
    QCoreApplication::quit();
  }
}
