// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFDocumentTabListModel.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioViewModel.h"

#include <algorithm>

// Mirrors the view model's tabs as rows and turns its signals into insertions, removals and
// role-limited data changes. The constructor copies the tabs already open, so later syncs only
// have differences to apply. A change of tabs runs syncRows, a change of the active tab runs
// activeChanged, and a tab's own signals reach rowChanged through the connections made in watch.
// Rows are QPointers, so a deleted tab reads as null until a sync drops its row.
UDFDocumentTabListModel::UDFDocumentTabListModel(UDFStudioViewModel &viewModel, QObject *parent)
    : QAbstractListModel(parent), m_viewModel(viewModel) {
  for (UDFDocumentTab *tab : viewModel.tabs()) {
    m_rows.append(tab);
    watch(tab);
  }
  m_active = viewModel.activeTab();
  connect(&viewModel, &UDFStudioViewModel::tabsChanged, this, &UDFDocumentTabListModel::syncRows);
  connect(&viewModel, &UDFStudioViewModel::activeTabChanged, this, &UDFDocumentTabListModel::activeChanged);
}

int UDFDocumentTabListModel::rowCount(const QModelIndex &parent) const {
  // The list is flat: a valid parent is itself a row, and rows have no children.
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

UDFDocumentTab *UDFDocumentTabListModel::tabAt(int row) const {
  return row >= 0 && row < m_rows.size() ? m_rows[row].data() : nullptr;
}

QVariant UDFDocumentTabListModel::data(const QModelIndex &index, int role) const {
  const UDFDocumentTab *tab = index.parent().isValid() ? nullptr : tabAt(index.row());
  if (tab == nullptr) {
    return {};
  }
  switch (role) {
  case Qt::DisplayRole:
    return tab->title();
  case IdRole:
    return tab->id();
  case DirtyRole:
    return tab->isDirty();
  case SignedRole:
    return tab->document().isSigned();
  case IntegrityIntactRole:
    return tab->signatureReport().isIntegrityIntact();
  case ActiveRole:
    return tab == m_active;
  case FilePathRole:
    return tab->filePath();
  default:
    return {};
  }
}

QHash<int, QByteArray> UDFDocumentTabListModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(IdRole, "tabId");
  names.insert(DirtyRole, "dirty");
  names.insert(SignedRole, "signed");
  names.insert(IntegrityIntactRole, "integrityIntact");
  names.insert(ActiveRole, "active");
  names.insert(FilePathRole, "filePath");
  return names;
}

void UDFDocumentTabListModel::watch(UDFDocumentTab *tab) {
  // The lambdas capture the tab and not its row, because rows shift as tabs come and go;
  // rowChanged looks the row up each time.
  connect(tab, &UDFDocumentTab::titleChanged, this, [this, tab] { rowChanged(tab, {Qt::DisplayRole}); });
  connect(tab, &UDFDocumentTab::dirtyChanged, this, [this, tab] { rowChanged(tab, {DirtyRole}); });
  connect(tab, &UDFDocumentTab::filePathChanged, this, [this, tab] { rowChanged(tab, {FilePathRole}); });
  connect(tab, &UDFDocumentTab::documentChanged, this, [this, tab] { rowChanged(tab, {SignedRole}); });
  connect(tab, &UDFDocumentTab::signatureChanged, this, [this, tab] { rowChanged(tab, {IntegrityIntactRole}); });
}

void UDFDocumentTabListModel::rowChanged(UDFDocumentTab *tab, const QList<int> &roles) {
  const qsizetype row = m_rows.indexOf(tab);
  if (row >= 0) {
    const QModelIndex at = index(static_cast<int>(row));
    Q_EMIT dataChanged(at, at, roles);
  }
}

void UDFDocumentTabListModel::activeChanged() {
  UDFDocumentTab *before = m_active;
  // Moved before any signal goes out, because data() compares with m_active when a view reads the
  // role again. Going from A to B reports A's row and then B's; a tab that has already left the
  // rows is skipped by rowChanged.
  m_active = m_viewModel.activeTab();
  if (before != nullptr) {
    rowChanged(before, {ActiveRole});
  }
  if (m_active != nullptr && m_active != before) {
    rowChanged(m_active, {ActiveRole});
  }
}

// Tabs are added at the end and removed one at a time: each change becomes one insertion or
// one removal, so the strip keeps its other chips (and their scroll place) as they are.
void UDFDocumentTabListModel::syncRows() {
  const std::vector<UDFDocumentTab *> &tabs = m_viewModel.tabs();
  // The index advances only past a kept row, since a removal brings the next one into its place:
  // with rows A, B, C and tabs A, C, row 1 goes and C is then checked as row 1.
  for (qsizetype row = 0; row < m_rows.size();) {
    if (std::find(tabs.begin(), tabs.end(), m_rows[row].data()) == tabs.end()) {
      beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
      // Null when the tab has been deleted, which has already ended its connections.
      if (m_rows[row] != nullptr) {
        disconnect(m_rows[row], nullptr, this, nullptr);
      }
      m_rows.removeAt(row);
      endRemoveRows();
    } else {
      ++row;
    }
  }
  // Rows before `row` already match the tabs. Rows A, C against tabs A, B, C insert B at 1, and C
  // then matches at 2; rows A, B against B, A find B further down and take the reset.
  for (size_t i = 0; i < tabs.size(); ++i) {
    const auto row = static_cast<qsizetype>(i);
    if (row < m_rows.size() && m_rows[row] == tabs[i]) {
      continue;
    }
    if (m_rows.contains(tabs[i])) {
      // The order moved: start over from the view model's list.
      beginResetModel();
      for (const QPointer<UDFDocumentTab> &tab : std::as_const(m_rows)) {
        if (tab != nullptr) {
          // Without this, watch() below would connect a kept tab a second time and its changes
          // would be reported twice.
          disconnect(tab, nullptr, this, nullptr);
        }
      }
      m_rows.clear();
      for (UDFDocumentTab *tab : tabs) {
        m_rows.append(tab);
        watch(tab);
      }
      endResetModel();
      return;
    }
    beginInsertRows({}, static_cast<int>(row), static_cast<int>(row));
    m_rows.insert(row, tabs[i]);
    watch(tabs[i]);
    endInsertRows();
  }
}
