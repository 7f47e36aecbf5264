// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>
#include <QString>

#include <optional>

// What the studio is busy with and what it finished last: the export under way, the scans and
// the files being read, and the summary of the last finished operation with the file it made.
// Lives on the GUI thread.
class UDFStudioActivity final : public QObject {
  Q_OBJECT
public:
  // How the last finished operation ended: all done, or done only in part, which its summary
  // says (what was left undone, and in which document).
  enum class Outcome { done, partial };

  explicit UDFStudioActivity(QObject *parent = nullptr) : QObject(parent) {}

  bool isExporting() const { return m_isExporting; }
  // While the editor page copies, until the clipboard holds what it copied (a long document's
  // copy takes seconds).
  bool isCopying() const { return m_isCopying; }
  const std::optional<QString> &busyStatusMessage() const { return m_busyStatusMessage; }
  // While files are being read for new tabs: what the window shows meanwhile.
  const std::optional<QString> &openingMessage() const { return m_openingMessage; }
  const std::optional<QString> &lastCompletedSummary() const { return m_lastCompletedSummary; }
  const QString &lastCompletedRevealPath() const { return m_lastCompletedRevealPath; }
  Outcome lastCompletedOutcome() const { return m_lastCompletedOutcome; }

  void setExporting(bool exporting);
  void setCopying(bool copying);
  // A scan starts with its message, which replaces the one shown; the message stays until the
  // last scan under way has ended.
  void beginScan(const QString &message);
  void endScan();
  // The same for files being read.
  void beginOpening(const QString &message);
  void endOpening();
  // `revealPath` empty: the operation made no file to show.
  void setLastCompleted(const QString &summary, const QString &revealPath, Outcome outcome = Outcome::done);
  void clearLastCompletedSummary();

Q_SIGNALS:
  void exportingChanged();
  void copyingChanged();
  void busyStatusChanged();
  void openingChanged();
  void lastCompletedChanged();

private:
  bool m_isExporting = false;
  bool m_isCopying = false;
  std::optional<QString> m_busyStatusMessage;
  int m_runningScans = 0;
  std::optional<QString> m_openingMessage;
  int m_runningOpens = 0;
  std::optional<QString> m_lastCompletedSummary;
  QString m_lastCompletedRevealPath;
  Outcome m_lastCompletedOutcome = Outcome::done;
};
