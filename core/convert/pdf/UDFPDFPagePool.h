// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QWebEngineProfile;
class UDFPDFRequestPolicy;
class UDFPDFSchemeHandler;
class UDFPDFWebPage;

// The engine pages that render PDF, all on one off-the-record profile, kept from one rendering to
// the next. The engine sets a profile and a page up, and tears them down, on the GUI thread: tens
// of milliseconds a profile and several a page, which a print job of a dozen pages (and a batch of
// many files) paid in one go. Here the profile is made once, pages are handed out again, and pages
// are handed out and deleted one per turn of the event loop, so that the window answers between
// any two. Main thread only.
class UDFPDFPagePool : public QObject {
  Q_OBJECT

public:
  // Pages kept for the next rendering; more go. As many as a print job works with at once: up
  // to six measuring pages and six printers.
  static constexpr std::size_t kMaxIdlePages = 12;
  // Pages kept unused this long go: each holds a render process and the last page it showed.
  static constexpr std::chrono::milliseconds kIdleLifetime{30'000};

  // The process's pool, made on first use; it and its pages go with the application object.
  static UDFPDFPagePool &instance();

  using Handing = std::function<void(std::unique_ptr<UDFPDFWebPage>)>;

  // Hands `receiver` a page kept from before, or a new one, with its scripts off: from the event
  // loop, after the pages asked for before, one a turn (what the receiver does with it at once,
  // its first load, is the engine's set-up on this thread). Nothing is handed to a receiver gone
  // meanwhile.
  void request(QObject *receiver, Handing handing);
  // A page whose last load and work have completed, for the next rendering.
  void giveBack(std::unique_ptr<UDFPDFWebPage> page);
  // A page that is not to render again (stopped at work, its render process gone).
  void discard(std::unique_ptr<UDFPDFWebPage> page);
  // Holds `user`, whose page is still at work for nobody, until it deletes itself once the page
  // has answered; the process's end waits for that (letUsersFinish), before the profile its page
  // belongs to goes.
  void keepUntilDone(QObject *user);

  // An address of the page scheme that nothing has been served at: a page that loads it gets a
  // render process of its own.
  QUrl freshAddress();
  // Serves `html` at `address` in place of what was served there.
  void serve(const QUrl &address, QByteArray html);
  void withdraw(const QUrl &address);

  // How many pages this pool has made.
  int pagesMade() const { return m_pagesMade; }

private:
  UDFPDFPagePool();
  ~UDFPDFPagePool() override;
  static void deleteInstance();
  // At the process's end: the users kept until done may still hold pages the engine works in (a
  // part it prints for a job that went); deleting a page in the middle of a print brought the
  // process down on its way out. The event loop turns (user input left out) until each has had
  // its page's answer, or the bound of its work has passed, and gone: no longer than that.
  void letUsersFinish();

  struct Request {
    QPointer<QObject> receiver;
    Handing handing;
  };

  std::unique_ptr<UDFPDFWebPage> take();
  void nextTurn();
  void expireIdlePages();

  std::unique_ptr<UDFPDFSchemeHandler> m_schemeHandler;
  std::unique_ptr<UDFPDFRequestPolicy> m_requestPolicy;
  std::unique_ptr<QWebEngineProfile> m_profile;
  std::vector<std::unique_ptr<UDFPDFWebPage>> m_idle;
  std::deque<Request> m_requests;
  std::deque<std::unique_ptr<UDFPDFWebPage>> m_leaving;
  QTimer m_turns;
  QTimer m_idleTimer;
  quint64 m_addresses = 0;
  int m_pagesMade = 0;
};
