// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

// The short message with which every operation of the studio reports its outcome: one at a
// time, a new one replacing the one shown, each hidden after a while or, one the user must read
// to the end, when the user dismisses it. Lives on the GUI thread.
class UDFStudioToast final : public QObject {
  Q_OBJECT
public:
  // How long a toast stays. A confirmation goes soon; a failure or a warning asks the user to do
  // something (choose another folder, keep a copy, look for the file), so it stays until a slow
  // reader has read it, a long one the longer; a list of what the document lost (an import's)
  // stays until the user dismisses it, however long the reading takes.
  enum class Duration { brief, untilRead, untilDismissed };
  static constexpr int kBriefMilliseconds = 3400;
  static constexpr int kUntilReadMilliseconds = 9000;
  // About 14 characters a second: the time a long text takes to read.
  static constexpr int kReadingMillisecondsPerCharacter = 70;
  static int milliseconds(Duration duration, const QString &message);

  // `language` names the interface's language at the time a failure is shown.
  explicit UDFStudioToast(std::function<VelkLanguage()> language, QObject *parent = nullptr);

  const std::optional<QString> &toastMessage() const { return m_toastMessage; }
  bool toastIsError() const { return m_toastIsError; }
  // Failures and warnings stay until read, unless shown to stay until dismissed; confirmations
  // are brief.
  Duration toastDuration() const { return m_duration; }
  // How long the toast shown stays yet; -1 for one that stays until dismissed.
  int toastRemainingMilliseconds() const { return m_timer.remainingTime(); }

  // A failure's description has the system's own error wordings in it put in the interface's
  // language.
  void showToast(const QString &message, bool isError);
  // A warning that stays until the user dismisses it (or another toast takes its place).
  void showLastingWarning(const QString &message);
  // The user has read the toast shown and closes it.
  void dismissToast();

Q_SIGNALS:
  void toastChanged();

private:
  std::function<VelkLanguage()> m_language;
  void show(const QString &message, bool isError, Duration duration);

  std::optional<QString> m_toastMessage;
  bool m_toastIsError = false;
  Duration m_duration = Duration::brief;
  QTimer m_timer;
};
