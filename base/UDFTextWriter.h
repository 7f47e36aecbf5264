// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <vector>

// Text built from the front out of many small pieces, as the writers of large files build it.
// It is kept in blocks that are filled and never moved or copied while writing (a growing
// buffer would copy the whole text again at every doubling), and each piece is copied in
// without QString's per-call checks. A piece never spans two blocks, so a surrogate pair
// appended whole never does either. Not copyable: it writes through a pointer into a block.
class UDFTextWriter {
public:
  UDFTextWriter() = default;
  UDFTextWriter(const UDFTextWriter &) = delete;
  UDFTextWriter &operator=(const UDFTextWriter &) = delete;

  void append(QStringView text) {
    if (text.size() > 16) {
      appendLong(text);
      return;
    }
    // Most pieces are a few units of markup: a loop beats a call to memmove.
    char16_t *at = room(text.size());
    const char16_t *from = text.utf16();
    for (qsizetype k = 0; k < text.size(); ++k) {
      at[k] = from[k];
    }
  }
  void append(QChar unit) { *room(1) = unit.unicode(); }
  void append(char16_t unit) { *room(1) = unit; }
  void append(QLatin1StringView text) {
    char16_t *at = room(text.size());
    for (const char byte : text) {
      *at++ = static_cast<unsigned char>(byte);
    }
  }

  qsizetype size() const { return m_size; }

  // True when `text` occurs in what was written, also across blocks.
  bool contains(QStringView text) const;

  // What was written from unit `position` on, also across blocks.
  QString textFrom(qsizetype position) const;

  // The text written, as one string; the writer is empty afterwards.
  QString take();

  // Appends the text to `out`; the writer is empty afterwards.
  void takeInto(QString &out);

  // Appends the UTF-8 form of the text to `out` block by block (the same bytes as
  // QString::toUtf8 of the whole, as long as the text holds no lone surrogate); the writer is
  // empty afterwards.
  void takeUtf8(QByteArray &out);

private:
  static constexpr qsizetype kBlockSize = qsizetype(1) << 20;

  // Room for `units` more units at the end; the caller fills all of it.
  char16_t *room(qsizetype units) {
    if (m_end - m_cursor < units) {
      startBlock(units);
    }
    char16_t *at = m_cursor;
    m_cursor += units;
    m_size += units;
    return at;
  }

  void appendLong(QStringView text);
  void startBlock(qsizetype units);
  // Sets the last block's size to what was written into it.
  void closeBlock();
  void clear();

  std::vector<QString> m_blocks;
  char16_t *m_cursor = nullptr;
  char16_t *m_end = nullptr;
  qsizetype m_size = 0;
};
