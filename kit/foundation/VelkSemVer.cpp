// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkSemVer.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <QStringList>

#include <charconv>
#include <limits>

namespace VelkVersionBumpKinds {

QString rawValue(VelkVersionBumpKind kind) {
  switch (kind) {
  case VelkVersionBumpKind::build:
    return QStringLiteral("build");
  case VelkVersionBumpKind::patch:
    return QStringLiteral("patch");
  case VelkVersionBumpKind::minor:
    return QStringLiteral("minor");
  case VelkVersionBumpKind::major:
    return QStringLiteral("major");
  }
  // Only a value outside the enumerators gets here.
  return QStringLiteral("build");
}

std::optional<VelkVersionBumpKind> fromRawValue(const QString &text) {
  // Compares with the texts of rawValue exactly, so "Minor" gives nothing.
  for (VelkVersionBumpKind kind : allCases) {
    if (rawValue(kind) == text) {
      return kind;
    }
  }
  return std::nullopt;
}

}

QString VelkSemVerError::describe() const {
  switch (code) {
  case VelkSemVerErrc::invalidFormat:
    return QStringLiteral("Invalid SemVer 2.0.0 string: '") + text + QStringLiteral("' (expected MAJOR.MINOR.PATCH).");
  case VelkSemVerErrc::downgradeNotAllowed:
    return QStringLiteral("Version downgrade blocked: ") + from + QStringLiteral(" -> ") + to + QLatin1Char('.');
  case VelkSemVerErrc::multiStepJumpBlocked:
    return QStringLiteral("Multi-step version jump blocked by Quorvane policy: ") + from + QStringLiteral(" -> ") + to +
           QStringLiteral(". Only +1 increments are permitted.");
  case VelkSemVerErrc::unexpectedBumpKind:
    return QStringLiteral("Transition ") + from + QStringLiteral(" -> ") + to + QStringLiteral(" does not match requested '") +
           VelkVersionBumpKinds::rawValue(expected) + QStringLiteral("' bump.");
  }
  // Reached only when the code is none of the four enumerators.
  return {};
}

namespace {

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

// A whole decimal integer with an optional sign, in the signed 64-bit range.
std::optional<std::int64_t> parseInteger(const QString &part) {
  // Characters outside Latin-1 may be dropped or replaced by a question mark. The size check
  // catches the first case, and from_chars refuses the second.
  const QByteArray bytes = part.toLatin1();
  if (part.isEmpty() || bytes.size() != part.size()) {
    return std::nullopt;
  }
  const char *begin = bytes.constData();
  const char *end = begin + bytes.size();
  if (*begin == '+') {
    ++begin; // from_chars takes a minus sign only
    // Refuses a lone "+" as well as "+-5", which from_chars would otherwise read as -5.
    if (begin == end || *begin == '-') {
      return std::nullopt;
    }
  }
  std::int64_t value = 0;
  const auto [pointer, error] = std::from_chars(begin, end, value);
  // Overflow sets the error; trailing text leaves the pointer short of the end, as in "3-beta",
  // where reading stops after the 3.
  if (error != std::errc() || pointer != end) {
    return std::nullopt;
  }
  return value;
}

// Adds one, stopping at the largest value rather than overflowing.
std::int64_t plusOne(std::int64_t value) { return value == int64Max ? value : value + 1; }

// Whether `to` is at least two above `from`, without overflowing.
bool exceedsByTwoOrMore(std::int64_t to, std::int64_t from) {
  if (to <= from) {
    return false;
  }
  // With `from` at 0 or above, the difference of two ordered values fits. With `from` negative the
  // difference could overflow, as for the largest value and -1, but from + 2 cannot.
  return from >= 0 ? to - from >= 2 : to >= from + 2;
}

}

VelkSemVer::VelkSemVer(std::int64_t major, std::int64_t minor, std::int64_t patch)
    : major(major < 0 ? 0 : major), minor(minor < 0 ? 0 : minor), patch(patch < 0 ? 0 : patch) {}

std::optional<VelkSemVer> VelkSemVer::parsing(const QString &text) {
  static const QRegularExpression leadingV(QStringLiteral("^[vV]"));
  // Trimmed first, because the pattern is anchored and would miss a "v" behind a space. It removes
  // one letter only, so "vv1.2.3" keeps a "v" and fails as a number.
  QString trimmed = text.trimmed();
  trimmed.remove(leadingV);
  // Empty parts must stay: "1..3" then has an empty middle part that parseInteger refuses, and
  // "1.2.3." counts four parts.
  const QStringList parts = trimmed.split(QLatin1Char('.'), Qt::KeepEmptyParts);
  if (parts.size() != 3) {
    return std::nullopt;
  }
  std::int64_t numbers[3] = {};
  for (qsizetype i = 0; i < 3; ++i) {
    const std::optional<std::int64_t> number = parseInteger(parts[i]);
    if (!number || *number < 0) {
      return std::nullopt;
    }
    numbers[i] = *number;
  }
  return VelkSemVer(numbers[0], numbers[1], numbers[2]);
}

