// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// The exit statuses of velkudf; every command returns one of these to main.
enum class VelkCLIStatus : int {
  success = 0,
  // A missing argument, an unsupported format word or any failure while a command runs.
  failure = 1,
  unknownCommand = 2,
  // verify found a tampered or malformed signature.
  signatureBroken = 3,
};

inline int exitCode(VelkCLIStatus status) { return static_cast<int>(status); }
