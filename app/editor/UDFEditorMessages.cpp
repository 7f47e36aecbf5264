// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorMessages.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace UDFEditorMessages {
namespace {

// Script numbers arrive as doubles: an integer is one with a whole value in range.
std::optional<qint64> integerOf(const QJsonValue &value) {
  if (!value.isDouble()) {
    return std::nullopt;
  }
  const double number = value.toDouble();
  // The bound is 2^53, up to which a double holds every whole number exactly, and it keeps the
  // cast below in range. 12.0 gives 12; 12.5 gives nothing.
  if (!std::isfinite(number) || std::trunc(number) != number || std::abs(number) > 9007199254740992.0) {
    return std::nullopt;
  }
  return static_cast<qint64>(number);
}

// Only a JSON true or false counts: the number 1, the string "true" and a missing key all give the
// fallback.
bool boolOr(const QJsonObject &body, QLatin1StringView key, bool fallback) {
  const QJsonValue value = body.value(key);
  return value.isBool() ? value.toBool() : fallback;
}

// The fallback also stands in for a number that is not whole: 3.5 is treated like a missing key.
qint64 integerOr(const QJsonObject &body, QLatin1StringView key, qint64 fallback) {
  return integerOf(body.value(key)).value_or(fallback);
}

}

std::optional<UDFEditorContentChange> contentChanged(const QJsonValue &body) {
  if (!body.isObject()) {
    return std::nullopt;
  }
  const QJsonObject object = body.toObject();
  // A message that leaves out "modified" counts as modified, so content passes for unchanged only
  // when the page says so outright.
  return UDFEditorContentChange{integerOr(object, QLatin1StringView("words"), 0),
                                integerOr(object, QLatin1StringView("chars"), 0),
                                boolOr(object, QLatin1StringView("modified"), true)};
}

std::optional<UDFEditorContentState> contentState(const QString &json) {
  // Text that does not parse, or holds an array, gives an empty object here and so fails the check
  // for "keys" below.
  const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
  const std::optional<qint64> keys = integerOf(object.value(QLatin1StringView("keys")));
  if (!keys) {
    return std::nullopt;
  }
  UDFEditorContentState state;
  state.keysSeen = *keys;
  // An answer that does not say whether there was an edit counts as edited, and its counts are
  // read.
  state.edited = boolOr(object, QLatin1StringView("edited"), true);
  if (state.edited) {
    // The argument is an object, so contentChanged always gives a value here and needs no check.
    // {"keys": 7, "words": 120} ends as keysSeen 7, words 120, chars 0, modified true.
    const std::optional<UDFEditorContentChange> change = contentChanged(object);
    state.words = change->words;
    state.chars = change->chars;
    state.modified = change->modified;
  }
  return state;
}

std::optional<UDFEditorSelectionState> selectionChanged(const QJsonValue &body) {
  if (!body.isObject()) {
    return std::nullopt;
  }
  const QJsonObject o = body.toObject();
  UDFEditorSelectionState state;
  state.bold = boolOr(o, QLatin1StringView("bold"), false);
  state.italic = boolOr(o, QLatin1StringView("italic"), false);
  state.underline = boolOr(o, QLatin1StringView("underline"), false);
  state.strikethrough = boolOr(o, QLatin1StringView("strikethrough"), false);
  state.isSubscript = boolOr(o, QLatin1StringView("isSubscript"), false);
  state.isSuperscript = boolOr(o, QLatin1StringView("isSuperscript"), false);
  if (const std::optional<qint64> code = integerOf(o.value(QLatin1StringView("alignment")))) {
    // A code that UDFAlignment does not know falls back to left, the same result as a missing
    // code.
    state.alignment = UDFAlignment::fromRawValue(*code).value_or(UDFAlignment::left);
  }
  const QJsonValue family = o.value(QLatin1StringView("fontFamily"));
  if (family.isString()) {
    state.fontFamily = family.toString();
  }
  state.fontSize = integerOr(o, QLatin1StringView("fontSize"), 12);
  const QJsonValue spacing = o.value(QLatin1StringView("lineSpacing"));
  // Spacing may be a fraction, so it is not put through integerOf; without a number the struct's
  // 1.15 stays.
  if (spacing.isDouble()) {
    state.lineSpacing = spacing.toDouble();
  }
  state.numbered = boolOr(o, QLatin1StringView("numbered"), false);
  state.bulleted = boolOr(o, QLatin1StringView("bulleted"), false);
  state.inTable = boolOr(o, QLatin1StringView("inTable"), false);
  state.wordCount = integerOr(o, QLatin1StringView("wordCount"), 0);
  state.charCount = integerOr(o, QLatin1StringView("charCount"), 0);
  return state;
}

std::optional<double> sheetFitted(const QJsonValue &body) {
  // A body that is no object turns into an empty one, so "scale" is missing and the next check
  // refuses it.
  const QJsonValue scale = body.toObject().value(QLatin1StringView("scale"));
  // Written as a negated range so that NaN fails too. 0.8 passes, while 0 and 1.2 give nothing.
  if (!scale.isDouble() || !(scale.toDouble() > 0 && scale.toDouble() <= 1)) {
    return std::nullopt;
  }
  return scale.toDouble();
}

std::optional<UDFEditorCopyReport> copying(const QJsonValue &body) {
  if (!body.isObject()) {
    return std::nullopt;
  }
  const QJsonObject object = body.toObject();
  // An empty object reads as a copy that starts; "done" without "wrote" reads as a copy that ended
  // without writing the clipboard.
  return UDFEditorCopyReport{boolOr(object, QLatin1StringView("done"), false), boolOr(object, QLatin1StringView("wrote"), false)};
}

}
