// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/foundation/VelkLogEntry.h"
#include "kit/foundation/VelkLogLevel.h"
#include "kit/foundation/VelkReleaseLogRecord.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class VelkAppLogger;

// What the version-and-logs view shows: the release records and the newest log records at a
// level filter, and what its actions do to the log. Reads the log; never writes it.
class VelkVersionLogsViewState final : public QObject {
  Q_OBJECT

public:
  static constexpr int listLimit = 120;
  static constexpr int copyLimit = 250;

  // `releaseLogPath`: the release log to read, the program's own resource by default.
  VelkVersionLogsViewState(QString appName, std::shared_ptr<VelkAppLogger> logger, QList<VelkReleaseLogRecord> fallbackReleases,
                           QString releaseLogPath, QObject *parent = nullptr);

  VelkLogLevel selectedMinLevel() const { return m_selectedMinLevel; }
  const QList<VelkLogEntry> &entries() const { return m_entries; }
  const QList<VelkReleaseLogRecord> &releases() const { return m_releases; }
  bool copiedToast() const { return m_copiedToast; }
  const VelkAppLogger &logger() const { return *m_logger; }

  // Loads both lists; the view calls it whenever it comes on screen.
  void reloadAll();
  void setSelectedMinLevel(VelkLogLevel level);
  void refresh();
  // Puts up to 250 records, oldest first, on the clipboard as plain text.
  void copy();
  void revealInFileManager() const;
  void clear();

  // The time of day a log row shows: what follows the first "T", at most 8 characters, or
  // the first 8 characters when there is no "T".
  static QString timeOfDay(const QString &timestamp);

Q_SIGNALS:
  void selectedMinLevelChanged();
  void entriesChanged();
  void releasesChanged();
  void copiedToastChanged();

private:
  void reloadEntries();

  QString m_appName;
  std::shared_ptr<VelkAppLogger> m_logger;
  QList<VelkReleaseLogRecord> m_fallbackReleases;
  QString m_releaseLogPath;
  VelkLogLevel m_selectedMinLevel = VelkLogLevel::debug;
  QList<VelkLogEntry> m_entries;
  QList<VelkReleaseLogRecord> m_releases;
  bool m_copiedToast = false;
};
