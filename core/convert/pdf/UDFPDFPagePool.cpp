// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFPagePool.h"

#include "core/convert/pdf/UDFPDFRequestPolicy.h"
#include "core/convert/pdf/UDFPDFSchemeHandler.h"
#include "core/convert/pdf/UDFPDFWebPage.h"
#include "core/convert/pdf/UDFWebEngineSetup.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QThreadPool>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

UDFPDFPagePool *thePool = nullptr;

// A page's HTML, megabytes for a long document, is freed on a worker when this was its last
// holder: it was written on a worker, and freeing it here made the GUI thread tidy up that worker's
// memory, for tens of milliseconds at times.
void releaseOnWorker(QByteArray html) {
  if (!html.isEmpty() && html.isDetached()) {
    QThreadPool::globalInstance()->start([last = std::move(html)]() mutable { last = QByteArray(); });
  }
}

}

void UDFPDFPagePool::deleteInstance() {
  thePool->letUsersFinish();
  delete thePool;
  thePool = nullptr;
}

UDFPDFPagePool &UDFPDFPagePool::instance() {
  Q_ASSERT(QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread());
  if (thePool == nullptr) {
    thePool = new UDFPDFPagePool();
    // Runs before the web engine's own clean-up, registered earlier (when the pool's profile made
    // the engine start): pages and profile must go while the engine is still there.
    qAddPostRoutine(deleteInstance);
  }
  return *thePool;
}

UDFPDFPagePool::UDFPDFPagePool()
    : m_schemeHandler(std::make_unique<UDFPDFSchemeHandler>()), m_requestPolicy(std::make_unique<UDFPDFRequestPolicy>()),
      m_profile(std::make_unique<QWebEngineProfile>()) { // no storage name: off the record
  m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  m_profile->setSpellCheckEnabled(false);
  m_profile->setUrlRequestInterceptor(m_requestPolicy.get());
  m_profile->installUrlSchemeHandler(QByteArray(UDFWebEngineSetup::kPageScheme), m_schemeHandler.get());
  m_turns.setInterval(0);
  connect(&m_turns, &QTimer::timeout, this, &UDFPDFPagePool::nextTurn);
  m_idleTimer.setSingleShot(true);
  m_idleTimer.setInterval(kIdleLifetime);
  connect(&m_idleTimer, &QTimer::timeout, this, &UDFPDFPagePool::expireIdlePages);
}

UDFPDFPagePool::~UDFPDFPagePool() {
  // Every page before the profile they belong to, those of the users still waiting on theirs first
  // (they hand their pages back as they go).
  const QObjectList users = children();
  qDeleteAll(users);
  m_requests.clear();
  m_idle.clear();
  m_leaving.clear();
  m_profile.reset();
}

void UDFPDFPagePool::letUsersFinish() {
  QEventLoop wait;
  const auto quitWhenNoneIsLeft = [this, &wait] {
    if (children().isEmpty()) {
      wait.quit();
    }
  };
  // Counted once a user has left the children: its `destroyed` comes while it is still one of them.
  const QObjectList users = children();
  for (QObject *user : users) {
    connect(user, &QObject::destroyed, &wait,
            [&wait, quitWhenNoneIsLeft] { QMetaObject::invokeMethod(&wait, quitWhenNoneIsLeft, Qt::QueuedConnection); });
  }
  if (!users.isEmpty()) {
    wait.exec(QEventLoop::ExcludeUserInputEvents);
  }
}

std::unique_ptr<UDFPDFWebPage> UDFPDFPagePool::take() {
  if (!m_idle.empty()) {
    std::unique_ptr<UDFPDFWebPage> page = std::move(m_idle.back());
    m_idle.pop_back();
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    return page;
  }
  ++m_pagesMade;
  return std::make_unique<UDFPDFWebPage>(m_profile.get());
}

void UDFPDFPagePool::giveBack(std::unique_ptr<UDFPDFWebPage> page) {
  if (m_idle.size() >= kMaxIdlePages) {
    discard(std::move(page));
    return;
  }
  m_idle.push_back(std::move(page));
  m_idleTimer.start();
}

void UDFPDFPagePool::discard(std::unique_ptr<UDFPDFWebPage> page) {
  page->disconnect();
  m_leaving.push_back(std::move(page));
  if (!m_turns.isActive()) {
    m_turns.start();
  }
}

void UDFPDFPagePool::keepUntilDone(QObject *user) { user->setParent(this); }

void UDFPDFPagePool::request(QObject *receiver, Handing handing) {
  m_requests.push_back(Request{receiver, std::move(handing)});
  if (!m_turns.isActive()) {
    m_turns.start();
  }
}

QUrl UDFPDFPagePool::freshAddress() {
  return QUrl(QLatin1String(UDFWebEngineSetup::kPageScheme) + QLatin1String(":document-") + QString::number(++m_addresses));
}

void UDFPDFPagePool::serve(const QUrl &address, QByteArray html) {
  releaseOnWorker(m_schemeHandler->serve(address, std::move(html)));
}

void UDFPDFPagePool::withdraw(const QUrl &address) { releaseOnWorker(m_schemeHandler->withdraw(address)); }

void UDFPDFPagePool::nextTurn() {
  // A page asked for goes before one that leaves: a rendering waits on the first.
  bool handed = false;
  while (!handed && !m_requests.empty()) {
    Request next = std::move(m_requests.front());
    m_requests.pop_front();
    if (next.receiver) {
      next.handing(take());
      handed = true;
    }
  }
  if (!handed && !m_leaving.empty()) {
    m_leaving.pop_front();
  }
  if (m_requests.empty() && m_leaving.empty()) {
    m_turns.stop();
  }
}

void UDFPDFPagePool::expireIdlePages() {
  for (auto &page : m_idle) {
    discard(std::move(page));
  }
  m_idle.clear();
}