UDFResult<VelkSemVer, VelkSemVerError> VelkSemVer::parse(const QString &text) {
  if (std::optional<VelkSemVer> version = parsing(text)) {
    return *version;
  }
  return VelkSemVerError{VelkSemVerErrc::invalidFormat, text, {}, {}, VelkVersionBumpKind::build};
}

QString VelkSemVer::description() const {
  return QString::number(major) + QLatin1Char('.') + QString::number(minor) + QLatin1Char('.') + QString::number(patch);
}

VelkSemVer VelkSemVer::bumped(VelkVersionBumpKind kind) const {
  // Lower components restart at 0: 1.4.7 becomes 1.4.8 for patch, 1.5.0 for minor and 2.0.0 for
  // major. A build step leaves the version as it is.
  VelkSemVer next = *this;
  switch (kind) {
  case VelkVersionBumpKind::build:
    break;
  case VelkVersionBumpKind::patch:
    next.patch = plusOne(patch);
    break;
  case VelkVersionBumpKind::minor:
    next.minor = plusOne(minor);
    next.patch = 0;
    break;
  case VelkVersionBumpKind::major:
    next.major = plusOne(major);
    next.minor = 0;
    next.patch = 0;
    break;
  }
  return next;
}

std::optional<VelkSemVerError> VelkSemVer::validateTransition(const VelkSemVer &from, const VelkSemVer &to,
                                                              VelkVersionBumpKind kind) {
  // Fills in the requested kind for each refusal, although describe() uses it only for
  // unexpectedBumpKind.
  const auto refusal = [&](VelkSemVerErrc code) { return VelkSemVerError{code, {}, from.description(), to.description(), kind}; };
  if (to < from) {
    return refusal(VelkSemVerErrc::downgradeNotAllowed);
  }
  // From 1.4.7 a minor step allows 1.5.0 and nothing else, not even 1.5.1. For a build step only
  // the unchanged version passes.
  if (to == from.bumped(kind)) {
    return std::nullopt;
  }
  // A component counts only while the ones above it are equal, since a higher step restarts it:
  // 1.4.7 to 1.6.0 is a jump, but 1.4.7 to 2.9.0 is not and falls through to the last refusal.
  if (exceedsByTwoOrMore(to.major, from.major) || (to.major == from.major && exceedsByTwoOrMore(to.minor, from.minor)) ||
      (to.major == from.major && to.minor == from.minor && exceedsByTwoOrMore(to.patch, from.patch))) {
    return refusal(VelkSemVerErrc::multiStepJumpBlocked);
  }
  // What remains includes a valid step of another kind, such as 1.4.7 to 1.5.0 requested as patch,
  // and an unchanged version when a real step was requested.
  return refusal(VelkSemVerErrc::unexpectedBumpKind);
}

QJsonObject VelkSemVer::toJson() const {
  return QJsonObject{{QStringLiteral("major"), static_cast<qint64>(major)},
                     {QStringLiteral("minor"), static_cast<qint64>(minor)},
                     {QStringLiteral("patch"), static_cast<qint64>(patch)}};
}

std::optional<VelkSemVer> VelkSemVer::fromJson(const QJsonObject &object) {
  std::int64_t numbers[3] = {};
  const char *keys[3] = {"major", "minor", "patch"};
  for (int i = 0; i < 3; ++i) {
    const QJsonValue value = object.value(QLatin1String(keys[i]));
    // A missing key gives an undefined value, which is not a number either, so it is refused here
    // too.
    if (!value.isDouble()) {
      return std::nullopt;
    }
    const qint64 sentinel = std::numeric_limits<qint64>::min();
    const qint64 number = value.toInteger(sentinel);
    // A real minimum value equals the sentinel as a double and is kept; 2.5 does not and is
    // refused.
    if (number == sentinel && value.toDouble() != static_cast<double>(sentinel)) {
      return std::nullopt; // not integral
    }
    numbers[i] = number;
  }
  // Taken as they are: no clamping of negative values read from JSON.
  VelkSemVer version;
  // Set member by member because the three-argument constructor would turn -1 into 0.
  version.major = numbers[0];
  version.minor = numbers[1];
  version.patch = numbers[2];
  return version;
}
