// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioPresentation.h"
#include "tests/app/studio/StudioTestSupport.h"
#include "tests/core/folders/FolderTestSupport.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class CaseFolderHubUIState;
class QDialog;
class UDFCaseFolderHubSheetView;
class UDFStudioSheetPresenter;

// The studio's view model with its sheets put on screen by the window's presenter, over a
// stand-in window.
class HubHarness {
public:
  HubHarness();
  ~HubHarness();
  HubHarness(const HubHarness &) = delete;
  HubHarness &operator=(const HubHarness &) = delete;

  UDFStudioViewModel &model() { return *studio.model; }
  // Presents the hub through the view model and returns the view on screen.
  UDFCaseFolderHubSheetView &open();
  // The hub on screen, if any.
  UDFCaseFolderHubSheetView *view() const;
  QDialog *sheet() const;
  CaseFolderHubUIState &state() const;

  StudioFixture studio;

private:
  QWidget m_window;
  UDFStudioSheetPresenter *m_presenter;
};

// Waits (turning the event loop) until no run of `state` is under way; false on time-out.
bool waitUntilIdle(const CaseFolderHubUIState &state, int timeoutMs = 120000);
// Turns the event loop until `done` holds; false on time-out.
bool waitFor(const std::function<bool()> &done, int timeoutMs = 120000);

// A generated case folder of ten documents: seven unsigned ones holding "tutanak" and
// "istinaf" in several case forms (one in a subfolder), one signed by a root nobody trusts, one
// whose content was changed after signing, and one that is no UDF at all.
struct GeneratedCaseFolder {
  GeneratedCaseFolder();

  QString root() const { return folder.root(); }

  TestPKI pki;
  CaseFolder folder;
};

// `velkudf batch-verify --json` of `folder`, run as a program: how many documents it counts
// as intact, unsigned and neither.
struct CliAuditCounts {
  int intact = -1;
  int unsignedCount = -1;
  int problems = -1;
};
CliAuditCounts cliAuditCounts(const QString &folder);

// The .pdf files directly inside `folder`, sorted.
QStringList pdfFiles(const QString &folder);

// A picture of `widget` in build/screenshots/<name>-<language>.png.
void saveScreenshot(QWidget &widget, const QString &name, VelkLanguage language);
