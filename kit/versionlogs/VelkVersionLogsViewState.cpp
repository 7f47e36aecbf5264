// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/versionlogs/VelkVersionLogsViewState.h"

#include "kit/foundation/VelkAppLogger.h"
#include "kit/foundation/VelkReleaseLogReader.h"

#include <QClipboard>
#include <QGuiApplication>

// Holds the lists, filter level and copied flag behind the view, and emits a signal after changing
// them. Construction loads nothing: the lists stay empty until a reload. The logger must not be
// null, since the methods dereference it unchecked.
VelkVersionLogsViewState::VelkVersionLogsViewState(QString appName, std::shared_ptr<VelkAppLogger> logger,
                                                   QList<VelkReleaseLogRecord> fallbackReleases, QString releaseLogPath,
                                                   QObject *parent)
    : QObject(parent), m_appName(std::move(appName)), m_logger(std::move(logger)),
      m_fallbackReleases(std::move(fallbackReleases)), m_releaseLogPath(std::move(releaseLogPath)) {}

void VelkVersionLogsViewState::reloadAll() {
  QList<VelkReleaseLogRecord> loaded = VelkReleaseLogReader::loadBundled(m_appName, m_releaseLogPath);
  // The fallback replaces an empty result as a whole; the two lists are never merged.
  m_releases = loaded.isEmpty() ? m_fallbackReleases : std::move(loaded);
  Q_EMIT releasesChanged();
  reloadEntries();
}

void VelkVersionLogsViewState::setSelectedMinLevel(VelkLogLevel level) {
  if (level != m_selectedMinLevel) {
    m_selectedMinLevel = level;
    Q_EMIT selectedMinLevelChanged();
  }
  // Runs even when the level is unchanged, so choosing the same filter again works as a refresh.
  reloadEntries();
}

void VelkVersionLogsViewState::refresh() { reloadEntries(); }

void VelkVersionLogsViewState::copy() {
  QClipboard *clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(m_logger->exportPlainText(copyLimit, m_selectedMinLevel));
  // Later copies still update the clipboard but send no further signal.
  if (!m_copiedToast) {
    m_copiedToast = true;
    Q_EMIT copiedToastChanged();
  }
}

void VelkVersionLogsViewState::revealInFileManager() const { m_logger->revealInFileManager(); }

void VelkVersionLogsViewState::clear() {
  m_logger->clear();
  reloadEntries();
}

// "T12:34:56.789" gives "12:34:56", dropping the fraction.
QString VelkVersionLogsViewState::timeOfDay(const QString &timestamp) {
  const qsizetype t = timestamp.indexOf(QLatin1Char('T'));
  return t < 0 ? timestamp.left(8) : timestamp.mid(t + 1, 8);
}

void VelkVersionLogsViewState::reloadEntries() {
  m_entries = m_logger->recentEntries(listLimit, m_selectedMinLevel);
  Q_EMIT entriesChanged();
}
