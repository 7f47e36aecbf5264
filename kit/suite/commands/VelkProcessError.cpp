// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkProcessError.h"

#include "kit/Localization/VelkLanguage.h"
#include "kit/Localization/VelkLocalizationStore.h"

// Turns an error into one line or block of text for the user, choosing the wording by code. A
// failing exit prefers the tool's own standard error, and a launch failure passes on the stored
// system message.
QString VelkProcessError::description() const {
  const VelkLanguage language = VelkLanguage::current();
  switch (code) {
  case Code::binaryNotFound:
    return velkText(QStringLiteral("Required executable '") + detail + QStringLiteral("' was not found."),
                    QStringLiteral("Gerekli '") + detail + QStringLiteral("' aracı bulunamadı."), language);
  case Code::nonZeroExit: {
    // Standard error of only blanks counts as none: exit code 3 then gives "Process exited with
    // code 3."
    const QString trimmed = standardError.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Process exited with code ") + QString::number(exitCode) + QLatin1Char('.')
                             : trimmed;
  }
  case Code::cancelled:
    return velkText(QStringLiteral("Operation cancelled."), QStringLiteral("İşlem iptal edildi."), language);
  case Code::launchFailed:
    return detail;
  }
  return {};
}
