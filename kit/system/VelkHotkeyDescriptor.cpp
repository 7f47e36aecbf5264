// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkHotkeyDescriptor.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <limits>

namespace {

// Converts a hotkey descriptor to JSON and back, and hashes it for Qt's containers. The object
// writer and the reader share these key names, while toJson spells them out itself, so a renamed
// key has to change in both places. Both ways of reading end in fromJsonObject, which gives a
// descriptor only when both numbers pass the same check.
const QString keyCodeKey = QStringLiteral("keyCode");
const QString modifiersKey = QStringLiteral("carbonModifiers");

std::optional<std::uint32_t> unsigned32(const QJsonValue &value) {
  if (!value.isDouble()) {
    return std::nullopt;
  }
  // toInteger returns this default for a fraction such as 1.5, and the range check then refuses it
  // as negative. 4294967296 is refused by the upper bound.
  constexpr qint64 notWhole = -1;
  const qint64 number = value.toInteger(notWhole);
  if (number < 0 || number > qint64(std::numeric_limits<std::uint32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(number);
}

}

QByteArray VelkHotkeyDescriptor::toJson() const {
  // Written by hand: a JSON object of Qt would put the keys in alphabetical order.
  return QByteArrayLiteral("{\"keyCode\":") + QByteArray::number(keyCode) + QByteArrayLiteral(",\"carbonModifiers\":") +
         QByteArray::number(carbonModifiers) + '}';
}

QJsonObject VelkHotkeyDescriptor::toJsonObject() const {
  // A signed 64-bit number holds the whole unsigned 32-bit range, so large values do not turn
  // negative.
  return {{keyCodeKey, qint64(keyCode)}, {modifiersKey, qint64(carbonModifiers)}};
}

std::optional<VelkHotkeyDescriptor> VelkHotkeyDescriptor::fromJson(QByteArrayView json) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    return std::nullopt;
  }
  return fromJsonObject(document.object());
}

std::optional<VelkHotkeyDescriptor> VelkHotkeyDescriptor::fromJsonObject(const QJsonObject &object) {
  const std::optional<std::uint32_t> keyCode = unsigned32(object.value(keyCodeKey));
  const std::optional<std::uint32_t> modifiers = unsigned32(object.value(modifiersKey));
  if (!keyCode || !modifiers) {
    return std::nullopt;
  }
  return VelkHotkeyDescriptor{*keyCode, *modifiers};
}

size_t qHash(const VelkHotkeyDescriptor &descriptor, size_t seed) noexcept {
  return qHashMulti(seed, descriptor.keyCode, descriptor.carbonModifiers);
}
