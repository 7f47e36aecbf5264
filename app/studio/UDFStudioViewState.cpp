// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFStudioViewState.h"

#include "core/templates/UDFAppSettings.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Keeps the view's zoom, paper, inspector and find bar state, starting partly from the
// preferences. Zoom and night paper are written back through m_updateSettings after their signal;
// the inspector and find bar changes stay in this object. Setters assign before they emit, since
// listeners read the new value back through the getters.
UDFStudioViewState::UDFStudioViewState(const UDFAppSettings &settings, SettingsUpdater updateSettings, QObject *parent)
    : QObject(parent), m_updateSettings(std::move(updateSettings)), m_zoomPercent(static_cast<int>(settings.defaultZoomPercent)),
      m_darkPaperMode(settings.darkPaperReadingMode), m_showInspector(settings.showInspectorByDefault) {}

void UDFStudioViewState::setZoom(int percent) {
  // From 190, a step of 20 asks for 210 and gives 200. The signal and the store follow even when
  // the clamped value is unchanged.
  m_zoomPercent = std::clamp(percent, 50, 200);
  Q_EMIT zoomPercentChanged();
  m_updateSettings([zoom = m_zoomPercent](UDFAppSettings &settings) { settings.defaultZoomPercent = zoom; });
}

void UDFStudioViewState::adjustZoom(int step) { setZoom(m_zoomPercent + step); }

// A zoom of 150 with a fit of 0.75 is 112.5, drawn as 113: lround takes halves away from zero.
int UDFStudioViewState::drawnZoomPercent() const { return static_cast<int>(std::lround(m_zoomPercent * m_sheetFit)); }

void UDFStudioViewState::setSheetFit(double fit) {
  if (m_sheetFit != fit) {
    m_sheetFit = fit;
    Q_EMIT sheetFitChanged();
  }
}

void UDFStudioViewState::toggleDarkPaperMode() {
  m_darkPaperMode = !m_darkPaperMode;
  Q_EMIT darkPaperModeChanged();
  m_updateSettings([night = m_darkPaperMode](UDFAppSettings &settings) { settings.darkPaperReadingMode = night; });
}

void UDFStudioViewState::setShowInspector(bool show) {
  if (m_showInspector != show) {
    m_showInspector = show;
    // The same signal serves the selected section, so a listener has to read both values.
    Q_EMIT inspectorChanged();
  }
}

void UDFStudioViewState::setSelectedInspectorTab(UDFInspectorTab tab) {
  if (m_selectedInspectorTab != tab) {
    m_selectedInspectorTab = tab;
    Q_EMIT inspectorChanged();
  }
}

void UDFStudioViewState::setShowFindBar(bool show) {
  if (m_showFindBar != show) {
    m_showFindBar = show;
    Q_EMIT findBarChanged();
  }
}

void UDFStudioViewState::toggleFindBar() { setShowFindBar(!m_showFindBar); }

void UDFStudioViewState::focusFindField() {
  // The bar comes first: the main view gives its field the keyboard only once it is visible.
  setShowFindBar(true);
  Q_EMIT findFieldWanted();
}

void UDFStudioViewState::setFindQuery(const QString &query) {
  if (m_findQuery != query) {
    m_findQuery = query;
    Q_EMIT findQueryChanged();
  }
}

void UDFStudioViewState::setReplaceQuery(const QString &query) {
  if (m_replaceQuery != query) {
    m_replaceQuery = query;
    Q_EMIT replaceQueryChanged();
  }
}
