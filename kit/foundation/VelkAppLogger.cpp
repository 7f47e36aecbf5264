// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkAppLogger.h"

#include "kit/foundation/VelkFileManagerReveal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <syslog.h>
#include <utility>

namespace {

QString defaultLogDirectory(const QString &appName) {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) {
    base = QDir::homePath() + QStringLiteral("/.local/share");
  }
  return base + QStringLiteral("/Quorvane/") + appName + QStringLiteral("/logs");
}

QString slugOf(const QString &appName) { return appName.toLower().replace(QLatin1Char(' '), QLatin1Char('-')); }

// Creates the folder and every missing parent readable by the owner only: the log may
// hold document names and error details. Returns the failure's description.
std::optional<QString> createPrivateDirectory(const QString &path) {
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString prefix;
  for (const QString &part : parts) {
    prefix += QLatin1Char('/') + part;
    const QByteArray encoded = QFile::encodeName(prefix);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST) {
      return QString::fromLocal8Bit(std::strerror(errno));
    }
  }
  if (!QFileInfo(clean).isDir()) {
    return QString::fromLocal8Bit(std::strerror(ENOTDIR));
  }
  return std::nullopt;
}

bool renameFile(const QString &from, const QString &to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

int syslogPriority(VelkLogLevel level) {
  switch (level) {
  case VelkLogLevel::debug:
    return LOG_DEBUG;
  case VelkLogLevel::info:
    return LOG_INFO;
  case VelkLogLevel::warn:
  case VelkLogLevel::error:
    return LOG_ERR;
  }
  return LOG_INFO;
}

}

VelkAppLogger::VelkAppLogger(QString appName, std::optional<QString> directory, std::uint64_t maxFileBytes,
                             std::int64_t maxRotatedFiles, VersionProvider versionProvider)
    : m_appName(std::move(appName)), m_logDirectory(directory ? *directory : defaultLogDirectory(m_appName)),
      m_currentFile(m_logDirectory + QLatin1Char('/') + slugOf(m_appName) + QStringLiteral(".log")),
      m_maxFileBytes(std::max(maxFileBytes, minimumFileBytes)), m_maxRotatedFiles(std::max<std::int64_t>(maxRotatedFiles, 1)),
      m_syslogPrefix((QStringLiteral("com.quorvane.") + slugOf(m_appName) + QStringLiteral(" runtime: ")).toUtf8()),
      m_versionProvider(std::move(versionProvider)) {
  if (!m_versionProvider) {
    m_versionProvider = [] { return VelkAppVersion::current(); };
  }
}

std::shared_ptr<VelkAppLogger> VelkAppLogger::shared(const QString &appName, VersionProvider versionProvider) {
  // Never destroyed: loggers live to the end of the process, and logging from another
  // thread during exit must not meet a destroyed registry.
  static std::mutex *registryLock = new std::mutex;
  static auto *registry = new std::map<QString, std::shared_ptr<VelkAppLogger>>;
  const std::lock_guard guard(*registryLock);
  auto found = registry->find(appName);
  if (found != registry->end()) {
    return found->second;
  }
  if (!versionProvider) {
    versionProvider = [] { return VelkAppVersion::current(QStringLiteral("1.0.0"), QStringLiteral("100")); };
  }
  // The masking rules are compiled on first use, which takes milliseconds; the first line is
  // mostly written on the GUI thread, as the document opened or the application launched.
  if (registry->empty()) {
    QThreadPool::globalInstance()->start([] { (void)redactSecrets(QString()); });
  }
  auto logger = std::make_shared<VelkAppLogger>(appName, std::nullopt, sharedMaxFileBytes, sharedMaxRotatedFiles,
                                                std::move(versionProvider));
  registry->emplace(appName, logger);
  return logger;
}

QString VelkAppLogger::rotatedFilePath(std::int64_t number) const {
  return m_currentFile + QLatin1Char('.') + QString::number(number);
}

void VelkAppLogger::log(VelkLogLevel level, const QString &category, const QString &message) {
  try {
    const VelkAppVersion version = m_versionProvider();
    const QString masked = redactSecrets(message);
    const VelkLogEntry entry{QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                             QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs),
                             level,
                             category,
                             masked,
                             version.shortVersion,
                             version.buildNumber};
    mirrorToSyslog(level, category, masked);
    QByteArray line = entry.toJsonLine();
    line.append('\n');
    const std::lock_guard guard(m_lock);
    writeLocked(line);
  } catch (const std::exception &failure) {
    reportFailure(QString::fromLocal8Bit(failure.what()));
  } catch (...) {
    reportFailure(QStringLiteral("unknown error"));
  }
}

