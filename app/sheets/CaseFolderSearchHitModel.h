// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/folders/UDFCaseSearchHit.h"

#include <QAbstractListModel>

#include <vector>

// The hits of a folder search, one row each, in the order the search gave them.
class CaseFolderSearchHitModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { filePathRole = Qt::UserRole + 1, matchCountRole, snippetsRole, isSignedRole };

  using QAbstractListModel::QAbstractListModel;

  void setHits(std::vector<UDFCaseSearchHit> hits);
  const UDFCaseSearchHit &hit(int row) const { return m_hits.at(static_cast<std::size_t>(row)); }

  int rowCount(const QModelIndex &parent = {}) const override;
  // Display: the path inside the case folder.
  QVariant data(const QModelIndex &index, int role) const override;

private:
  std::vector<UDFCaseSearchHit> m_hits;
};
