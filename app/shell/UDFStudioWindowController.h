// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class UDFStudioPrompts;
class UDFStudioViewModel;
class UDFStudioWindow;
class UDFWidgetPrompts;

// Builds the one studio window on first use and keeps it. On this desktop a closed window
// leaves nothing to click to bring it back, so closing it quits the program, after the same
// question about unsaved documents that quitting asks.
class UDFStudioWindowController final : public QObject {
  Q_OBJECT
public:
  static QString autosaveName() { return QStringLiteral("com.quorvane.velkudf.studioWindow"); }

  // `quit` ends the program; the controller calls it once the user has agreed.
  UDFStudioWindowController(UDFStudioViewModel &viewModel, std::function<void()> quit, QObject *parent = nullptr);
  ~UDFStudioWindowController() override;

  void showWindow();
  // The window's `geometry` made to lie within `available` together with the window manager's
  // `frame` around it (title bar and borders): no larger, moved in where it reaches out.
  static QRect fittedInto(const QRect &geometry, const QRect &available, const QMargins &frame = {});
  UDFStudioWindow *window() const { return m_window.get(); }
  // Replaces the window's own alerts and panels (tests).
  void setPrompts(UDFStudioPrompts *prompts);

  // The close confirmation: true lets the window close (the program then quits), false
  // keeps it while the question or the saves run.
  bool windowShouldClose();
  // Asks about unsaved documents and quits when the user agrees.
  QCoro::Task<void> confirmQuit();

private:
  UDFStudioWindow &ensureWindow();
  // The window within the screen's available area with the frame the window manager has put
  // around it, and its minimum yielding to the room that is left; once the frame is known.
  void fitFrameOnScreen();
  void saveGeometry();
  void quit();

  UDFStudioViewModel &m_viewModel;
  std::function<void()> m_quit;
  std::unique_ptr<UDFStudioWindow> m_window;
  std::unique_ptr<UDFWidgetPrompts> m_widgetPrompts;
  UDFStudioPrompts *m_prompts = nullptr;
  QTimer m_geometrySave;
  bool m_asking = false;
  // Whether the window was fitted with its frame; the frame is known only after the first show.
  bool m_frameFitted = false;
  // Set once the user agreed to quit, so that the window closing on the way out asks nothing.
  bool m_quitting = false;
};
