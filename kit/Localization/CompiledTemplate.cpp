// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/CompiledTemplate.h"

#include "kit/Localization/VelkGraphemeText.h"

namespace {

QString placeholder(qsizetype number) { return u'{' + QString::number(number) + u'}'; }

} // namespace

std::optional<CompiledTemplate> CompiledTemplate::compile(const QString &source, const QString &target) {
  const QString english = VelkGraphemeText::normalized(source);
  CompiledTemplate compiled;
  qsizetype from = 0;
  // Placeholders count only in ascending order without gaps; the first number not found
  // ends the search and the rest is literal text.
  for (qsizetype number = 0;; ++number) {
    const QString mark = placeholder(number);
    const qsizetype at = english.indexOf(mark, from);
    if (at < 0) {
      break;
    }
    compiled.m_sourceLiterals.append(english.sliced(from, at - from));
    from = at + mark.size();
  }
  if (compiled.m_sourceLiterals.isEmpty()) {
    return std::nullopt;
  }
  compiled.m_sourceLiterals.append(english.sliced(from));
  for (const QString &literal : compiled.m_sourceLiterals) {
    compiled.m_literalWeight += VelkGraphemeText(literal).length();
  }
  if (compiled.m_literalWeight < 2) {
    return std::nullopt;
  }
  compiled.m_targetTemplate = target;
  return compiled;
}

std::optional<QString> CompiledTemplate::apply(const VelkGraphemeText &text) const {
  const QString &first = m_sourceLiterals.first();
  const QString &last = m_sourceLiterals.last();
  if (text.length() < m_literalWeight || !text.hasPrefix(first) || !text.hasSuffix(last)) {
    return std::nullopt;
  }
  const QString &whole = text.text();
  const qsizetype regionStart = first.size();
  const qsizetype regionEnd = whole.size() - last.size();
  if (regionEnd < regionStart) {
    return std::nullopt;
  }
  QStringList values;
  qsizetype cursor = regionStart;
  for (qsizetype i = 1; i + 1 < m_sourceLiterals.size(); ++i) {
    const QString &middle = m_sourceLiterals[i];
    const qsizetype at = middle.isEmpty() ? -1 : text.find(middle, cursor, regionEnd);
    if (at <= cursor) { // absent, or an empty value before it
      return std::nullopt;
    }
    values.append(whole.sliced(cursor, at - cursor));
    cursor = at + middle.size();
  }
  if (cursor >= regionEnd) {
    return std::nullopt;
  }
  values.append(whole.sliced(cursor, regionEnd - cursor));
  // Each replacement works on the whole current result, so a value holding "{1}" is
  // itself filled when placeholder 1 comes.
  QString result = m_targetTemplate;
  for (qsizetype number = 0; number < values.size(); ++number) {
    result.replace(placeholder(number), values[number]);
  }
  return result;
}
