// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/UnwrittenPipe.h"

#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

UnwrittenPipe::UnwrittenPipe(QString path, int patienceMs) : m_path(std::move(path)) {
  EXPECT_EQ(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0) << m_path.toStdString();
  m_writer = std::thread([this, patienceMs] {
    std::unique_lock lock(m_mutex);
    while (!m_gone.wait_for(lock, std::chrono::milliseconds(patienceMs), [this] { return m_going; })) {
      releaseWaitingReaders();
    }
  });
}

UnwrittenPipe::~UnwrittenPipe() {
  {
    std::lock_guard lock(m_mutex);
    m_going = true;
  }
  m_gone.notify_all();
  m_writer.join();
  releaseWaitingReaders();
}

// A writer that opens without waiting finds a reader only when one waits (otherwise the open
// fails with ENXIO); its opening lets that reader go, and its closing ends the reader's file.
void UnwrittenPipe::releaseWaitingReaders() const {
  const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
  }
}
