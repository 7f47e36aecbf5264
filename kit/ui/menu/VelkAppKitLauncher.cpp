// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/menu/VelkAppKitLauncher.h"

#include "kit/ui/accessibility/VelkScrollAreaAccessible.h"
#include "kit/ui/menu/VelkAppMenuController.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

namespace {

// Starts an application: it takes over the delegate, builds the menu controller and sees that main
// windows get a menu bar. Windows already visible get theirs at once, later ones through an event
// filter on the application object, and a property on the window keeps the two paths from doing it
// twice. The delegate hears of the launch from a zero timer, once events are processed. A post
// routine frees the held objects while the application object is being destroyed.
const char menuInstalledProperty[] = "velkMenuBarInstalled";

// Gives every main window the menu bar when it first shows.
class MenuBarInstaller final : public QObject {
public:
  explicit MenuBarInstaller(VelkAppMenuController *controller) : QObject(controller), m_controller(controller) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Show) {
      auto *window = qobject_cast<QMainWindow *>(watched);
      // Show arrives again each time a hidden window returns, and the mark stops a second bar from
      // replacing the first. A main window embedded in another widget gets none.
      if (window != nullptr && window->isWindow() && !window->property(menuInstalledProperty).toBool()) {
        window->setProperty(menuInstalledProperty, true);
        m_controller->installMenuBar(window);
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  VelkAppMenuController *m_controller;
};

// Held for the life of the process: nothing else owns them.
std::unique_ptr<VelkApplicationDelegate> &strongDelegate() {
  static std::unique_ptr<VelkApplicationDelegate> held;
  return held;
}

std::unique_ptr<VelkAppMenuController> &strongMenuController() {
  static std::unique_ptr<VelkAppMenuController> held;
  return held;
}

// The menus are widgets: they must go before the application object does.
void releaseHeldObjects() {
  // The controller goes first, so its menu callbacks are gone before the delegate is.
  strongMenuController().reset();
  strongDelegate().reset();
}

}

void VelkAppKitLauncher::install(std::unique_ptr<VelkApplicationDelegate> delegate, VelkAppMenuConfiguration configuration) {
  VelkSymbols::useFallbackTheme();
  VelkScrollAreaAccessible::install();
  // The static's initializer runs once, so repeated calls to install do not register the routine
  // again.
  static const bool releaseRegistered = [] {
    qAddPostRoutine(releaseHeldObjects);
    return true;
  }();
  (void)releaseRegistered;
  strongDelegate() = std::move(delegate);
  strongMenuController() = std::make_unique<VelkAppMenuController>(std::move(configuration));
  // Owned by the controller and destroyed with it, which also takes the filter off the
  // application.
  qApp->installEventFilter(new MenuBarInstaller(strongMenuController().get()));
  // These windows had their Show event before the filter existed.
  for (QWidget *widget : QApplication::topLevelWidgets()) {
    if (auto *window = qobject_cast<QMainWindow *>(widget); window != nullptr && window->isVisible()) {
      window->setProperty(menuInstalledProperty, true);
      strongMenuController()->installMenuBar(window);
    }
  }
  // The controller is the timer's context, so the call is dropped if the controller is destroyed
  // first.
  QTimer::singleShot(0, strongMenuController().get(), [] {
    if (strongDelegate()) {
      strongDelegate()->applicationDidFinishLaunching();
    }
  });
}

int VelkAppKitLauncher::run(std::unique_ptr<VelkApplicationDelegate> delegate, VelkAppMenuConfiguration configuration) {
  install(std::move(delegate), std::move(configuration));
  return QApplication::exec();
}

VelkAppMenuController *VelkAppKitLauncher::menuController() { return strongMenuController().get(); }

VelkApplicationDelegate *VelkAppKitLauncher::delegate() { return strongDelegate().get(); }
