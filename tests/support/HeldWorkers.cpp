// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/HeldWorkers.h"

#include <QThreadPool>

// Fills the global pool with one waiting task per thread, and lets them all go together on release
// or destruction.
HeldWorkers::HeldWorkers() {
  QThreadPool *pool = QThreadPool::globalInstance();
  m_threads = pool->maxThreadCount();
  auto started = std::make_shared<QSemaphore>();
  for (int i = 0; i < m_threads; ++i) {
    pool->start([gate = m_gate, started] {
      started->release();
      gate->acquire();
    });
  }
  // Waits until every task is running, so no thread is left for later work.
  started->acquire(m_threads);
}

HeldWorkers::~HeldWorkers() { release(); }

void HeldWorkers::release() {
  if (!m_released) {
    m_released = true;
    m_gate->release(m_threads);
  }
}
