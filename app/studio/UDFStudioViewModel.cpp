// SPDX-License-Identifier: LicenseRef-Proprietary
// State, view switches and the sheets on screen.
#include "app/studio/UDFStudioViewModel.h"

#include "app/studio/UDFDocumentOperations.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFSystemErrorText.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/foundation/VelkAppLogger.h"
#include "kit/foundation/VelkDesktopLaunch.h"
#include "kit/foundation/VelkFileManagerReveal.h"

#include <algorithm>
#include <utility>

UDFStudioViewModel::UDFStudioViewModel(const QString &storeDirectory, QObject *parent)
    : QObject(parent), m_logger(VelkAppLogger::shared(QStringLiteral("VelkUDF"))),
      m_store(std::make_unique<UDFPersistenceStore>(storeDirectory)), m_language(VelkLanguage::current()),
      m_fileRevealer(VelkFileManagerReveal::reveal), m_urlOpener(VelkDesktopLaunch::openUrl),
      m_toast(std::make_unique<UDFStudioToast>([this] { return m_language; })), m_activity(std::make_unique<UDFStudioActivity>()),
      m_documentOperations(std::make_unique<UDFDocumentOperations>(*this)) {
  m_settings = m_store->loadSettings();
  m_recentDocuments = m_store->loadRecents();
  m_zoomPercent = static_cast<int>(m_settings.defaultZoomPercent);
  m_darkPaperMode = m_settings.darkPaperReadingMode;
  m_showInspector = m_settings.showInspectorByDefault;
}

UDFStudioViewModel::~UDFStudioViewModel() = default;

QString UDFStudioViewModel::t(const QString &en, const QString &tr) const { return velkText(en, tr, m_language); }

UDFDocumentTab *UDFStudioViewModel::tab(const QUuid &id) const {
  const auto found = std::find_if(m_tabs.begin(), m_tabs.end(), [&id](UDFDocumentTab *tab) { return tab->id() == id; });
  return found == m_tabs.end() ? nullptr : *found;
}

UDFDocumentTab *UDFStudioViewModel::activeTab() const { return m_activeTabID ? tab(*m_activeTabID) : nullptr; }

int UDFStudioViewModel::dirtyTabCount() const {
  return static_cast<int>(std::count_if(m_tabs.begin(), m_tabs.end(), [](UDFDocumentTab *tab) { return tab->isDirty(); }));
}

void UDFStudioViewModel::setActiveEditorBridge(UDFEditorBridge *bridge) {
  if (m_bridge == bridge) {
    return;
  }
  disconnect(m_bridgeContent);
  disconnect(m_bridgeSelection);
  disconnect(m_bridgeReplaced);
  m_bridge = bridge;
  if (bridge != nullptr) {
    m_bridgeContent = connect(bridge, &UDFEditorBridge::contentChanged, this, &UDFStudioViewModel::handleEditorContentChanged);
    m_bridgeSelection =
        connect(bridge, &UDFEditorBridge::selectionChanged, this, &UDFStudioViewModel::handleSelectionStateChanged);
    m_bridgeReplaced = connect(bridge, &UDFEditorBridge::replacedAll, this, &UDFStudioViewModel::handleReplacedAll);
  }
}

// Flags.

void UDFStudioViewModel::setShowInspector(bool show) {
  if (m_showInspector != show) {
    m_showInspector = show;
    Q_EMIT inspectorChanged();
  }
}

void UDFStudioViewModel::setSelectedInspectorTab(UDFInspectorTab tab) {
  if (m_selectedInspectorTab != tab) {
    m_selectedInspectorTab = tab;
    Q_EMIT inspectorChanged();
  }
}

void UDFStudioViewModel::setShowFindBar(bool show) {
  if (m_showFindBar != show) {
    m_showFindBar = show;
    Q_EMIT findBarChanged();
  }
}

void UDFStudioViewModel::setFindQuery(const QString &query) {
  if (m_findQuery != query) {
    m_findQuery = query;
    Q_EMIT findQueryChanged();
  }
}

void UDFStudioViewModel::setReplaceQuery(const QString &query) {
  if (m_replaceQuery != query) {
    m_replaceQuery = query;
    Q_EMIT replaceQueryChanged();
  }
}

// Sheets.

void UDFStudioViewModel::present(UDFStudioPresentation::Sheet sheet, const QString &initialFolder) {
  if (sheet == UDFStudioPresentation::Sheet::none) {
    dismissPresentation();
    return;
  }
  if (m_sheetState != nullptr) {
    m_sheetState->deleteLater();
  }
  QString hubFolder;
  if (sheet == UDFStudioPresentation::Sheet::caseFolderHub) {
    hubFolder = initialFolder.isEmpty() ? std::exchange(m_pendingCaseFolder, QString()) : initialFolder;
  }
  m_presentation = {sheet, m_presentation.generation + 1};
  m_sheetState = new UDFSheetState(m_presentation, hubFolder, this);
  Q_EMIT presentationChanged();
}

void UDFStudioViewModel::dismissPresentation() {
  if (m_presentation.sheet == UDFStudioPresentation::Sheet::none) {
    return;
  }
  if (m_sheetState != nullptr) {
    m_sheetState->deleteLater();
  }
  m_sheetState = nullptr;
  // The generation stays counted: the next presentation is a new one.
  m_presentation.sheet = UDFStudioPresentation::Sheet::none;
  Q_EMIT presentationChanged();
}

void UDFStudioViewModel::dismissPresentation(quint64 generation) {
  if (m_presentation.generation == generation) {
    dismissPresentation();
  }
}

QString UDFStudioViewModel::failureText(const QString &description) const {
  return UDFSystemErrorText::inLanguage(description, m_language);
}
