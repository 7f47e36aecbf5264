// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/commands/VelkSuiteCLIInvocation.h"
#include "kit/suite/commands/VelkSuiteCommandEnvelope.h"

#include <QString>

#include <optional>
#include <utility>

// The argument vectors of the sibling tools: which kinds have a command-line form and how the
// envelope's values fill it. A value from the envelope never becomes an option of the tool (a
// value that begins with "-" gives no invocation), a path is used in its canonical form only
// when it exists, and a process must be one of this user's.
namespace VelkSuiteCLIArguments {

std::optional<VelkSuiteCLIInvocation> invocation(const VelkSuiteCommandEnvelope &envelope);

// "on", "off" or "toggle" for a payload (already trimmed; compared in lower case).
QString normalizeToggleAction(const std::optional<QString> &payload);

// The database path and SQL statement a payload names: a JSON object with "path" or "file" and
// "sql" or "query", or "path :: statement", or the target name as the path and the payload as
// the statement.
std::optional<std::pair<QString, QString>> parsePathAndSQL(const std::optional<QString> &payload,
                                                           const std::optional<QString> &targetName);

} // namespace VelkSuiteCLIArguments
