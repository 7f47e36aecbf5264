// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Strict reads of JSON members for the analysis reports: a member of the wrong type is an
// error, never a silent default.
namespace UDFJsonFields {

std::optional<int> requiredInt(const QJsonObject &json, QStringView key);
std::optional<QString> requiredString(const QJsonObject &json, QStringView key);
std::optional<bool> requiredBool(const QJsonObject &json, QStringView key);
// An array whose every element is a string.
std::optional<QStringList> requiredStringList(const QJsonObject &json, QStringView key);
// A member that may be missing or null (`out` then stays absent); false when it has another type.
bool readOptionalInt(const QJsonObject &json, QStringView key, std::optional<int> &out);

} // namespace UDFJsonFields
