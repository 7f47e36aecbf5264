// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QList>
#include <QString>

// A text measured in user-perceived characters (extended grapheme clusters), kept in
// composed normal form so that composed and decomposed spellings of a character compare
// equal. Catalogue keys and looked-up texts go through this form.
class VelkGraphemeText {
public:
  explicit VelkGraphemeText(const QString &text);

  static QString normalized(const QString &text);

  const QString &text() const { return m_text; }
  qsizetype length() const { return m_boundaries.size() - 1; }

  // True when a UTF-16 offset falls between two characters.
  bool isBoundary(qsizetype offset) const;
  // The first or last `count` characters (count <= length()).
  QString first(qsizetype count) const { return m_text.first(m_boundaries[count]); }
  QString last(qsizetype count) const { return m_text.sliced(m_boundaries[length() - count]); }

  bool hasPrefix(const QString &prefix) const;
  bool hasSuffix(const QString &suffix) const;
  // The first occurrence of `needle` within [from, to) that starts and ends between
  // characters, or -1.
  qsizetype find(const QString &needle, qsizetype from, qsizetype to) const;

private:
  QString m_text;
  QList<qsizetype> m_boundaries; // UTF-16 offsets, from 0 to the text's size
};
