// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QJsonValue>
#include <QtGlobal>

#include <optional>

// Exact type checks over JSON values, shared by the settings and recents decoders: QJsonValue
// converts between types silently, the files must not.
namespace UDFJsonValueTypes {

// The number when the value is a JSON number with no fraction that fits 64 bits.
std::optional<qint64> integerOf(const QJsonValue &value);

}
