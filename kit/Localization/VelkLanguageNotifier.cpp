// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/VelkLanguageNotifier.h"

#include <QCoreApplication>

VelkLanguageNotifier &VelkLanguageNotifier::shared() {
  static VelkLanguageNotifier *notifier = new VelkLanguageNotifier; // lives as long as the process
  return *notifier;
}

VelkLanguageNotifier::VelkLanguageNotifier() {
  setObjectName(notificationName());
  qRegisterMetaType<VelkLanguage>();
  // Whoever touches it first, it belongs to the main thread, where queued deliveries run.
  if (QCoreApplication *app = QCoreApplication::instance()) {
    moveToThread(app->thread());
  }
}
