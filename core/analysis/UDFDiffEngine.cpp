// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFDiffEngine.h"

#include "core/model/UDFUnicodeText.h"

#include <QHash>

#include <vector>

namespace UDFDiffEngine {

namespace {

// Spaces and tabs, not line breaks: a lone carriage return stays part of its line.
bool isHorizontalWhiteSpace(QChar unit) {
  switch (unit.unicode()) {
  case 0x0A:
  case 0x0B:
  case 0x0C:
  case 0x0D:
  case 0x85:
  case 0x2028:
  case 0x2029:
    return false;
  default:
    return UDFUnicodeText::isWhiteSpace(unit.unicode());
  }
}

// Narrows the view from both ends without copying. Text of nothing but spaces and tabs ends up
// empty, which is how normalizedLines recognises a blank line.
QStringView trimmedHorizontally(QStringView text) {
  while (!text.isEmpty() && isHorizontalWhiteSpace(text.front())) {
    text = text.sliced(1);
  }
  while (!text.isEmpty() && isHorizontalWhiteSpace(text.back())) {
    text.chop(1);
  }
  return text;
}

// Gives every distinct line (up to canonical equivalence) a small number, so that the
// comparison works on integers.
class LineKeys {
public:
  explicit LineKeys(qsizetype expectedLines) { m_keys.reserve(expectedLines); }

  // The table is kept between calls, so both sides must go through the same object for equal lines
  // to share a number: after left {"a", "b"} gives 0, 1, right {"b", "c"} gives 1, 2.
  std::vector<int> keysOf(const QStringList &lines) {
    std::vector<int> keys;
    keys.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString &line : lines) {
      const QString composed = UDFUnicodeText::canonical(line);
      auto found = m_keys.constFind(composed);
      if (found == m_keys.constEnd()) {
        // The size is read before the insertion, so the first line gets 0 and each new one the
        // next unused number.
        found = m_keys.insert(composed, static_cast<int>(m_keys.size()));
      }
      keys.push_back(*found);
    }
    return keys;
  }

private:
  QHash<QString, int> m_keys;
};

} // namespace

QStringList normalizedLines(const QString &plainText) {
  QString text = plainText;
  // Must come before the split: trimming leaves a carriage return in place, so "a\r\n" would
  // otherwise give a line unequal to "a". With it, "a\r\n\t b \n\nc" gives "a", "b", "c".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines;
  for (const QStringView piece : QStringView(text).split(u'\n')) {
    const QStringView line = trimmedHorizontally(piece);
    if (!line.isEmpty()) {
      lines.append(line.toString());
    }
  }
  return lines;
}

UDFDiffReport compareLines(const QStringList &left, const QString &leftTitle, const QStringList &right, const QString &rightTitle,
                           std::int64_t tableCellLimit) {
  LineKeys keys(left.size() + right.size());
  const std::vector<int> leftKeys = keys.keysOf(left);
  const std::vector<int> rightKeys = keys.keysOf(right);
  UDFDiffReport report{leftTitle, rightTitle, {}, 0, 0, 0};
  report.lines.reserve(leftKeys.size() + rightKeys.size());
  // The next unread line of left and of right, counted from 0; the report shows them plus one. An
  // unchanged step moves both, a removed one only i, an added one only j. For left {a, b} and
  // right {b, c}, the steps removed, unchanged, added give the number pairs (1, none), (2, 1),
  // (none, 2).
  int i = 0;
  int j = 0;
  for (const UDFLineDiff::Op op : UDFLineDiff::diff(leftKeys, rightKeys, tableCellLimit)) {
    const int id = static_cast<int>(report.lines.size()) + 1;
    switch (op) {
    case UDFLineDiff::Op::unchanged:
      // The left text stands for both sides; the right line may use other code points where the
      // two are only canonically equivalent.
      report.lines.push_back({id, UDFDiffLineKind::unchanged, i + 1, j + 1, left[i]});
      ++report.unchangedCount;
      ++i;
      ++j;
      break;
    case UDFLineDiff::Op::added:
      report.lines.push_back({id, UDFDiffLineKind::added, std::nullopt, j + 1, right[j]});
      ++report.addedCount;
      ++j;
      break;
    case UDFLineDiff::Op::removed:
      report.lines.push_back({id, UDFDiffLineKind::removed, i + 1, std::nullopt, left[i]});
      ++report.removedCount;
      ++i;
      break;
    }
  }
  return report;
}

UDFDiffReport compareTexts(const QString &left, const QString &leftTitle, const QString &right, const QString &rightTitle) {
  return compareLines(normalizedLines(left), leftTitle, normalizedLines(right), rightTitle);
}

UDFDiffReport compare(const UDFDocument &left, const QString &leftTitle, const UDFDocument &right, const QString &rightTitle) {
  return compareTexts(left.plainText(), leftTitle, right.plainText(), rightTitle);
}

} // namespace UDFDiffEngine
