// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <algorithm>

// Text built from the front out of many small pieces, as the writers of large files build it:
// the buffer grows geometrically and each piece is copied in without QString's per-call
// checks. Not copyable: it writes through a pointer into its own buffer.
class UDFTextWriter {
public:
  UDFTextWriter() = default;
  UDFTextWriter(const UDFTextWriter &) = delete;
  UDFTextWriter &operator=(const UDFTextWriter &) = delete;

  void append(QStringView text) { std::copy_n(text.utf16(), text.size(), room(text.size())); }
  void append(QChar unit) { *room(1) = unit.unicode(); }
  void append(char16_t unit) { *room(1) = unit; }
  void append(QLatin1StringView text) {
    char16_t *at = room(text.size());
    for (const char byte : text) {
      *at++ = static_cast<unsigned char>(byte);
    }
  }

  qsizetype size() const { return m_size; }
  QStringView view() const { return QStringView(m_data, m_size); }

  // The text written; the writer is empty afterwards.
  QString take() {
    m_text.truncate(m_size);
    m_data = nullptr;
    m_size = 0;
    return std::move(m_text);
  }

private:
  // Room for `units` more units at the end; the caller fills all of it.
  char16_t *room(qsizetype units) {
    if (m_text.size() - m_size < units) {
      grow(units);
    }
    char16_t *at = m_data + m_size;
    m_size += units;
    return at;
  }

  void grow(qsizetype units) {
    m_text.resize(std::max({m_size + units, 2 * m_text.size(), qsizetype(256)}));
    m_data = reinterpret_cast<char16_t *>(m_text.data());
  }

  QString m_text;
  char16_t *m_data = nullptr;
  qsizetype m_size = 0;
};
