// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <utility>

namespace UDFFutures {

// Calls `next` with the future's result on `owner`'s thread once the future has finished, unless
// `owner` is gone by then, or the future ended without a result (its promise was dropped: the work
// it stood for went with its owner). (QFuture::then with a context object asserts that the context
// still lives when the future finishes, in the Qt this builds against.) The result is moved out,
// not copied: a document or a page made on a worker must not be copied again on the GUI thread.
template <typename T, typename Next> void whenFinished(QObject *owner, QFuture<T> future, Next next) {
  auto *watcher = new QFutureWatcher<T>(owner);
  QObject::connect(watcher, &QFutureWatcherBase::finished, owner, [watcher, next = std::move(next)]() mutable {
    watcher->deleteLater();
    QFuture<T> finished = watcher->future();
    // Taking a result that is not there reads whatever memory lies behind the empty store.
    if (finished.resultCount() == 0) {
      return;
    }
    next(finished.takeResult());
  });
  watcher->setFuture(std::move(future));
}

}
