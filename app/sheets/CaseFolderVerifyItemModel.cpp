// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/CaseFolderVerifyItemModel.h"

void CaseFolderVerifyItemModel::setItems(std::vector<UDFBatchVerifyItem> items) {
  beginResetModel();
  m_items = std::move(items);
  endResetModel();
}

CaseFolderVerifyItemModel::Mark CaseFolderVerifyItemModel::markOf(const UDFBatchVerifyItem &item) {
  if (item.isIntegrityIntact) {
    return Mark::intact;
  }
  return item.status == UDFSignatureStatus::unsigned_ ? Mark::unsignedFile : Mark::problem;
}

QString CaseFolderVerifyItemModel::detailLine(const UDFBatchVerifyItem &item) {
  if (item.signerNames.isEmpty()) {
    return item.detail;
  }
  return item.signerNames.join(QStringLiteral(", ")) + QStringLiteral(" · ") + item.detail;
}

int CaseFolderVerifyItemModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant CaseFolderVerifyItemModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) {
    return {};
  }
  const UDFBatchVerifyItem &shown = item(index.row());
  switch (role) {
  case Qt::DisplayRole:
    return shown.relativePath;
  case filePathRole:
    return shown.filePath;
  case detailLineRole:
    return detailLine(shown);
  case markRole:
    return static_cast<int>(markOf(shown));
  default:
    return {};
  }
}
