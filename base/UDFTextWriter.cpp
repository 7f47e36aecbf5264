// SPDX-License-Identifier: LicenseRef-Proprietary
#include "base/UDFTextWriter.h"

#include <QStringEncoder>

void UDFTextWriter::appendLong(QStringView text) { std::copy_n(text.utf16(), text.size(), room(text.size())); }

void UDFTextWriter::startBlock(qsizetype units) {
  closeBlock();
  // Small texts start small; a piece larger than a block gets a block of its own size.
  const qsizetype size = std::max(units, std::min(kBlockSize, std::max<qsizetype>(256, 2 * m_size)));
  m_blocks.emplace_back(size, Qt::Uninitialized);
  m_cursor = reinterpret_cast<char16_t *>(m_blocks.back().data());
  m_end = m_cursor + size;
}

void UDFTextWriter::closeBlock() {
  if (!m_blocks.empty()) {
    QString &last = m_blocks.back();
    last.truncate(m_cursor - reinterpret_cast<const char16_t *>(last.constData()));
  }
}

void UDFTextWriter::clear() {
  m_blocks.clear();
  m_cursor = nullptr;
  m_end = nullptr;
  m_size = 0;
}

namespace {

// Looks for the last unit with QStringView's fast character search, then compares what
// precedes it: much faster than a general substring search for a short needle that seldom
// occurs.
bool containsText(QStringView haystack, QStringView needle) {
  if (needle.isEmpty()) {
    return true;
  }
  const qsizetype before = needle.size() - 1;
  for (qsizetype at = haystack.indexOf(needle.back(), before); at >= 0; at = haystack.indexOf(needle.back(), at + 1)) {
    if (haystack.sliced(at - before, needle.size()) == needle) {
      return true;
    }
  }
  return false;
}

} // namespace

bool UDFTextWriter::contains(QStringView text) const {
  // Each block as written, plus the units around every join: the last units written before
  // a block (which may come from several short blocks) followed by the block's first ones.
  const qsizetype overlap = std::max<qsizetype>(text.size() - 1, 0);
  QString carried;
  for (std::size_t k = 0; k < m_blocks.size(); ++k) {
    QStringView block(m_blocks[k]);
    if (k + 1 == m_blocks.size()) {
      block = block.first(m_cursor - reinterpret_cast<const char16_t *>(block.utf16()));
    }
    QString join = carried;
    join.append(block.first(std::min(overlap, block.size())));
    if (containsText(block, text) || containsText(join, text)) {
      return true;
    }
    carried.append(block.last(std::min(overlap, block.size())));
    carried = carried.right(overlap);
  }
  return false;
}

QString UDFTextWriter::textFrom(qsizetype position) const {
  QString text;
  qsizetype blockStart = 0;
  for (std::size_t k = 0; k < m_blocks.size(); ++k) {
    QStringView block(m_blocks[k]);
    if (k + 1 == m_blocks.size()) {
      block = block.first(m_cursor - reinterpret_cast<const char16_t *>(block.utf16()));
    }
    const qsizetype blockEnd = blockStart + block.size();
    if (blockEnd > position) {
      text.append(block.sliced(std::max<qsizetype>(position - blockStart, 0)));
    }
    blockStart = blockEnd;
  }
  return text;
}

QString UDFTextWriter::take() {
  closeBlock();
  QString text;
  if (m_blocks.size() == 1) {
    text = std::move(m_blocks.front());
  } else {
    text.reserve(m_size);
    for (const QString &block : m_blocks) {
      text.append(block);
    }
  }
  clear();
  return text;
}

void UDFTextWriter::takeInto(QString &out) {
  closeBlock();
  for (QString &block : m_blocks) {
    out.append(block);
    block = QString();
  }
  clear();
}

void UDFTextWriter::takeUtf8(QByteArray &out) {
  closeBlock();
  // Encoded straight into `out`; the encoder's state carries across blocks.
  QStringEncoder encoder(QStringEncoder::Utf8);
  for (QString &block : m_blocks) {
    const qsizetype at = out.size();
    out.resize(at + encoder.requiredSpace(block.size()));
    const char *end = encoder.appendToBuffer(out.data() + at, block);
    out.truncate(end - out.constData());
    block = QString();
  }
  clear();
}
