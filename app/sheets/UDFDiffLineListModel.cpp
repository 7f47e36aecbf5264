// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFDiffLineListModel.h"

UDFDiffLineListModel::UDFDiffLineListModel(QObject *parent) : QAbstractListModel(parent) {}

void UDFDiffLineListModel::setReport(const std::optional<UDFDiffReport> &report) {
  beginResetModel();
  m_lines = report ? report->lines : std::vector<UDFDiffLine>{};
  refilter();
  endResetModel();
}

void UDFDiffLineListModel::setOnlyChanges(bool onlyChanges) {
  if (onlyChanges == m_onlyChanges) {
    return;
  }
  beginResetModel();
  m_onlyChanges = onlyChanges;
  refilter();
  endResetModel();
}

void UDFDiffLineListModel::refilter() {
  m_shown.clear();
  m_shown.reserve(m_lines.size());
  for (size_t i = 0; i < m_lines.size(); ++i) {
    if (!m_onlyChanges || m_lines[i].kind != UDFDiffLineKind::unchanged) {
      m_shown.push_back(static_cast<int>(i));
    }
  }
}

const UDFDiffLine &UDFDiffLineListModel::line(int row) const {
  return m_lines[static_cast<size_t>(m_shown[static_cast<size_t>(row)])];
}

int UDFDiffLineListModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QVariant UDFDiffLineListModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) {
    return {};
  }
  const UDFDiffLine &shown = line(index.row());
  switch (role) {
  case Qt::DisplayRole:
  case Qt::AccessibleTextRole:
    return shown.text;
  case KindRole:
    return static_cast<int>(shown.kind);
  default:
    return {};
  }
}
