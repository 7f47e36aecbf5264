// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The arguments after a command word, read the way every command reads them: a flag counts
// wherever it stands, an option's value is the element right after its first occurrence
// (whatever that element is), and every element not starting with "-" is positional, option
// values included. Unknown flags and surplus positionals are simply never asked for.
class VelkCLIArguments {
public:
  explicit VelkCLIArguments(QStringList elements) : m_elements(std::move(elements)) {}

  // Some element equals `flag` exactly.
  bool hasFlag(const QString &flag) const;

  // The element after the first element equal to `flag`; none when `flag` is absent or last.
  std::optional<QString> optionValue(const QString &flag) const;

  // "-o" first; "--output" only when "-o" yields nothing.
  std::optional<QString> outputOption() const;

  // Every element that does not begin with "-", in order.
  QStringList positionals() const;

  // The first positional, if any.
  std::optional<QString> firstPositional() const;

  const QStringList &elements() const { return m_elements; }

private:
  QStringList m_elements;
};
