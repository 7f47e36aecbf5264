// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/CaseFolderSearchHitModel.h"

#include "app/sheets/UDFSealMark.h"
#include "app/studio/UDFSignatureSeals.h"
#include "app/studio/UDFStudioTexts.h"

CaseFolderSearchHitModel::CaseFolderSearchHitModel(const UDFSignatureSeals &seals, const UDFStudioTexts &texts, QObject *parent)
    : QAbstractListModel(parent), m_seals(seals), m_texts(texts) {
  connect(&seals, &UDFSignatureSeals::sealChanged, this, &CaseFolderSearchHitModel::sealChanged);
}

void CaseFolderSearchHitModel::setHits(std::vector<UDFCaseSearchHit> hits) {
  beginResetModel();
  m_hits = std::move(hits);
  m_rowOfFile.clear();
  for (std::size_t row = 0; row < m_hits.size(); ++row) {
    m_rowOfFile.insert(m_hits[row].filePath, static_cast<int>(row));
  }
  endResetModel();
}

void CaseFolderSearchHitModel::sealChanged(const QString &path) {
  const auto row = m_rowOfFile.constFind(path);
  if (row != m_rowOfFile.cend()) {
    const QModelIndex changed = index(*row, 0);
    Q_EMIT dataChanged(changed, changed, sealRoles());
  }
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
  case sealRole:
    return static_cast<int>(m_seals.seal(shown.filePath));
  case Qt::ToolTipRole:
  case Qt::AccessibleDescriptionRole: {
    const QString said = UDFSealMark::of(shown.isSigned, m_seals.seal(shown.filePath), QColor()).description(m_texts.language());
    return said.isEmpty() ? QVariant() : QVariant(said);
  }
  default:
    return {};
  }
}
