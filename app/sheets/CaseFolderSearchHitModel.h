// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/folders/UDFCaseSearchHit.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

#include <vector>

class UDFSignatureSeals;
class UDFStudioTexts;

// The hits of a folder search, one row each, in the order the search gave them, each with what
// the check of its signature has found so far (a row changes as that check ends).
class CaseFolderSearchHitModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { filePathRole = Qt::UserRole + 1, matchCountRole, snippetsRole, isSignedRole, sealRole };

  CaseFolderSearchHitModel(const UDFSignatureSeals &seals, const UDFStudioTexts &texts, QObject *parent = nullptr);

  // The roles a row's seal changes: its mark, what the mark says.
  static QList<int> sealRoles() { return {sealRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole}; }

  void setHits(std::vector<UDFCaseSearchHit> hits);
  const UDFCaseSearchHit &hit(int row) const { return m_hits.at(static_cast<std::size_t>(row)); }

  int rowCount(const QModelIndex &parent = {}) const override;
  // Display: the path inside the case folder. Seal: the UDFSignatureSeal of the file, as an int;
  // tooltip and accessible description: what its signature's mark says.
  QVariant data(const QModelIndex &index, int role) const override;

private:
  void sealChanged(const QString &path);

  const UDFSignatureSeals &m_seals;
  const UDFStudioTexts &m_texts;
  std::vector<UDFCaseSearchHit> m_hits;
  QHash<QString, int> m_rowOfFile;
};
