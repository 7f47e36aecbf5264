// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkReleaseLogReader.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <mutex>

// The kit is a static library: its resources are registered explicitly, or the linker
// would drop them. (Q_INIT_RESOURCE must be used outside any namespace.)
static void registerReleaseLogResource() {
  // Concurrent first callers wait here until the one registration has finished.
  static std::once_flag once;
  std::call_once(once, [] { Q_INIT_RESOURCE(VelkReleaseLog); });
}

namespace VelkReleaseLogReader {

QList<VelkReleaseLogRecord> load(const QString &path, const std::optional<QString> &forApp) {
  QList<VelkReleaseLogRecord> records;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return records;
  }
  // Lower-cased once here rather than for each record.
  const std::optional<QString> wanted = forApp ? std::optional<QString>(forApp->toLower()) : std::nullopt;
  const QList<QByteArray> lines = file.readAll().split('\n');
  // The order comes from the position in the file alone; timestamps are not compared.
  for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
    // A file that ends in a line feed splits into a last, empty piece.
    if (line->isEmpty()) {
      continue;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
      continue;
    }
    const std::optional<VelkReleaseLogRecord> record = VelkReleaseLogRecord::fromJson(document.object());
    // Without a filter every app passes. An empty filter text is still a filter: it matches only
    // records whose app is empty.
    if (!record || (wanted && record->app.toLower() != *wanted)) {
      continue;
    }
    records.append(*record);
  }
  return records;
}

QList<VelkReleaseLogRecord> loadBundled(const std::optional<QString> &forApp, const QString &resourcePath) {
  // Must come before the load: an unregistered resource cannot be opened, and the history would
  // come back empty.
  registerReleaseLogResource();
  return load(resourcePath, forApp);
}

}
