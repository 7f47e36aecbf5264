// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFUnicodeText.h"

namespace UDFUnicodeText {

QString canonical(const QString &text) { return text.normalized(QString::NormalizationForm_C); }

bool equal(const QString &a, const QString &b) {
  if (a == b) {
    return true;
  }
  return canonical(a) == canonical(b);
}

bool equal(const std::optional<QString> &a, const std::optional<QString> &b) {
  if (a.has_value() != b.has_value()) {
    return false;
  }
  return !a || equal(*a, *b);
}

bool equal(const QMap<QString, QString> &a, const QMap<QString, QString> &b) {
  if (a.size() != b.size()) {
    return false;
  }
  if (a == b) {
    return true;
  }
  QMap<QString, QString> left;
  for (auto it = a.cbegin(); it != a.cend(); ++it) {
    left.insert(canonical(it.key()), canonical(it.value()));
  }
  QMap<QString, QString> right;
  for (auto it = b.cbegin(); it != b.cend(); ++it) {
    right.insert(canonical(it.key()), canonical(it.value()));
  }
  // Two keys of one map that are canonically equivalent collapse into one; the maps then
  // cannot pair their keys one to one.
  return left.size() == a.size() && right.size() == b.size() && left == right;
}

bool isWhiteSpace(char32_t c) {
  if (c >= 0x09 && c <= 0x0D) {
    return true;
  }
  switch (c) {
  case 0x20:
  case 0x85:
  case 0xA0:
  case 0x1680:
  case 0x2028:
  case 0x2029:
  case 0x202F:
  case 0x205F:
  case 0x3000:
    return true;
  default:
    return c >= 0x2000 && c <= 0x200A;
  }
}

// Every White_Space character lies in the Basic Multilingual Plane, so a UTF-16 unit test
// is exact (a surrogate is never white space).
static bool isWhiteSpaceUnit(QChar unit) { return isWhiteSpace(unit.unicode()); }

QString trimmed(QStringView text) { return trimmedView(text).toString(); }

QStringView trimmedView(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isWhiteSpaceUnit(text[begin])) {
    ++begin;
  }
  while (end > begin && isWhiteSpaceUnit(text[end - 1])) {
    --end;
  }
  return text.mid(begin, end - begin);
}

bool isBlank(QStringView text) {
  for (QChar unit : text) {
    if (!isWhiteSpaceUnit(unit)) {
      return false;
    }
  }
  return true;
}

}
