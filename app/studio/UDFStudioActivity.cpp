// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFStudioActivity.h"

// Holds the studio's busy flags, messages and last result, and signals after the new value is
// stored, so a listener reads the current state. Scans and opens are counted separately, and each
// begin needs exactly one matching end.
void UDFStudioActivity::setExporting(bool exporting) {
  m_isExporting = exporting;
  Q_EMIT exportingChanged();
}

void UDFStudioActivity::setCopying(bool copying) {
  if (m_isCopying != copying) {
    m_isCopying = copying;
    Q_EMIT copyingChanged();
  }
}

void UDFStudioActivity::beginScan(const QString &message) {
  ++m_runningScans;
  m_busyStatusMessage = message;
  Q_EMIT busyStatusChanged();
}

void UDFStudioActivity::endScan() {
  // With two scans running, the first end takes the count from 2 to 1 and the message stays; the
  // second clears it.
  if (--m_runningScans == 0) {
    m_busyStatusMessage.reset();
    Q_EMIT busyStatusChanged();
  }
}

void UDFStudioActivity::beginOpening(const QString &message) {
  ++m_runningOpens;
  m_openingMessage = message;
  Q_EMIT openingChanged();
}

void UDFStudioActivity::endOpening() {
  if (--m_runningOpens == 0) {
    m_openingMessage.reset();
    Q_EMIT openingChanged();
  }
}

void UDFStudioActivity::setLastCompleted(const QString &summary, const QString &revealPath, Outcome outcome) {
  m_lastCompletedSummary = summary;
  m_lastCompletedRevealPath = revealPath;
  m_lastCompletedOutcome = outcome;
  Q_EMIT lastCompletedChanged();
}

void UDFStudioActivity::clearLastCompletedSummary() {
  m_lastCompletedSummary.reset();
  Q_EMIT lastCompletedChanged();
}
