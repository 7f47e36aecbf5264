// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/CaseFolderSearchHitModel.h"

void CaseFolderSearchHitModel::setHits(std::vector<UDFCaseSearchHit> hits) {
  beginResetModel();
  m_hits = std::move(hits);
  endResetModel();
}

int CaseFolderSearchHitModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_hits.size());
}

QVariant CaseFolderSearchHitModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) {
    return {};
  }
  const UDFCaseSearchHit &shown = hit(index.row());
  switch (role) {
  case Qt::DisplayRole:
    return shown.relativePath;
  case filePathRole:
    return shown.filePath;
  case matchCountRole:
    return shown.matchCount;
  case snippetsRole:
    return shown.snippets;
  case isSignedRole:
    return shown.isSigned;
  default:
    return {};
  }
}
