// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAILineSplitter.h"

// Collects bytes in m_pending across calls and hands them out at each line feed: with "ab"
// pending, the chunk "c\nd" gives "abc" and leaves "d".
QList<QByteArray> VelkAILineSplitter::feed(const QByteArray &chunk) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  while (start < chunk.size()) {
    const qsizetype end = chunk.indexOf('\n', start);
    const qsizetype stop = end < 0 ? chunk.size() : end;
    if (!m_discarding) {
      m_pending.append(chunk.constData() + start, stop - start);
      // Checked even before the line has ended; the rest of an overlong line is then skipped up to
      // its line feed.
      if (m_pending.size() > m_maxLineBytes) {
        m_pending.clear();
        m_discarding = true;
      }
    }
    if (end < 0) {
      break;
    }
    if (!m_discarding) {
      lines.append(m_pending);
    }
    m_pending.clear();
    m_discarding = false;
    start = end + 1;
  }
  return lines;
}

QList<QByteArray> VelkAILineSplitter::finish() {
  QList<QByteArray> lines;
  if (!m_discarding && !m_pending.isEmpty()) {
    lines.append(m_pending);
  }
  m_pending.clear();
  m_discarding = false;
  return lines;
}
