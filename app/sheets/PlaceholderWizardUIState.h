// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioPresentation.h"
#include "app/studio/UDFTargetDocument.h"
#include "core/templates/UDFPlaceholderField.h"

#include <QDate>
#include <QMap>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

class UDFStudioTexts;
class UDFStudioViewModel;

// What one showing of the placeholder wizard holds: the placeholders found in its document (the
// one shown when it came up) and what the user typed for them. A new one per presentation;
// nothing survives it.
class PlaceholderWizardUIState final : public QObject {
  Q_OBJECT
public:
  PlaceholderWizardUIState(UDFStudioViewModel &viewModel, UDFStudioPresentation presentation, QObject *parent = nullptr);

  const UDFTargetDocument &document() const { return m_document; }
  // The texts the sheet shows, in the interface's language.
  const UDFStudioTexts &texts() const;
  const std::vector<UDFPlaceholderField> &fields() const { return m_fields; }
  // Keyed by token; an entry once typed stays, empty or blank.
  const QMap<QString, QString> &values() const { return m_values; }
  QString value(const QString &token) const { return m_values.value(token); }
  bool loaded() const { return m_loaded; }
  // Entries with something other than white space in them.
  int filledCount() const;
  bool canApply() const { return filledCount() > 0; }

  void setValue(const QString &token, const QString &text);
  // Puts `today` as "dd.MM.yyyy" under `token`, over whatever was there.
  void fillToday(const QString &token, const QDate &today);
  static QString dateText(const QDate &date);

  // Pulls the page into the document, then finds its placeholders; `loaded` afterwards
  // whether or not a document was shown.
  QCoro::Task<void> load();
  // Hands every entry to the view model and closes the sheet.
  void apply();
  void close();

Q_SIGNALS:
  void fieldsChanged();
  void valuesChanged(const QString &token);
  void loadedChanged();

private:
  UDFStudioViewModel &m_viewModel;
  UDFStudioPresentation m_presentation;
  UDFTargetDocument m_document;
  std::vector<UDFPlaceholderField> m_fields;
  QMap<QString, QString> m_values;
  bool m_loaded = false;
};
