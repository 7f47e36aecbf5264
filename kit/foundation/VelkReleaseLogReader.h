// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/foundation/VelkReleaseLogRecord.h"

#include <QList>
#include <QString>

#include <optional>

// Reads release histories: UTF-8 files of one JSON record per line, oldest first.
namespace VelkReleaseLogReader {

// The release history bundled with the program.
inline const QString bundledResourcePath = QStringLiteral(":/velkudf/release-log.jsonl");

// The records of the file, newest first (reverse file order), only those of `forApp` (any
// letter case) when given. Unreadable lines are skipped; an unreadable file gives none.
QList<VelkReleaseLogRecord> load(const QString &path, const std::optional<QString> &forApp);

// `load` of the bundled history, or of another resource path.
QList<VelkReleaseLogRecord> loadBundled(const std::optional<QString> &forApp, const QString &resourcePath = bundledResourcePath);

}
