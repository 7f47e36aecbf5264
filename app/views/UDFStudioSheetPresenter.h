// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/sheets/UDFStudioSheetContent.h"
#include "app/studio/UDFStudioPresentation.h"

#include <QObject>

#include <functional>

class QDialog;
class QWidget;
class UDFStudioViewModel;
class VelkSheetHost;

// Keeps the window's sheet in step with the view model's presentation: a new presentation
// gets a new sheet built from its content, a dismissed one closes its sheet, and a sheet the
// user closes (Escape, the close button, the content's own close) ends its presentation.
class UDFStudioSheetPresenter final : public QObject {
  Q_OBJECT
public:
  using ContentSource = std::function<UDFStudioSheetContent(UDFStudioPresentation::Sheet)>;

  // Sheets are shown over the window of `anchor`; `contents` tells what each sheet shows (the
  // studio's catalog unless a test gives its own).
  UDFStudioSheetPresenter(UDFStudioViewModel &viewModel, QWidget *anchor, ContentSource contents = {});

  QDialog *sheet() const;
  const UDFStudioPresentation &shownPresentation() const { return m_shown; }

private:
  void follow();
  void show(const UDFStudioPresentation &presentation);
  void endPresentationClosedByUser();

  UDFStudioViewModel &m_viewModel;
  ContentSource m_contents;
  VelkSheetHost *m_host;
  UDFStudioPresentation m_shown;
};
