// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/foundation/VelkAppVersion.h"
#include "kit/foundation/VelkLogEntry.h"
#include "kit/foundation/VelkLogLevel.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// The runtime log of one application: JSON-line files under the user's data folder
// (<data>/Quorvane/<app name>/logs/<slug>.log), rotated by size, with secrets masked
// before anything is written, each record mirrored to syslog. Nothing here throws or
// stops the caller: its own failures go to standard error and are otherwise dropped.
// Every member may be called from any thread.
class VelkAppLogger final {
public:
  // Called once per record, from whichever thread logs.
  using VersionProvider = std::function<VelkAppVersion()>;

  static constexpr std::uint64_t minimumFileBytes = 4096;
  static constexpr std::uint64_t sharedMaxFileBytes = 2 * 1024 * 1024;
  static constexpr std::int64_t sharedMaxRotatedFiles = 5;

  // Computes the paths only; touches no file. Without `directory` the log folder is
  // <data>/Quorvane/<appName>/logs.
  VelkAppLogger(QString appName, std::optional<QString> directory, std::uint64_t maxFileBytes, std::int64_t maxRotatedFiles,
                VersionProvider versionProvider);
  VelkAppLogger(const VelkAppLogger &) = delete;
  VelkAppLogger &operator=(const VelkAppLogger &) = delete;

  // The one logger of this application name (exact text), made on first request with the
  // default limits; later requests get that logger whatever provider they pass.
  static std::shared_ptr<VelkAppLogger> shared(const QString &appName, VersionProvider versionProvider = {});

  const QString &appName() const { return m_appName; }
  const QString &logDirectoryPath() const { return m_logDirectory; }
  const QString &currentLogFilePath() const { return m_currentFile; }
  std::uint64_t maxFileBytes() const { return m_maxFileBytes; }
  std::int64_t maxRotatedFiles() const { return m_maxRotatedFiles; }
  // The older file with this number (1 is the newest).
  QString rotatedFilePath(std::int64_t number) const;

  void log(VelkLogLevel level, const QString &category, const QString &message);
  void debug(const QString &message, const QString &category) { log(VelkLogLevel::debug, category, message); }
  void info(const QString &message, const QString &category) { log(VelkLogLevel::info, category, message); }
  void warn(const QString &message, const QString &category) { log(VelkLogLevel::warn, category, message); }
  void error(const QString &message, const QString &category) { log(VelkLogLevel::error, category, message); }

  // Up to `limit` records of the current file at or above `minimumLevel`, newest first;
  // lines that do not decode are skipped.
  QList<VelkLogEntry> recentEntries(int limit, VelkLogLevel minimumLevel) const;
  // The same records oldest first, one "[time] [LEVEL] [vversion#build] [category] message"
  // line each, joined by line feeds.
  QString exportPlainText(int limit, VelkLogLevel minimumLevel) const;
  // Deletes the current file and every rotated file.
  void clear();
  // Shows the current file in the file manager, or opens the log folder.
  void revealInFileManager() const;

  // The text with tokens, keys, passwords and similar secrets replaced by markers.
  static QString redactSecrets(const QString &text);

private:
  void writeLocked(const QByteArray &line);
  void rotateIfNeededLocked();
  void mirrorToSyslog(VelkLogLevel level, const QString &category, const QString &message) const;
  void reportFailure(const QString &description) const;

  QString m_appName;
  QString m_logDirectory;
  QString m_currentFile;
  std::uint64_t m_maxFileBytes;
  std::int64_t m_maxRotatedFiles;
  mutable std::mutex m_lock; // guards all work on the log files
  QByteArray m_syslogPrefix; // "com.quorvane.<slug> runtime: "
  VersionProvider m_versionProvider;
};
