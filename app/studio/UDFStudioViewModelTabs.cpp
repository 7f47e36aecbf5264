// SPDX-License-Identifier: LicenseRef-Proprietary
// Adding, showing and closing tabs.
#include "app/studio/UDFStudioViewModel.h"

#include "app/studio/UDFDocumentTab.h"

#include <qcoro/qcorotask.h>

#include <algorithm>

UDFStudioViewModel::FrontChange::FrontChange(UDFStudioViewModel &model) : m_model(&model) {
  if (model.m_frontChanges++ == 0 && model.m_bridge != nullptr) {
    model.m_bridge->setFrontChanging(true);
  }
}

UDFStudioViewModel::FrontChange::~FrontChange() {
  if (m_model != nullptr && --m_model->m_frontChanges == 0 && m_model->m_bridge != nullptr) {
    m_model->m_bridge->setFrontChanging(false);
  }
}

UDFDocumentTab *UDFStudioViewModel::addTab(const QString &title, const QString &filePath, const UDFDocument &document,
                                           bool dirty) {
  auto *tab = new UDFDocumentTab(QUuid::createUuid(), title, filePath, document, dirty, this);
  appendTab(tab);
  return tab;
}

QCoro::Task<bool> UDFStudioViewModel::addDocumentTab(QString title, UDFDocument document, QString sourceFolder) {
  const FrontChange changing(*this);
  QPointer<UDFStudioViewModel> self(this);
  const EditorSync leaving = co_await syncActiveDocumentFromEditor(shownPageTabID());
  if (self == nullptr) {
    co_return false;
  }
  UDFDocumentTab *added = addTab(title, {}, document, true);
  added->setSourceFolder(sourceFolder);
  const bool shown = leaving != EditorSync::failed;
  if (shown) {
    setActiveTabID(added->id());
  }
  co_return shown;
}

void UDFStudioViewModel::appendTab(UDFDocumentTab *tab) {
  m_tabs.push_back(tab);
  // A reload replaces the page, and the caret with it.
  connect(tab, &UDFDocumentTab::loadRevisionChanged, this, [this, tab] {
    if (activeTab() == tab) {
      publishSelectionState(UDFEditorSelectionState{});
    }
  });
  Q_EMIT tabsChanged();
}

void UDFStudioViewModel::setActiveTabID(std::optional<QUuid> id) {
  if (m_activeTabID != id) {
    m_activeTabID = id;
    // The page of the tab now shown is a fresh one without a caret: the formatting and the table
    // tools of the tab left must not stay on screen until the user clicks into it.
    publishSelectionState(UDFEditorSelectionState{});
    Q_EMIT activeTabChanged();
  }
}

QCoro::Task<bool> UDFStudioViewModel::activateTab(QUuid id) {
  if (tab(id) == nullptr) {
    co_return false;
  }
  if (m_activeTabID == id) {
    co_return true;
  }
  const FrontChange changing(*this);
  const EditorSync left = co_await syncActiveDocumentFromEditor(shownPageTabID());
  if (left == EditorSync::failed) {
    co_return false;
  }
  // The tab may have been closed while the page answered.
  if (tab(id) == nullptr) {
    co_return false;
  }
  setActiveTabID(id);
  co_return true;
}

void UDFStudioViewModel::closeTabImmediately(const QUuid &id) {
  const auto found = std::find_if(m_tabs.begin(), m_tabs.end(), [&id](UDFDocumentTab *tab) { return tab->id() == id; });
  if (found == m_tabs.end()) {
    return;
  }
  const auto index = static_cast<size_t>(found - m_tabs.begin());
  UDFDocumentTab *closed = *found;
  m_tabs.erase(found);
  Q_EMIT tabsChanged();
  if (m_activeTabID == id) {
    if (m_tabs.empty()) {
      setActiveTabID(std::nullopt);
    } else {
      setActiveTabID(m_tabs[std::min(index, m_tabs.size() - 1)]->id());
    }
  }
  closed->deleteLater();
}
