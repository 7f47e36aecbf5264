// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

// A named pipe that nothing writes to. Whatever opens it for reading waits for a writer, so a
// test of code that must not wait would hang: every `patienceMs`, and when the pipe goes, a
// writer comes, writes nothing and leaves, and a reader waiting then reads an empty file and
// the test fails on what it got.
class UnwrittenPipe {
public:
  explicit UnwrittenPipe(QString path, int patienceMs = 3000);
  ~UnwrittenPipe();
  UnwrittenPipe(const UnwrittenPipe &) = delete;
  UnwrittenPipe &operator=(const UnwrittenPipe &) = delete;

  const QString &path() const { return m_path; }

private:
  void releaseWaitingReaders() const;

  QString m_path;
  std::mutex m_mutex;
  std::condition_variable m_gone;
  bool m_going = false;
  std::thread m_writer;
};
