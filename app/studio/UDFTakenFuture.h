// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <coroutine>
#include <utility>

// Awaits a future and hands its result over by moving it out: `co_await` on a QFuture copies the
// result, and a document made on a worker would then be copied, and its first copy freed, on the
// GUI thread after all. For futures with exactly one result (QtConcurrent::run, a QPromise).
//
//     UDFDocument document = co_await UDFTakenFuture(QtConcurrent::run(open, path));
template <typename T> class UDFTakenFuture {
public:
  explicit UDFTakenFuture(QFuture<T> future) : m_future(std::move(future)) {}

  bool await_ready() const { return m_future.isFinished(); }

  void await_suspend(std::coroutine_handle<> waiting) {
    auto *watcher = new QFutureWatcher<T>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, waiting] {
      watcher->deleteLater();
      waiting.resume();
    });
    watcher->setFuture(m_future);
  }

  T await_resume() { return m_future.takeResult(); }

private:
  QFuture<T> m_future;
};
