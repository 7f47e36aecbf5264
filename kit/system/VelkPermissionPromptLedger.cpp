// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkPermissionPromptLedger.h"

#include <QSettings>
#include <QVariantMap>

namespace {

// Keeps the times of shown prompts as one map inside a single settings value. The methods that
// mark, claim or reset one key read the whole map, change it and write it back under one hold of
// the lock, while resetAll removes the value outright. readMap and writeMap do not lock, so their
// caller must hold m_lock; the mutex is not recursive, so the public methods must not call one
// another.
bool isNumber(const QVariant &value) {
  switch (value.typeId()) {
  case QMetaType::Double:
  case QMetaType::Float:
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
    return true;
  default:
    return false;
  }
}

// Dividing as double keeps the fraction: 1500 ms becomes 1.5.
double secondsSince1970(const QDateTime &at) { return static_cast<double>(at.toMSecsSinceEpoch()) / 1000.0; }

}

VelkPermissionPromptLedger::VelkPermissionPromptLedger(QString storageKey, QSettings &settings)
    : m_storageKey(std::move(storageKey)), m_settings(settings) {}

VelkPermissionPromptLedger::PromptMap VelkPermissionPromptLedger::readMap() const {
  const QVariant value = m_settings.value(m_storageKey);
  // A value that was never stored has another type too, and so reads as an empty map.
  if (value.typeId() != QMetaType::QVariantMap) {
    return {};
  }
  PromptMap map;
  const QVariantMap stored = value.toMap();
  for (auto entry = stored.cbegin(); entry != stored.cend(); ++entry) {
    if (!isNumber(entry.value())) {
      // One entry that is not a number discards the whole map: each key then counts as not
      // prompted, and the next writeMap replaces what was stored.
      return {};
    }
    map[entry.key()] = entry.value().toDouble();
  }
  return map;
}

void VelkPermissionPromptLedger::writeMap(const PromptMap &map) {
  QVariantMap stored;
  for (const auto &[key, seconds] : map) {
    stored.insert(key, seconds);
  }
  m_settings.setValue(m_storageKey, stored);
  m_settings.sync();
}

bool VelkPermissionPromptLedger::hasPrompted(const QString &key) const {
  const std::lock_guard guard(m_lock);
  return readMap().count(key) > 0;
}

void VelkPermissionPromptLedger::markPrompted(const QString &key, const QDateTime &at) {
  const std::lock_guard guard(m_lock);
  PromptMap map = readMap();
  map[key] = secondsSince1970(at);
  writeMap(map);
}

bool VelkPermissionPromptLedger::claimOneTimePrompt(const QString &key, const QDateTime &at) {
  const std::lock_guard guard(m_lock);
  PromptMap map = readMap();
  // The check and the write share one hold of the lock, so of two threads claiming the same key
  // the second finds the first one's entry and gets false. The first time stays recorded.
  if (map.count(key) > 0) {
    return false;
  }
  map[key] = secondsSince1970(at);
  writeMap(map);
  return true;
}

void VelkPermissionPromptLedger::reset(const QString &key) {
  const std::lock_guard guard(m_lock);
  PromptMap map = readMap();
  map.erase(key);
  writeMap(map);
}

void VelkPermissionPromptLedger::resetAll() {
  const std::lock_guard guard(m_lock);
  m_settings.remove(m_storageKey);
  m_settings.sync();
}
