// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorPasteRequest.h"

#include "app/editor/UDFEditorScriptText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringView>

#include <algorithm>
#include <cmath>

namespace {

// Accepts whole values up to 2^53 either way, where a double is still exact: 7.0 gives 7, while
// 7.5, the string "7" and a missing key give nothing.
std::optional<qint64> wholeNumber(const QJsonValue &value) {
  if (!value.isDouble()) {
    return std::nullopt;
  }
  const double number = value.toDouble();
  if (!std::isfinite(number) || std::trunc(number) != number || std::abs(number) > 9007199254740992.0) {
    return std::nullopt;
  }
  return qint64(number);
}

// A length or a multiple the page measured: finite and not below zero, else the default.
double measureOr(const QJsonObject &object, QLatin1StringView key, double fallback) {
  const QJsonValue value = object.value(key);
  const double number = value.isDouble() ? value.toDouble() : fallback;
  return std::isfinite(number) && number >= 0 ? number : fallback;
}

}

// Refuses the message first if it lacks an object, an id or content; after that nothing fails, and
// each usable value replaces a default in the context.
std::optional<UDFEditorPasteRequest> UDFEditorPasteRequest::fromMessage(const QJsonValue &body) {
  if (!body.isObject()) {
    return std::nullopt;
  }
  const QJsonObject object = body.toObject();
  // The id has no default, because replyScripts writes it into every script of the answer.
  const std::optional<qint64> id = wholeNumber(object.value(QLatin1StringView("id")));
  if (!id) {
    return std::nullopt;
  }
  UDFEditorPasteRequest request;
  request.id = *id;
  request.html = object.value(QLatin1StringView("html")).toString();
  for (const QJsonValue &picture : object.value(QLatin1StringView("pictures")).toArray()) {
    // Entries that are not strings are skipped and the rest keep their order; a list without a
    // single string counts as no pictures in the check below.
    if (picture.isString()) {
      request.pictures.append(picture.toString());
    }
  }
  if (request.html.isEmpty() && request.pictures.isEmpty()) {
    return std::nullopt;
  }
  const QJsonObject paragraph = object.value(QLatin1StringView("paragraph")).toObject();
  UDFHTMLPasteContext &context = request.context;
  if (const QJsonValue family = paragraph.value(QLatin1StringView("family")); family.isString() && !family.toString().isEmpty()) {
    context.family = family.toString();
  }
  // Each fallback is the value the context already holds, so an unusable measure leaves the
  // default as it was.
  context.size = measureOr(paragraph, QLatin1StringView("size"), context.size);
  context.lineSpacing = measureOr(paragraph, QLatin1StringView("lineSpacing"), context.lineSpacing);
  context.spaceAbove = measureOr(paragraph, QLatin1StringView("spaceAbove"), context.spaceAbove);
  context.spaceBelow = measureOr(paragraph, QLatin1StringView("spaceBelow"), context.spaceBelow);
  const QJsonObject caretText = object.value(QLatin1StringView("caretText")).toObject();
  if (const QJsonValue family = caretText.value(QLatin1StringView("family")); family.isString() && !family.toString().isEmpty()) {
    context.textFamily = family.toString();
  }
  // Zero stands for "not given" here: a missing, negative or zero size leaves textSize untouched.
  if (const double size = measureOr(caretText, QLatin1StringView("size"), 0.0); size > 0) {
    context.textSize = size;
  }
  context.textWidth = measureOr(object, QLatin1StringView("textWidth"), context.textWidth);
  if (const std::optional<qint64> firstListId = wholeNumber(object.value(QLatin1StringView("firstListId")));
      firstListId && *firstListId >= 1) {
    context.firstListId = *firstListId;
  }
  return request;
}

QStringList UDFEditorPasteRequest::replyScripts(const QString &markup) const {
  const QString number = QString::number(id);
  // A markup of exactly kPieceLength units still goes in one script, and so does an empty one, so
  // the page gets an answer either way.
  if (markup.size() <= kPieceLength) {
    return {QStringLiteral("window.VelkUDF && window.VelkUDF.receivePastedHTML(%1, %2)")
                .arg(number, UDFEditorScriptText::jsString(markup))};
  }
  QStringList scripts;
  for (qsizetype from = 0; from < markup.size();) {
    // A markup of 2,500,000 units is cut into pieces of 1,048,576, 1,048,576 and 402,848.
    qsizetype end = std::min(from + kPieceLength, markup.size());
    // A lone half of a surrogate pair does not survive the crossing.
    if (end < markup.size() && markup.at(end - 1).isHighSurrogate()) {
      // The high half moves to the start of the next piece, where its low half follows; this piece
      // is one unit shorter.
      --end;
    }
    // Both places are filled by one arg call, so a "%1" or "%2" inside the markup is left as text.
    scripts << QStringLiteral("window.VelkUDF && window.VelkUDF.receivePastedPiece(%1, %2)")
                   .arg(number, UDFEditorScriptText::jsString(QStringView(markup).mid(from, end - from).toString()));
    // The next piece starts exactly where this one ended, shortened or not, so the pieces join to
    // the whole markup.
    from = end;
  }
  // This must stay last: it carries no text and only tells the page that all pieces have been
  // sent.
  scripts << QStringLiteral("window.VelkUDF && window.VelkUDF.receiveLastPastedPiece(%1)").arg(number);
  return scripts;
}
