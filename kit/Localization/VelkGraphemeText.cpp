// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/VelkGraphemeText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

// Composes a text and records the UTF-16 offsets where its characters start and end, so that
// prefix, suffix and substring searches can refuse a match that splits a character. The offsets
// are stored in ascending order, as the binary search in isBoundary() requires.
VelkGraphemeText::VelkGraphemeText(const QString &text) : m_text(normalized(text)) {
  m_boundaries.append(0);
  if (!m_text.isEmpty()) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
      m_boundaries.append(at);
    }
  }
  // Empty text keeps the single offset 0, which makes length() 0.
  if (m_boundaries.last() != m_text.size()) {
    m_boundaries.append(m_text.size());
  }
}

QString VelkGraphemeText::normalized(const QString &text) {
  // Already-composed text (nearly all) comes back shared, without a copy.
  return text.normalized(QString::NormalizationForm_C);
}

bool VelkGraphemeText::isBoundary(qsizetype offset) const {
  return std::binary_search(m_boundaries.cbegin(), m_boundaries.cend(), offset);
}

bool VelkGraphemeText::hasPrefix(const QString &prefix) const { return m_text.startsWith(prefix) && isBoundary(prefix.size()); }

bool VelkGraphemeText::hasSuffix(const QString &suffix) const {
  return m_text.endsWith(suffix) && isBoundary(m_text.size() - suffix.size());
}

qsizetype VelkGraphemeText::find(const QString &needle, qsizetype from, qsizetype to) const {
  // A refused match moves the search on by one code unit. Looking for "x" in "x̂x" refuses offset
  // 0, where the mark still follows, and returns 2.
  for (qsizetype at = m_text.indexOf(needle, from); at >= 0 && at + needle.size() <= to; at = m_text.indexOf(needle, at + 1)) {
    if (isBoundary(at) && isBoundary(at + needle.size())) {
      return at;
    }
  }
  return -1;
}
