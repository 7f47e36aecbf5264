// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFStudioToast.h"

#include "app/studio/UDFSystemErrorText.h"

#include <utility>

UDFStudioToast::UDFStudioToast(std::function<VelkLanguage()> language, QObject *parent)
    : QObject(parent), m_language(std::move(language)) {
  m_timer.setSingleShot(true);
  m_timer.setInterval(kToastMilliseconds);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    m_toastMessage.reset();
    Q_EMIT toastChanged();
  });
}

void UDFStudioToast::showToast(const QString &message, bool isError) {
  m_timer.stop();
  m_toastMessage = isError ? UDFSystemErrorText::inLanguage(message, m_language()) : message;
  m_toastIsError = isError;
  m_timer.start();
  Q_EMIT toastChanged();
}
