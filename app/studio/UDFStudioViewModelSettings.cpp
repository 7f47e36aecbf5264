// SPDX-License-Identifier: LicenseRef-Proprietary
// Desktop registration, language and preferences.
#include "app/studio/UDFDesktopRegistration.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewModel.h"
#include "core/templates/UDFPersistenceStore.h"

#include <qcoro/qcorofuture.h>

// Registers the application for .udf files and reports the outcome in a toast, switches the
// interface language, and changes and stores the preferences. Preference edits go through
// updateSettings, which changes m_settings in place and hands over to storeSettings to save and
// announce it.
QCoro::Task<void> UDFStudioViewModel::registerAsDefaultUDFApp() {
  UDFDesktopRegistration fallback;
  // The fallback is a local of the coroutine, so it lives on across the co_await below.
  UDFDesktopRegistration *registration = m_registration != nullptr ? m_registration : &fallback;
  const auto failure = co_await registration->registerAsDefault();
  // An empty result means success; otherwise the failure is either notInstalled, which has its own
  // text, or carries a detail that ends the message.
  if (!failure) {
    m_toast->showToast(t(QStringLiteral("VelkUDF registered for .udf files in Linux default applications."),
                         QStringLiteral("VelkUDF, Linux üzerinde .udf dosyaları için varsayılan olarak kaydedildi.")),
                       false);
  } else if (failure->notInstalled) {
    m_toast->showToast(t(QStringLiteral("Run from installed VelkUDF to register."),
                         QStringLiteral("Varsayılan yapmak için kurulu VelkUDF'i çalıştırın.")),
                       true);
  } else {
    m_toast->showToast(t(QStringLiteral("Registration as the default application failed: ") + failure->detail,
                         QStringLiteral("Varsayılan uygulama kaydı başarısız oldu: ") + failure->detail),
                       true);
  }
}

void UDFStudioViewModel::setLanguage(VelkLanguage language) {
  VelkLanguage::setCurrent(language);
  m_texts->setLanguage(language);
}

void UDFStudioViewModel::updateSettings(const std::function<void(UDFAppSettings &)> &change) {
  change(m_settings);
  storeSettings();
}

void UDFStudioViewModel::storeSettings() {
  m_store->saveSettings(m_settings);
  // Emitted after every store, even when the change left all values as they were.
  Q_EMIT settingsChanged();
}

void UDFStudioViewModel::flushPendingWrites() { m_store->waitForPendingWrites(); }
