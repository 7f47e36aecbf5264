// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>
#include <QTranslator>

#include <memory>

class UDFStudioTexts;

// Qt's own texts (the file and print dialogs, standard buttons, the context menus of text
// fields) in the interface language: Qt's catalogue of that language, from the folder of Qt's
// translations, is installed while the language is chosen and replaced when it changes.
class UDFQtTranslations final : public QObject {
  Q_OBJECT
public:
  explicit UDFQtTranslations(const UDFStudioTexts &texts, QObject *parent = nullptr);
  ~UDFQtTranslations() override;

private:
  void follow();

  const UDFStudioTexts &m_texts;
  std::unique_ptr<QTranslator> m_translator;
};
