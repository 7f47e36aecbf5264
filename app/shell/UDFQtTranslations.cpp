// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFQtTranslations.h"

#include "app/studio/UDFStudioTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

// Keeps at most one Qt translator installed for the interface language: follow runs once at
// construction and again on each language change, and the destructor takes the translator out.
UDFQtTranslations::UDFQtTranslations(const UDFStudioTexts &texts, QObject *parent) : QObject(parent), m_texts(texts) {
  connect(&texts, &UDFStudioTexts::languageChanged, this, &UDFQtTranslations::follow);
  follow();
}

UDFQtTranslations::~UDFQtTranslations() {
  if (m_translator != nullptr) {
    QCoreApplication::removeTranslator(m_translator.get());
  }
}

void UDFQtTranslations::follow() {
  // The old translator goes before the new one is tried, so a language without a catalogue shows
  // Qt's built-in texts, not those of the previous language.
  if (m_translator != nullptr) {
    QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
  }
  // "qt_<language>.qm" names the catalogues of Qt's modules (qtbase and the others), which
  // the translator loads with it.
  auto translator = std::make_unique<QTranslator>();
  // A catalogue that fails to load or is empty is dropped here, and m_translator stays null.
  if (translator->load(m_texts.language().locale(), QStringLiteral("qt"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      !translator->isEmpty()) {
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
  }
}
