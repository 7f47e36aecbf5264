// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>
#include <QTranslator>

#include <memory>

class UDFStudioViewModel;

// Qt's own texts (the file and print dialogs, standard buttons, the context menus of text
// fields) in the interface language: Qt's catalogue of that language, from the folder of Qt's
// translations, is installed while the language is chosen and replaced when it changes.
class UDFQtTranslations final : public QObject {
  Q_OBJECT
public:
  explicit UDFQtTranslations(UDFStudioViewModel &viewModel, QObject *parent = nullptr);
  ~UDFQtTranslations() override;

private:
  void follow();

  UDFStudioViewModel &m_viewModel;
  std::unique_ptr<QTranslator> m_translator;
};
