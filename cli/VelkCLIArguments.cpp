// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/VelkCLIArguments.h"

bool VelkCLIArguments::hasFlag(const QString &flag) const { return m_elements.contains(flag); }

// An option standing last has no value: in {"a.udf", "-o"} the index is 1 and 1 + 1 equals the
// size, so the result is empty.
std::optional<QString> VelkCLIArguments::optionValue(const QString &flag) const {
  const qsizetype at = m_elements.indexOf(flag);
  if (at < 0 || at + 1 >= m_elements.size()) {
    return std::nullopt;
  }
  return m_elements.at(at + 1);
}

std::optional<QString> VelkCLIArguments::outputOption() const {
  // A trailing "-o" also falls through, so {"--output", "x", "-o"} gives "x".
  if (auto value = optionValue(QStringLiteral("-o"))) {
    return value;
  }
  return optionValue(QStringLiteral("--output"));
}

// {"-o", "out.pdf", "in.udf"} gives "out.pdf" first, which firstPositional() then returns.
QStringList VelkCLIArguments::positionals() const {
  QStringList result;
  for (const QString &element : m_elements) {
    if (!element.startsWith(QLatin1Char('-'))) {
      result.append(element);
    }
  }
  return result;
}

std::optional<QString> VelkCLIArguments::firstPositional() const {
  const QStringList all = positionals();
  if (all.isEmpty()) {
    return std::nullopt;
  }
  return all.first();
}
