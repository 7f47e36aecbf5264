// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <cstdint>

// Why a process gave no result. The runner reports only `cancelled` and `launchFailed`;
// callers use `binaryNotFound` and `nonZeroExit` for a missing tool or a failing exit code.
struct VelkProcessError {
  enum class Code : quint8 { binaryNotFound, nonZeroExit, cancelled, launchFailed };

  Code code = Code::cancelled;
  // binaryNotFound: the executable's name. launchFailed: the system's description.
  QString detail;
  // nonZeroExit: the exit code and the standard-error text.
  std::int32_t exitCode = 0;
  QString standardError;

  static VelkProcessError binaryNotFound(QString name) { return {Code::binaryNotFound, std::move(name), 0, {}}; }
  static VelkProcessError nonZeroExit(std::int32_t code, QString standardError) {
    return {Code::nonZeroExit, {}, code, std::move(standardError)};
  }
  static VelkProcessError cancelled() { return {Code::cancelled, {}, 0, {}}; }
  static VelkProcessError launchFailed(QString description) { return {Code::launchFailed, std::move(description), 0, {}}; }

  // In the current interface language.
  QString description() const;

  bool operator==(const VelkProcessError &) const = default;
};
