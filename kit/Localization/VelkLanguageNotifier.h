// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QObject>

// The one process-wide sender of "com.quorvane.languageDidChange" (its object name). The
// signal is emitted on the thread that changed the language, after the new language's
// catalogue has been warmed; views connect with a queued connection to the main thread.
class VelkLanguageNotifier : public QObject {
  Q_OBJECT

public:
  static VelkLanguageNotifier &shared();
  static QString notificationName() { return QStringLiteral("com.quorvane.languageDidChange"); }

Q_SIGNALS:
  void languageDidChange(VelkLanguage language);

private:
  VelkLanguageNotifier();
};
