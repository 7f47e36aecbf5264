// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QDateTime>
#include <QString>

#include <map>
#include <mutex>

class QSettings;

// Which permission prompts were already shown, and when: one map of prompt key to seconds
// since 1970 in the user settings under the owner's key. Each operation is atomic within the
// process; `settings` must outlive the ledger.
class VelkPermissionPromptLedger {
public:
  VelkPermissionPromptLedger(QString storageKey, QSettings &settings);
  VelkPermissionPromptLedger(const VelkPermissionPromptLedger &) = delete;
  VelkPermissionPromptLedger &operator=(const VelkPermissionPromptLedger &) = delete;

  bool hasPrompted(const QString &key) const;
  void markPrompted(const QString &key, const QDateTime &at);
  // True for exactly one caller until the key is reset.
  bool claimOneTimePrompt(const QString &key, const QDateTime &at);
  void reset(const QString &key);
  void resetAll();

private:
  using PromptMap = std::map<QString, double>;
  PromptMap readMap() const;
  void writeMap(const PromptMap &map);

  QString m_storageKey;
  QSettings &m_settings;
  mutable std::mutex m_lock;
};
