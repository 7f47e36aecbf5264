// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/folders/UDFBatchVerifyItem.h"

#include <QAbstractListModel>

#include <vector>

// The files of a signature audit, one row each, in the audit's order (by path).
class CaseFolderVerifyItemModel final : public QAbstractListModel {
  Q_OBJECT
public:
  // How a row is marked: the icon and colour of its state.
  enum class Mark { intact, unsignedFile, problem };
  enum Role { filePathRole = Qt::UserRole + 1, detailLineRole, markRole };

  using QAbstractListModel::QAbstractListModel;

  void setItems(std::vector<UDFBatchVerifyItem> items);
  const UDFBatchVerifyItem &item(int row) const { return m_items.at(static_cast<std::size_t>(row)); }

  static Mark markOf(const UDFBatchVerifyItem &item);
  // The signers joined with ", " and " · " before the detail, or the detail alone.
  static QString detailLine(const UDFBatchVerifyItem &item);

  int rowCount(const QModelIndex &parent = {}) const override;
  // Display: the path inside the case folder.
  QVariant data(const QModelIndex &index, int role) const override;

private:
  std::vector<UDFBatchVerifyItem> m_items;
};
