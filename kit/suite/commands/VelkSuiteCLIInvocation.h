// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkSuiteApp.h"

#include <QString>
#include <QStringList>

#include <optional>

// One run of a sibling application's command-line tool: whose tool and its arguments (without
// the program). A run that would execute an SQL statement carries it, so that it is run only
// once the user has agreed.
struct VelkSuiteCLIInvocation {
  VelkSuiteApp targetApp = VelkSuiteApp::velkMemory;
  QStringList arguments;
  std::optional<QString> sqlStatement;

  bool operator==(const VelkSuiteCLIInvocation &) const = default;
};
