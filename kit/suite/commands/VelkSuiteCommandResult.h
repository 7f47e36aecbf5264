// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <cstdint>

// How a command travelled.
struct VelkSuiteCommandTransport {
  enum class Kind : quint8 {
    // Run through the target's command-line tool, `binaryName`.
    cli,
    // Written to the target's command file and its running instance signalled.
    liveDaemonSilentIPC,
    // Written to the command file and the target started to pick it up.
    guiLaunch,
    unavailable,
  };
  Kind kind = Kind::unavailable;
  QString binaryName;

  static VelkSuiteCommandTransport cli(QString binaryName) { return {Kind::cli, std::move(binaryName)}; }
  static VelkSuiteCommandTransport liveDaemonSilentIPC() { return {Kind::liveDaemonSilentIPC, {}}; }
  static VelkSuiteCommandTransport guiLaunch() { return {Kind::guiLaunch, {}}; }
  static VelkSuiteCommandTransport unavailable() { return {Kind::unavailable, {}}; }
  bool operator==(const VelkSuiteCommandTransport &) const = default;
};

// What came of one command. Failures are results too, classified by the exit code: the
// tool's own, 2 invalid target process, 1 not delivered, 127 neither tool nor running target,
// -1 the tool could not start or ran out of time.
struct VelkSuiteCommandResult {
  bool succeeded = false;
  std::int32_t exitCode = 0;
  // The tool's output, trimmed; empty when nothing ran. (stdout and stderr are C macros.)
  QString standardOutput;
  // The tool's error output, trimmed, or the failure's text.
  QString standardError;
  VelkSuiteCommandTransport transport;
  // One line for the user in the interface language.
  QString summary;

  bool operator==(const VelkSuiteCommandResult &) const = default;
};
