// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFStudioCommand.h"

#include "kit/Localization/VelkLocalizationStore.h"

// Picks a command's texts by language and builds its tool tip from them.
QString UDFStudioCommand::title(VelkLanguage language) const { return velkText(titleEN, titleTR, language); }

QString UDFStudioCommand::toolTip(VelkLanguage language) const {
  // The English help text alone decides whether the title stands in, for both languages.
  const QString help = helpEN.isEmpty() ? title(language) : velkText(helpEN, helpTR, language);
  if (shortcut.isEmpty()) {
    return help;
  }
  return help + QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) + QLatin1Char(')');
}
