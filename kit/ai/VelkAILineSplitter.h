// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QList>

// Cuts a byte stream into lines as it arrives. A line ends at a line feed (a carriage return
// before it stays and is trimmed by the reader); the bytes after the last line feed wait for
// more. A line longer than the limit is dropped whole, so one endless line cannot fill memory.
class VelkAILineSplitter {
public:
  explicit VelkAILineSplitter(qsizetype maxLineBytes) : m_maxLineBytes(maxLineBytes) {}

  // The complete lines in `chunk` together with what came before it.
  QList<QByteArray> feed(const QByteArray &chunk);
  // The unfinished last line at the end of the stream, when there is one.
  QList<QByteArray> finish();

private:
  qsizetype m_maxLineBytes;
  QByteArray m_pending;
  bool m_discarding = false;
};
