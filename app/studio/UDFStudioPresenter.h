// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFStudioPresentation.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <utility>

// The sheet on screen: its presentation, the state made for that showing, and the folder
// handed over from outside that waits for the case-folder hub. Lives on the GUI thread.
class UDFStudioPresenter final : public QObject {
  Q_OBJECT
public:
  // `shownDocument` tells which tab is shown when a sheet comes up (none: no tab).
  explicit UDFStudioPresenter(std::function<std::optional<QUuid>()> shownDocument = {}, QObject *parent = nullptr)
      : QObject(parent), m_shownDocument(std::move(shownDocument)) {}

  // The sheet on screen and its showing; Sheet::none when no sheet is up.
  const UDFStudioPresentation &presentation() const { return m_presentation; }
  // The state of the presentation on screen; none while no sheet is up.
  UDFSheetState *sheetState() const { return m_sheetState; }
  // Whether `presentation` is the one on screen.
  bool isPresenting(const UDFStudioPresentation &presentation) const { return m_presentation == presentation; }

  // Shows `sheet` as a new presentation, for the tab shown now, with a state of its own (the
  // one before, if any, goes); the case-folder hub starts in `initialFolder` when one is given, else in the folder
  // handed over from outside that is waiting for it (which it takes).
  void present(UDFStudioPresentation::Sheet sheet, const QString &initialFolder = {});
  // A folder handed over from outside (a second start, a drop) while a sheet was up: the hub
  // takes it the next time it shows; empty when none waits.
  const QString &pendingCaseFolder() const { return m_pendingCaseFolder; }
  // Hands a folder to the case-folder hub: shown at once when no sheet is up. A sheet on
  // screen keeps what the user chose and typed there (and a running hub its run): the folder
  // waits until the hub next shows.
  void handOverCaseFolder(const QString &folder);
  // Closes the sheet on screen.
  void dismissPresentation();
  // Closes the sheet only while it is still the presentation `generation`: a sheet opened
  // since stays.
  void dismissPresentation(quint64 generation);

Q_SIGNALS:
  void presentationChanged();

private:
  std::function<std::optional<QUuid>()> m_shownDocument;
  UDFStudioPresentation m_presentation;
  QPointer<UDFSheetState> m_sheetState;
  QString m_pendingCaseFolder;
};
