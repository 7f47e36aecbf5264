// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFDiffLine.h"

#include "core/analysis/UDFJsonFields.h"

// Turns one diff line into a JSON object and back. The kind travels as a fixed word, and the
// reverse lookup compares against the same words that writing uses, so the two directions cannot
// drift apart. Reading is strict: a missing or mistyped id, kind or text, or an unknown kind word,
// gives no line at all.
QString rawValue(UDFDiffLineKind kind) {
  switch (kind) {
  case UDFDiffLineKind::unchanged:
    return QStringLiteral("unchanged");
  case UDFDiffLineKind::added:
    return QStringLiteral("added");
  case UDFDiffLineKind::removed:
    return QStringLiteral("removed");
  }
  return {};
}

std::optional<UDFDiffLineKind> diffLineKindFromRawValue(const QString &raw) {
  // A new kind must also be added to this list, or its word could be written but not read back.
  for (const auto kind : {UDFDiffLineKind::unchanged, UDFDiffLineKind::added, UDFDiffLineKind::removed}) {
    if (rawValue(kind) == raw) {
      return kind;
    }
  }
  return std::nullopt;
}

QJsonObject UDFDiffLine::toJson() const {
  QJsonObject json{{QStringLiteral("id"), id}, {QStringLiteral("kind"), rawValue(kind)}, {QStringLiteral("text"), text}};
  // An absent number leaves its key out instead of writing null; reading accepts both forms.
  if (leftLineNumber) {
    json.insert(QStringLiteral("leftLineNumber"), *leftLineNumber);
  }
  if (rightLineNumber) {
    json.insert(QStringLiteral("rightLineNumber"), *rightLineNumber);
  }
  return json;
}

std::optional<UDFDiffLine> UDFDiffLine::fromJson(const QJsonObject &json) {
  using namespace UDFJsonFields;
  const auto id = requiredInt(json, u"id");
  const auto kindText = requiredString(json, u"kind");
  const auto text = requiredString(json, u"text");
  std::optional<int> left;
  std::optional<int> right;
  if (!id || !kindText || !text || !readOptionalInt(json, u"leftLineNumber", left) ||
      !readOptionalInt(json, u"rightLineNumber", right)) {
    return std::nullopt;
  }
  const auto kind = diffLineKindFromRawValue(*kindText);
  if (!kind) {
    return std::nullopt;
  }
  return UDFDiffLine{*id, *kind, left, right, *text};
}
