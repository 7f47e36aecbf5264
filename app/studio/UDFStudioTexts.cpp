// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFStudioTexts.h"

#include "app/studio/UDFSystemErrorText.h"
#include "kit/Localization/VelkLocalizationStore.h"

// The language is read at each call, so strings handed out earlier do not change. setLanguage
// stores the new one before signalling, so listeners that ask again get it.
QString UDFStudioTexts::t(const QString &en, const QString &tr) const { return velkText(en, tr, m_language); }

QString UDFStudioTexts::failureText(const QString &description) const {
  return UDFSystemErrorText::inLanguage(description, m_language);
}

void UDFStudioTexts::setLanguage(VelkLanguage language) {
  m_language = language;
  Q_EMIT languageChanged();
}
