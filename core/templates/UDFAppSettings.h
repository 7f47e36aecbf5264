// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QtGlobal>

#include <optional>

// The editor's preferences, stored in settings.json under the field names.
struct UDFAppSettings {
  QString defaultFontFamily;
  double defaultFontSize;
  qint64 defaultZoomPercent;
  bool darkPaperReadingMode;
  bool showInspectorByDefault;
  bool confirmBeforeSavingSignedUDF;

  // The values used when the file is missing or cannot be decoded, and for keys that are
  // missing or null.
  static UDFAppSettings defaults();

  QJsonObject toJson() const;
  // Lenient: the value must be an object; a missing or null key takes its default, a key of
  // the wrong JSON type fails the whole decoding. Other keys are ignored.
  static std::optional<UDFAppSettings> fromJson(const QJsonValue &value);

  bool operator==(const UDFAppSettings &) const = default;
};
