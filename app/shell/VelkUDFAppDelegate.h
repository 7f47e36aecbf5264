// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/activation/VelkApplicationDelegate.h"

#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class UDFQtTranslations;
class UDFStudioViewModel;
class UDFStudioWindowController;

// The editor's answers to the application's life: it owns the view model and the window
// controller, shows the window once the event loop runs and opens the documents that the
// command line and other starts of the program name.
class VelkUDFAppDelegate final : public QObject, public VelkApplicationDelegate {
  Q_OBJECT
public:
  // `arguments` as the process got them, the program first. `storeDirectory` empty: the
  // user's data folder.
  explicit VelkUDFAppDelegate(QStringList arguments, const QString &storeDirectory = {});
  ~VelkUDFAppDelegate() override;

  UDFStudioViewModel &viewModel() const { return *m_viewModel; }
  UDFStudioWindowController *windowController() const { return m_windowController.get(); }
  bool didLaunch() const { return m_didLaunch; }
  const QStringList &pendingLaunchPaths() const { return m_pendingLaunchPaths; }
  // Ends the program; by default flushes the preferences and leaves the event loop.
  void setQuitAction(std::function<void()> quit) { m_quit = std::move(quit); }

  void applicationDidFinishLaunching() override;
  bool applicationShouldHandleReopen(bool hasVisibleWindows) override;
  // Files and folders named by another start of the program (or the desktop): opened at
  // once after launch, queued before.
  void openPaths(const QStringList &paths);
  void openStudioWindow();
  // The Quit command: the same question as closing the window.
  void requestQuit();
  // The user signs out: true holds the session's end back (the caller tells the session manager
  // to call it off), when edits may be unsaved; the question about them then comes as for
  // quitting.
  bool holdSessionEnd();

  // The command-line paths, made absolute: arguments after the program that do not begin with
  // "-". A name that is not there is kept, so that opening it says it was not found.
  static QStringList launchPaths(const QStringList &arguments);

private:
  QCoro::Task<void> openInOrder(QStringList paths);
  void quitNow();

  std::unique_ptr<UDFStudioViewModel> m_viewModel;
  std::unique_ptr<UDFQtTranslations> m_qtTranslations;
  std::unique_ptr<UDFStudioWindowController> m_windowController;
  QStringList m_arguments;
  QStringList m_pendingLaunchPaths;
  bool m_didLaunch = false;
  std::function<void()> m_quit;
};
