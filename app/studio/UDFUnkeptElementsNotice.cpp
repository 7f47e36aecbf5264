// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFUnkeptElementsNotice.h"

#include "kit/Localization/VelkLocalizationStore.h"

#include <QStringList>

namespace UDFUnkeptElementsNotice {

// Builds the notices about elements a save leaves out. Both notices pass their names through
// elementList, then give velkText the English and the Turkish sentence to choose from by language.
// An empty list yields an empty string and a sentence naming no element, so callers need at least
// one name.
QString elementList(const std::vector<QString> &names) {
  QStringList tags;
  for (const QString &name : names) {
    tags.append(QLatin1Char('<') + name + QLatin1Char('>'));
  }
  return tags.join(QStringLiteral(", "));
}

QString onOpening(const QString &fileName, const std::vector<QString> &names, VelkLanguage language) {
  // Made once for both sentences, as element names are not translated; only their place in the
  // sentence differs.
  const QString elements = elementList(names);
  return velkText(fileName + QStringLiteral(" declares a document type: saving it drops ") + elements + QLatin1Char('.'),
                  fileName + QStringLiteral(" bir belge türü bildiriyor: kaydedilirse ") + elements +
                      QStringLiteral(" korunamaz."),
                  language);
}

QString onSaving(const QString &fileName, const std::vector<QString> &names, VelkLanguage language) {
  const QString elements = elementList(names);
  return velkText(QStringLiteral("Saved: ") + fileName + QStringLiteral(", without ") + elements +
                      QStringLiteral(" (the file declared a document type)."),
                  QStringLiteral("Kaydedildi: ") + fileName + QStringLiteral(", ") + elements +
                      QStringLiteral(" olmadan (dosya bir belge türü bildiriyordu)."),
                  language);
}

}
