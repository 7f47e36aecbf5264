// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFStudioToast.h"

#include "app/studio/UDFSystemErrorText.h"

#include <algorithm>
#include <utility>

// Holds one message and one single-shot timer that clears it. Both show functions end in show,
// which sets message, kind and duration before toastChanged goes out; a timeout or a dismissal
// clears the message and signals again.
UDFStudioToast::UDFStudioToast(std::function<VelkLanguage()> language, QObject *parent)
    : QObject(parent), m_language(std::move(language)) {
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    m_toastMessage.reset();
    Q_EMIT toastChanged();
  });
}

int UDFStudioToast::milliseconds(Duration duration, const QString &message) {
  if (duration == Duration::brief) {
    return kBriefMilliseconds;
  }
  // The minimum holds up to 128 characters (128 × 70 = 8960, raised to 9000); 200 characters stay
  // 14000 milliseconds.
  return std::max(kUntilReadMilliseconds, static_cast<int>(message.size()) * kReadingMillisecondsPerCharacter);
}

void UDFStudioToast::showToast(const QString &message, bool isError) {
  show(isError ? UDFSystemErrorText::inLanguage(message, m_language()) : message, isError,
       isError ? Duration::untilRead : Duration::brief);
}

void UDFStudioToast::showLastingWarning(const QString &message) { show(message, true, Duration::untilDismissed); }

void UDFStudioToast::show(const QString &message, bool isError, Duration duration) {
  // A toast that stays until dismissed starts no timer, so one still running for the toast before
  // it would hide it.
  m_timer.stop();
  m_toastMessage = message;
  m_toastIsError = isError;
  m_duration = duration;
  if (duration != Duration::untilDismissed) {
    m_timer.start(milliseconds(duration, message));
  }
  Q_EMIT toastChanged();
}

void UDFStudioToast::dismissToast() {
  if (!m_toastMessage) {
    return;
  }
  m_timer.stop();
  m_toastMessage.reset();
  Q_EMIT toastChanged();
}
