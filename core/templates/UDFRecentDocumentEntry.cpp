// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFRecentDocumentEntry.h"

#include "core/templates/UDFJsonValueTypes.h"

#include <cmath>

namespace {

// Turns a recent-document entry into a JSON object and back. Both directions share these key
// constants and one reference date, so what toJson writes is what fromJson looks up. Reading
// checks every value before an entry is built, so a caller gets a complete entry or nullopt.
const QString kPath = QStringLiteral("path");
const QString kDisplayName = QStringLiteral("displayName");
const QString kLastOpenedAt = QStringLiteral("lastOpenedAt");
const QString kIsSigned = QStringLiteral("isSigned");
const QString kWordCount = QStringLiteral("wordCount");
const QString kFileSizeBytes = QStringLiteral("fileSizeBytes");

QDateTime referenceDate() { return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC); }

// Beyond this many seconds QDateTime's millisecond count would overflow; such a file is
// treated as undecodable rather than read as a wrapped date.
constexpr double kMaxSeconds = 9.0e12;

}

// A moment 1.5 seconds after the reference date is 1500 ms and gives 1.5. An invalid moment gives
// 0, because msecsTo returns 0 for it.
double UDFRecentDocumentEntry::secondsSinceReferenceDate(const QDateTime &moment) {
  return static_cast<double>(referenceDate().msecsTo(moment)) / 1000.0;
}

QDateTime UDFRecentDocumentEntry::fromSecondsSinceReferenceDate(double seconds) {
  // Rounding, not truncating, keeps the millisecond when the product lands just below a whole
  // number. The result is in UTC.
  return referenceDate().addMSecs(std::llround(seconds * 1000.0));
}

QJsonObject UDFRecentDocumentEntry::toJson() const {
  QJsonObject object;
  object.insert(kPath, path);
  object.insert(kDisplayName, displayName);
  object.insert(kLastOpenedAt, secondsSinceReferenceDate(lastOpenedAt));
  object.insert(kIsSigned, isSigned);
  object.insert(kWordCount, wordCount);
  object.insert(kFileSizeBytes, fileSizeBytes);
  return object;
}

std::optional<UDFRecentDocumentEntry> UDFRecentDocumentEntry::fromJson(const QJsonValue &value) {
  if (!value.isObject())
    return std::nullopt;
  const QJsonObject object = value.toObject();
  const QJsonValue path = object.value(kPath);
  const QJsonValue displayName = object.value(kDisplayName);
  const QJsonValue lastOpenedAt = object.value(kLastOpenedAt);
  const QJsonValue isSigned = object.value(kIsSigned);
  const std::optional<qint64> wordCount = UDFJsonValueTypes::integerOf(object.value(kWordCount));
  const std::optional<qint64> fileSize = UDFJsonValueTypes::integerOf(object.value(kFileSizeBytes));
  if (!path.isString() || !displayName.isString() || !lastOpenedAt.isDouble() || !isSigned.isBool() || !wordCount || !fileSize)
    return std::nullopt;
  const double seconds = lastOpenedAt.toDouble();
  // Must run before the conversion, as llround has no defined result beyond its range. NaN needs
  // the isfinite test, because it compares false with the limit. At the limit, 9.0e12 seconds
  // become 9.0e15 ms, which fits qint64.
  if (!std::isfinite(seconds) || std::fabs(seconds) > kMaxSeconds)
    return std::nullopt;
  // The values follow the declaration order of the fields; swapping the two qint64 members would
  // still compile.
  return UDFRecentDocumentEntry{
      path.toString(), displayName.toString(), fromSecondsSinceReferenceDate(seconds), isSigned.toBool(), *wordCount, *fileSize};
}
