// SPDX-License-Identifier: LicenseRef-Proprietary
// State and the objects that hold the rest of it.
#include "app/studio/UDFStudioViewModel.h"

#include "app/studio/UDFDocumentOperations.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFRecentDocuments.h"
#include "app/studio/UDFSignatureSeals.h"
#include "app/studio/UDFStructuralEdits.h"
#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioDesktop.h"
#include "app/studio/UDFStudioExports.h"
#include "app/studio/UDFStudioPanels.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioServices.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewState.h"
#include "core/templates/UDFPersistenceStore.h"
#include "kit/foundation/VelkAppLogger.h"

#include <algorithm>

namespace {

// What the services `model` owns reach of it; each of these is made before the services.
UDFStudioServices servicesOf(UDFStudioViewModel &model) {
  // The model itself is passed as the UDFStudioDocuments it implements. The other references are
  // taken from its unique pointers, so calling this before those are filled would dereference
  // null.
  return {model, model.texts(), model.toast(), model.activity(), model.panels()};
}

}

// Members are made in the order the header declares them, not the order written here. The settings
// need the store, the toast needs the texts, and the services need everything servicesOf reads, so
// moving a declaration can break construction. The lambdas that capture this read the model only
// when they are called, which lets the presenter and the panels see the tab shown at that moment.
UDFStudioViewModel::UDFStudioViewModel(const QString &storeDirectory, QObject *parent)
    : QObject(parent), m_logger(VelkAppLogger::shared(QStringLiteral("VelkUDF"))),
      m_store(std::make_unique<UDFPersistenceStore>(storeDirectory)),
      m_texts(std::make_unique<UDFStudioTexts>(VelkLanguage::current())), m_settings(m_store->loadSettings()),
      m_recentDocuments(std::make_unique<UDFRecentDocuments>(*m_store)),
      m_viewState(std::make_unique<UDFStudioViewState>(
          m_settings, [this](const std::function<void(UDFAppSettings &)> &change) { updateSettings(change); })),
      m_presenter(std::make_unique<UDFStudioPresenter>([this] { return m_activeTabID; })),
      m_panels(std::make_unique<UDFStudioPanels>([this] {
        // With no tab open the folder is empty, which makes the panels start where the last one
        // was left.
        const UDFDocumentTab *shown = activeTab();
        return shown != nullptr ? shown->folder() : QString();
      })),
      m_toast(std::make_unique<UDFStudioToast>([texts = m_texts.get()] { return texts->language(); })),
      m_desktop(std::make_unique<UDFStudioDesktop>(*m_toast, [texts = m_texts.get()] { return texts->language(); })),
      m_activity(std::make_unique<UDFStudioActivity>()),
      m_structuralEdits(std::make_unique<UDFStructuralEdits>(servicesOf(*this))),
      m_exports(std::make_unique<UDFStudioExports>(servicesOf(*this), m_logger)),
      m_signatureSeals(std::make_unique<UDFSignatureSeals>()),
      m_documentOperations(std::make_unique<UDFDocumentOperations>(servicesOf(*this), *m_structuralEdits, *m_presenter,
                                                                   *m_viewState, *m_recentDocuments)) {}

// Defined here, where the owned classes are complete: the header only declares most of them, and a
// unique pointer cannot delete an incomplete type.
UDFStudioViewModel::~UDFStudioViewModel() = default;

VelkLanguage UDFStudioViewModel::language() const { return m_texts->language(); }

QString UDFStudioViewModel::t(const QString &en, const QString &tr) const { return m_texts->t(en, tr); }

// Returns null for an id that no open tab has. Coroutines hold ids across their waits, so a tab
// may have been closed by the time its id is looked up.
UDFDocumentTab *UDFStudioViewModel::tab(const QUuid &id) const {
  const auto found = std::find_if(m_tabs.begin(), m_tabs.end(), [&id](UDFDocumentTab *tab) { return tab->id() == id; });
  return found == m_tabs.end() ? nullptr : *found;
}

UDFDocumentTab *UDFStudioViewModel::activeTab() const { return m_activeTabID ? tab(*m_activeTabID) : nullptr; }

int UDFStudioViewModel::dirtyTabCount() const {
  return static_cast<int>(std::count_if(m_tabs.begin(), m_tabs.end(), [](UDFDocumentTab *tab) { return tab->isDirty(); }));
}

bool UDFStudioViewModel::mayHoldUnsavedEdits() const {
  // Clean tabs are not enough: the page may have been handed keys it has not reported yet. The
  // page is asked only when no tab is dirty, and only if a bridge is set and its page is ready.
  return dirtyTabCount() > 0 || (m_bridge != nullptr && m_bridge->readyPage() && m_bridge->holdsUnheardKeys());
}

void UDFStudioViewModel::setActiveEditorBridge(UDFEditorBridge *bridge) {
  // Setting the same bridge again must not connect its signals twice, or every page message would
  // be handled twice.
  if (m_bridge == bridge) {
    return;
  }
  // Each connection is cut by its own handle, which leaves alone whatever else listens to the old
  // bridge. On the first call the handles are still empty and disconnecting them does nothing.
  disconnect(m_bridgeContent);
  disconnect(m_bridgeHeard);
  disconnect(m_bridgeSelection);
  disconnect(m_bridgeReplaced);
  disconnect(m_bridgePictures);
  disconnect(m_bridgeFit);
  // A change of the front document may be under way while the bridges are swapped. The old page is
  // released here, since later calls reach only the new bridge, and the new one takes over the
  // hold below. With m_frontChanges at 2, for example, the new bridge is told once and stays held
  // until the count is back at zero.
  if (m_bridge != nullptr && m_frontChanges > 0) {
    m_bridge->setFrontChanging(false);
  }
  m_bridge = bridge;
  if (bridge != nullptr && m_frontChanges > 0) {
    bridge->setFrontChanging(true);
  }
  // A null bridge leaves the model without a page: the old connections are gone and no new ones
  // are made.
  if (bridge != nullptr) {
    m_bridgeContent = connect(bridge, &UDFEditorBridge::contentChanged, this, &UDFStudioViewModel::handleEditorContentChanged);
    m_bridgeHeard = connect(bridge, &UDFEditorBridge::contentHeard, this, &UDFStudioViewModel::handleEditorContentHeard);
    m_bridgeSelection = connect(bridge, &UDFEditorBridge::selectionChanged, this,
                                &UDFStudioViewModel::handleSelectionStateChanged);
    m_bridgeReplaced = connect(bridge, &UDFEditorBridge::replacedAll, this, &UDFStudioViewModel::handleReplacedAll);
    m_bridgePictures = connect(bridge, &UDFEditorBridge::picturesLeftOut, this, &UDFStudioViewModel::handlePicturesLeftOut);
    m_bridgeFit = connect(bridge, &UDFEditorBridge::sheetFitted, this, &UDFStudioViewModel::handleSheetFitted);
  }
}
