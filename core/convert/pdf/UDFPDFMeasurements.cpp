// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFMeasurements.h"

#include "core/render/UDFPrintPage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// Checks only the first `count` entries; more may follow, such as the optional flag of a block or
// a span.
bool isNumbers(const QJsonArray &array, qsizetype count) {
  if (array.size() < count) {
    return false;
  }
  for (qsizetype i = 0; i < count; ++i) {
    if (!array[i].isDouble() || !std::isfinite(array[i].toDouble())) {
      return false;
    }
  }
  return true;
}

double points(double units) { return units * UDFPrintPage::kPointsPerMeasureUnit; }

}

std::optional<UDFPDFMeasurements> UDFPDFMeasurements::fromJson(const QByteArray &json) {
  const QJsonDocument document = QJsonDocument::fromJson(json);
  if (!document.isObject()) {
    return std::nullopt;
  }
  const QJsonObject root = document.object();
  UDFPDFMeasurements out;
  // A height that is missing or not a number becomes -1, stays negative when scaled and is refused
  // below, while 0 is accepted as a header or footer that takes no room.
  out.bodyHeight = points(root.value(QLatin1String("body")).toDouble(-1.0));
  out.headerHeight = points(root.value(QLatin1String("header")).toDouble(-1.0));
  out.footerHeight = points(root.value(QLatin1String("footer")).toDouble(-1.0));
  // Written as a negated >= so that NaN, which fails every comparison, is refused too.
  if (!(out.bodyHeight >= 0.0) || !(out.headerHeight >= 0.0) || !(out.footerHeight >= 0.0)) {
    return std::nullopt;
  }
  // A missing list reads as empty and is accepted, but one malformed entry in it rejects the whole
  // answer.
  for (const QJsonValue &value : root.value(QLatin1String("blocks")).toArray()) {
    const QJsonArray block = value.toArray();
    if (!isNumbers(block, 3)) {
      return std::nullopt;
    }
    // The paragraph flag is optional and holds only for the number 1; a JSON true reads as 0 here
    // and leaves it false.
    out.blocks.push_back({points(block[0].toDouble()), points(block[1].toDouble()), points(block[2].toDouble()),
                          block.size() > 3 && block[3].toInt() == 1});
  }
  for (const QJsonValue &value : root.value(QLatin1String("breaks")).toArray()) {
    if (!value.isDouble()) {
      return std::nullopt;
    }
    out.breaks.push_back(points(value.toDouble()));
  }
  for (const QJsonValue &value : root.value(QLatin1String("lines")).toArray()) {
    const QJsonArray span = value.toArray();
    if (!isNumbers(span, 2)) {
      return std::nullopt;
    }
    out.spans.push_back({points(span[0].toDouble()), points(span[1].toDouble()), span.size() > 2 && span[2].toInt() == 1});
  }
  return out;
}
