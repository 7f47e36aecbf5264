// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFImportNotice.h"

#include "kit/Localization/VelkLocalizationStore.h"

namespace UDFImportNotice {

QString text(const QString &fileName, const std::vector<UDFImportWarning> &warnings, VelkLanguage language) {
  if (warnings.empty()) {
    return velkText(QStringLiteral("Imported ") + fileName + QStringLiteral(" as UYAP UDF"),
                    fileName + QStringLiteral(" UYAP UDF olarak içe aktarıldı"), language);
  }
  QString said = velkText(QStringLiteral("Imported ") + fileName + QStringLiteral(" as UYAP UDF, with these differences:"),
                          fileName + QStringLiteral(" UYAP UDF olarak içe aktarıldı; şu farklarla:"), language);
  for (const QString &line : lines(warnings, language)) {
    said += QStringLiteral("\n• ") + line;
  }
  return said;
}

QStringList lines(const std::vector<UDFImportWarning> &warnings, VelkLanguage language) {
  QStringList said;
  for (const UDFImportWarning &warning : warnings) {
    const QString turkish = warning.describe();
    said.append(velkText(warning.describeInEnglish().value_or(turkish), turkish, language));
  }
  return said;
}

QString heading(const QString &fileName, VelkLanguage language) {
  return velkText(QStringLiteral("Not carried over from ") + fileName, fileName + QStringLiteral(" dosyasından aktarılamayanlar"),
                  language);
}

}
