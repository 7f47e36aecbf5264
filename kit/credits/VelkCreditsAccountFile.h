// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/credits/VelkCreditsResult.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

// The account file: one flat JSON object of texts, shared by the makers' applications on
// the machine. Reads are forgiving (anything unusable reads as no map); the one writer is
// careful: it never writes through a link, never leaves a readable half-written file, and
// never writes into a folder that other users may write into.
namespace VelkCreditsAccountFile {

using Map = QMap<QString, QString>;

// The map in the file, or none when the file is missing, unreadable or not an object of texts.
std::optional<Map> read(const QString &path);

// Pretty-printed, keys sorted, "/" written as "\/": the form the suite's other applications write.
QByteArray encode(const Map &map);

// Writes `map` to `path` through a temporary file in the same folder (created 0600, never
// through a link) renamed over the target. Missing folders are created 0700; an existing
// folder of this user that others may write into is tightened, anyone else's is refused.
VelkCreditsResult<VelkCreditsDone> persistPrivateMap(const Map &map, const QString &path);

} // namespace VelkCreditsAccountFile
