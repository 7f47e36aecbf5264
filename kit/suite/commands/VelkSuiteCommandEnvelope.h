// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkSuiteApp.h"
#include "kit/suite/commands/VelkSuiteCommandKind.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>

// One command from one application of the suite to another, as it travels between processes:
// compact JSON under the field names, optional fields left out when absent, the date in whole
// seconds of UTC with "Z". Reading is strict: a missing or mistyped required key, a malformed
// identifier or date, an unknown application or kind makes the whole envelope unreadable.
struct VelkSuiteCommandEnvelope {
  QUuid id;
  QDateTime timestamp;
  VelkSuiteApp sourceApp = VelkSuiteApp::velkMemory;
  VelkSuiteApp targetApp = VelkSuiteApp::velkMemory;
  VelkSuiteCommandKind kind = VelkSuiteCommandKind::memorySmartOffload;
  std::optional<std::int32_t> targetPID;
  std::optional<QString> targetName;
  std::optional<QString> payload;

  // A fresh identifier and the current time.
  static VelkSuiteCommandEnvelope make(VelkSuiteCommandKind kind, VelkSuiteApp from, VelkSuiteApp to,
                                       std::optional<std::int32_t> targetPID = std::nullopt,
                                       std::optional<QString> targetName = std::nullopt,
                                       std::optional<QString> payload = std::nullopt);

  QByteArray toJson() const;
  static std::optional<VelkSuiteCommandEnvelope> fromJson(const QByteArray &bytes);

  bool operator==(const VelkSuiteCommandEnvelope &) const = default;
};
