// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class VelkGraphemeText;

// An English sentence with numbered placeholders ({0}, {1}, ...) and its translation. The
// English side is cut into the literal texts around its placeholders so that an
// interpolated English text can be recognised and its variable parts moved into the
// translation.
class CompiledTemplate {
public:
  // None when the English side has no {0} or its literals total fewer than two characters.
  static std::optional<CompiledTemplate> compile(const QString &source, const QString &target);

  // The translation of `text` when it is an instance of this template.
  std::optional<QString> apply(const VelkGraphemeText &text) const;

  const QStringList &sourceLiterals() const { return m_sourceLiterals; }
  qsizetype placeholderCount() const { return m_sourceLiterals.size() - 1; }
  const QString &targetTemplate() const { return m_targetTemplate; }
  qsizetype literalWeight() const { return m_literalWeight; }

  bool operator==(const CompiledTemplate &) const = default;

private:
  QStringList m_sourceLiterals; // composed normal form
  QString m_targetTemplate;
  qsizetype m_literalWeight = 0; // in characters
};
