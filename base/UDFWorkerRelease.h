// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QThreadPool>

#include <memory>
#include <utility>

namespace UDFWorkerRelease {

// Lets go of `value`; when this was its last owner, it is freed on a worker of the global pool: a
// long document takes tens of milliseconds to free, time the GUI thread must spend on the window.
template <typename T> void release(std::shared_ptr<T> &&value) {
  std::shared_ptr<T> dropped = std::move(value);
  if (dropped && dropped.use_count() == 1) {
    QThreadPool::globalInstance()->start([last = std::move(dropped)]() mutable { last.reset(); });
  }
}

}
