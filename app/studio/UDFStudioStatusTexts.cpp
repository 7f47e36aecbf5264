// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFStudioStatusTexts.h"

#include "core/model/UDFPageFormat.h"
#include "kit/Localization/VelkLocalizationStore.h"

namespace UDFStudioStatusTexts {

// As in the other functions here, both wordings go to velkText along with the language, and
// nothing is kept between calls. A text already on screen therefore stays in its old language
// until the caller asks for it again.
QString saveState(bool isDirty, VelkLanguage language) {
  return isDirty ? velkText(QStringLiteral("Unsaved changes"), QStringLiteral("Kaydedilmemiş değişiklikler"), language)
                 : velkText(QStringLiteral("Saved"), QStringLiteral("Kaydedildi"), language);
}

// The number comes first in both languages, so 1250 and 7840 give "1250 kelime · 7840 karakter" in
// Turkish. The words are not inflected: 1 gives "1 words".
QString counts(qint64 words, qint64 chars, VelkLanguage language) {
  // QString::number never groups digits, whatever the locale.
  return QString::number(words) + QLatin1Char(' ') + velkText(QStringLiteral("words"), QStringLiteral("kelime"), language) +
         QStringLiteral(" · ") + QString::number(chars) + QLatin1Char(' ') +
         velkText(QStringLiteral("chars"), QStringLiteral("karakter"), language);
}

// Whatever is not portrait reads as landscape. The size's name comes from displayName, which is
// given no language, so only the orientation changes with it.
QString paper(const UDFPageFormat &format, VelkLanguage language) {
  const QString orientation = format.paperOrientation == UDFPaperOrientation::portrait
                                  ? velkText(QStringLiteral("Portrait"), QStringLiteral("Dikey"), language)
                                  : velkText(QStringLiteral("Landscape"), QStringLiteral("Yatay"), language);
  return UDFPaperSize::fromUYAPMediaSize(format.mediaSizeName).displayName() + QStringLiteral(" · ") + orientation;
}

QString paperMode(bool darkPaper, VelkLanguage language) {
  return darkPaper ? velkText(QStringLiteral("Night Paper"), QStringLiteral("Gece Kağıdı"), language)
                   : velkText(QStringLiteral("White Paper"), QStringLiteral("Beyaz Kağıt"), language);
}

QString copying(VelkLanguage language) { return velkText(QStringLiteral("Copying…"), QStringLiteral("Kopyalanıyor…"), language); }

QString zoom(int percent) { return QString::number(percent) + QLatin1Char('%'); }

// Turkish writes the percent sign before the number and English after it. For 100 the English text
// therefore ends in zoom's "100%", while the Turkish one carries its own sign and adds the bare
// number to make "%100".
QString fittedZoom(int chosenPercent, VelkLanguage language) {
  return velkText(QStringLiteral("Fitted to the window's width; chosen zoom: ") + zoom(chosenPercent),
                  QStringLiteral("Pencere genişliğine sığdırıldı; seçilen yakınlaştırma: %") + QString::number(chosenPercent),
                  language);
}

}
