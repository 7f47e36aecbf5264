// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioPresentation.h"

#include <QObject>
#include <QString>

// The state of one presentation of a sheet. The view model makes a new one for every
// presentation and lets it go when the sheet closes, so a result that arrives for a sheet
// that is gone finds no state to land in (hold it through a QPointer).
class UDFSheetState : public QObject {
  Q_OBJECT
public:
  explicit UDFSheetState(UDFStudioPresentation presentation, QString initialFolder = {}, QObject *parent = nullptr);

  const UDFStudioPresentation &presentation() const { return m_presentation; }
  // The folder the case-folder hub starts in (a folder opened from the desktop); empty for
  // any other sheet and once the hub has taken it.
  const QString &initialFolder() const { return m_initialFolder; }
  QString takeInitialFolder();

private:
  UDFStudioPresentation m_presentation;
  QString m_initialFolder;
};