void VelkAppLogger::writeLocked(const QByteArray &line) {
  if (const std::optional<QString> failure = createPrivateDirectory(m_logDirectory)) {
    reportFailure(*failure);
    return;
  }
  rotateIfNeededLocked();
  QFile current(m_currentFile);
  if (current.exists()) {
    if (!current.open(QIODevice::WriteOnly | QIODevice::Append) || current.write(line) != line.size()) {
      reportFailure(current.errorString());
    }
    return; // QFile closes on destruction; a failed close is not reported
  }
  // A new file appears whole or not at all; QTemporaryFile creates it owner-only (0600).
  QTemporaryFile fresh(m_currentFile + QStringLiteral(".XXXXXX"));
  if (!fresh.open() || fresh.write(line) != line.size() || !fresh.flush()) {
    reportFailure(fresh.errorString());
    return;
  }
  if (!fresh.rename(m_currentFile)) {
    reportFailure(fresh.errorString());
    return;
  }
  fresh.setAutoRemove(false);
}

void VelkAppLogger::rotateIfNeededLocked() {
  const QFileInfo info(m_currentFile);
  if (!info.exists() || info.size() < 0 || static_cast<std::uint64_t>(info.size()) < m_maxFileBytes) {
    return;
  }
  // Failures here are ignored: at worst a file grows past the limit or an old one stays.
  QFile::remove(rotatedFilePath(m_maxRotatedFiles));
  for (std::int64_t i = m_maxRotatedFiles - 1; i >= 1; --i) {
    if (QFileInfo::exists(rotatedFilePath(i))) {
      renameFile(rotatedFilePath(i), rotatedFilePath(i + 1));
    }
  }
  renameFile(m_currentFile, rotatedFilePath(1));
}

void VelkAppLogger::mirrorToSyslog(VelkLogLevel level, const QString &category, const QString &message) const {
  const int priority = syslogPriority(level);
  if ((setlogmask(0) & LOG_MASK(priority)) == 0) {
    return;
  }
  const QByteArray text = m_syslogPrefix + '[' + category.toUtf8() + "] " + message.toUtf8();
  syslog(LOG_USER | priority, "%s", text.constData());
}

void VelkAppLogger::reportFailure(const QString &description) const {
  const QByteArray line = (QStringLiteral("[VelkAppLogger:") + m_appName + QStringLiteral("] write failed: ") + description +
                           QLatin1Char('\n'))
                              .toUtf8();
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}

QList<VelkLogEntry> VelkAppLogger::recentEntries(int limit, VelkLogLevel minimumLevel) const {
  QList<VelkLogEntry> entries;
  if (limit < 1) {
    return entries;
  }
  try {
    const std::lock_guard guard(m_lock);
    QFile file(m_currentFile);
    if (!file.open(QIODevice::ReadOnly)) {
      return entries;
    }
    const QByteArray text = file.readAll();
    const QList<QByteArray> lines = text.split('\n');
    for (auto line = lines.crbegin(); line != lines.crend() && entries.size() < limit; ++line) {
      if (line->isEmpty()) {
        continue;
      }
      const std::optional<VelkLogEntry> entry = VelkLogEntry::fromJsonLine(*line);
      if (entry && entry->level >= minimumLevel) {
        entries.append(*entry);
      }
    }
  } catch (...) {
    // Reading never fails: what could not be read is left out.
  }
  return entries;
}

QString VelkAppLogger::exportPlainText(int limit, VelkLogLevel minimumLevel) const {
  const QList<VelkLogEntry> entries = recentEntries(limit, minimumLevel);
  QStringList lines;
  lines.reserve(entries.size());
  for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry) {
    lines.append(entry->plainTextLine());
  }
  return lines.join(QLatin1Char('\n'));
}

void VelkAppLogger::clear() {
  try {
    const std::lock_guard guard(m_lock);
    QFile::remove(m_currentFile);
    for (std::int64_t i = 1; i <= m_maxRotatedFiles; ++i) {
      QFile::remove(rotatedFilePath(i));
    }
  } catch (...) {
    // Clearing failures are ignored.
  }
}

void VelkAppLogger::revealInFileManager() const {
  createPrivateDirectory(m_logDirectory);
  if (QFileInfo::exists(m_currentFile)) {
    VelkFileManagerReveal::reveal(m_currentFile);
  } else {
    VelkFileManagerReveal::openFolder(m_logDirectory);
  }
}
