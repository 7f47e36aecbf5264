// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <memory>
#include <utility>

// Awaits `signal` of `sender`, or the sender's deletion, whichever comes first; the result is true
// for the signal. QCoro's own waits on a signal or a network reply end only with the signal: a
// reply deleted unfinished (its network access manager went first) would leave the coroutine
// suspended for good, its frame and everything the frame holds never freed.
template <typename Sender, typename Signal> class VelkSignalOrDeletion {
public:
  VelkSignalOrDeletion(Sender *sender, Signal signal) : m_sender(sender), m_signal(signal) {}

  bool await_ready() const noexcept { return !m_sender; }
  void await_suspend(std::coroutine_handle<> waiting) {
    auto wait = std::make_shared<Wait>(Wait{waiting, &m_emitted, {}, {}});
    Sender *sender = m_sender.data();
    wait->onSignal = QObject::connect(sender, m_signal, sender, [wait] { Wait::end(wait, true); });
    wait->onDeletion = QObject::connect(sender, &QObject::destroyed, sender, [wait] { Wait::end(wait, false); });
  }
  bool await_resume() const noexcept { return m_emitted; }

private:
  struct Wait {
    std::coroutine_handle<> waiting;
    bool *emitted;
    QMetaObject::Connection onSignal;
    QMetaObject::Connection onDeletion;

    // Once only: the first of the two ends the wait and cuts the other.
    static void end(std::shared_ptr<Wait> wait, bool bySignal) {
      QObject::disconnect(wait->onSignal);
      QObject::disconnect(wait->onDeletion);
      if (std::coroutine_handle<> waiting = std::exchange(wait->waiting, {})) {
        *wait->emitted = bySignal;
        waiting.resume();
      }
    }
  };

  QPointer<Sender> m_sender;
  Signal m_signal;
  bool m_emitted = false;
};
