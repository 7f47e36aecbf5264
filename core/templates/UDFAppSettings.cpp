// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFAppSettings.h"

#include "core/templates/UDFJsonValueTypes.h"

namespace {

const QString kFontFamily = QStringLiteral("defaultFontFamily");
const QString kFontSize = QStringLiteral("defaultFontSize");
const QString kZoom = QStringLiteral("defaultZoomPercent");
const QString kDarkPaper = QStringLiteral("darkPaperReadingMode");
const QString kInspector = QStringLiteral("showInspectorByDefault");
const QString kConfirmSigned = QStringLiteral("confirmBeforeSavingSignedUDF");

// Whether the key is absent or null, so that it keeps its default.
bool isUnset(const QJsonObject &object, const QString &key) {
  const QJsonValue value = object.value(key);
  return value.isUndefined() || value.isNull();
}

bool readBool(const QJsonObject &object, const QString &key, bool &target) {
  if (isUnset(object, key))
    return true;
  const QJsonValue value = object.value(key);
  if (!value.isBool())
    return false;
  target = value.toBool();
  return true;
}

}

UDFAppSettings UDFAppSettings::defaults() { return {QStringLiteral("Times New Roman"), 12.0, 100, false, true, true}; }

QJsonObject UDFAppSettings::toJson() const {
  QJsonObject object;
  object.insert(kFontFamily, defaultFontFamily);
  object.insert(kFontSize, defaultFontSize);
  object.insert(kZoom, defaultZoomPercent);
  object.insert(kDarkPaper, darkPaperReadingMode);
  object.insert(kInspector, showInspectorByDefault);
  object.insert(kConfirmSigned, confirmBeforeSavingSignedUDF);
  return object;
}

std::optional<UDFAppSettings> UDFAppSettings::fromJson(const QJsonValue &value) {
  if (!value.isObject())
    return std::nullopt;
  const QJsonObject object = value.toObject();
  UDFAppSettings settings = defaults();
  if (!isUnset(object, kFontFamily)) {
    if (!object.value(kFontFamily).isString())
      return std::nullopt;
    settings.defaultFontFamily = object.value(kFontFamily).toString();
  }
  if (!isUnset(object, kFontSize)) {
    if (!object.value(kFontSize).isDouble())
      return std::nullopt;
    settings.defaultFontSize = object.value(kFontSize).toDouble();
  }
  if (!isUnset(object, kZoom)) {
    const std::optional<qint64> zoom = UDFJsonValueTypes::integerOf(object.value(kZoom));
    if (!zoom)
      return std::nullopt;
    settings.defaultZoomPercent = *zoom;
  }
  if (!readBool(object, kDarkPaper, settings.darkPaperReadingMode) ||
      !readBool(object, kInspector, settings.showInspectorByDefault) ||
      !readBool(object, kConfirmSigned, settings.confirmBeforeSavingSignedUDF))
    return std::nullopt;
  return settings;
}
