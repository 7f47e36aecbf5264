// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFInspectorTab.h"

#include <QObject>
#include <QString>

#include <functional>

struct UDFAppSettings;

// How the shown document is looked at: zoom and night paper (both remembered in the
// preferences), the inspector with its section, and the find bar with its queries. Lives on the
// GUI thread.
class UDFStudioViewState final : public QObject {
  Q_OBJECT
public:
  // Changes the preferences and stores them.
  using SettingsUpdater = std::function<void(const std::function<void(UDFAppSettings &)> &change)>;

  // Zoom, night paper and the inspector start as the preferences say.
  UDFStudioViewState(const UDFAppSettings &settings, SettingsUpdater updateSettings, QObject *parent = nullptr);

  int zoomPercent() const { return m_zoomPercent; }
  // The zoom the sheet is drawn at, the one to show: below the chosen zoom while the page,
  // narrower than the sheet, fits the sheet to its width.
  int drawnZoomPercent() const;
  bool darkPaperMode() const { return m_darkPaperMode; }
  bool showInspector() const { return m_showInspector; }
  UDFInspectorTab selectedInspectorTab() const { return m_selectedInspectorTab; }
  bool showFindBar() const { return m_showFindBar; }
  const QString &findQuery() const { return m_findQuery; }
  const QString &replaceQuery() const { return m_replaceQuery; }

  void setZoom(int percent);
  void adjustZoom(int step);
  void setSheetFit(double fit);
  void toggleDarkPaperMode();
  void setShowInspector(bool show);
  void setSelectedInspectorTab(UDFInspectorTab tab);
  void setShowFindBar(bool show);
  void toggleFindBar();
  // Shows the bar and hands its search field the keyboard, also when the bar is shown already:
  // the word typed next is searched for, never written into the document.
  void focusFindField();
  void setFindQuery(const QString &query);
  void setReplaceQuery(const QString &query);

Q_SIGNALS:
  void zoomPercentChanged();
  void sheetFitChanged();
  void darkPaperModeChanged();
  void inspectorChanged();
  void findBarChanged();
  void findFieldWanted();
  void findQueryChanged();
  void replaceQueryChanged();

private:
  SettingsUpdater m_updateSettings;
  int m_zoomPercent = 100;
  double m_sheetFit = 1;
  bool m_darkPaperMode = false;
  bool m_showInspector = true;
  UDFInspectorTab m_selectedInspectorTab = UDFInspectorTab::signature;
  bool m_showFindBar = false;
  QString m_findQuery;
  QString m_replaceQuery;
};
