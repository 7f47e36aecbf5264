// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

class UDFDocumentTab;
class UDFStudioViewModel;

// The open documents as the tab strip lists them: one row per tab in the view model's order,
// with what a chip shows. Rows are inserted and removed as tabs open and close, and a tab's
// change touches only its own row and role.
class UDFDocumentTabListModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role {
    IdRole = Qt::UserRole + 1,
    DirtyRole,
    SignedRole,
    IntegrityIntactRole,
    ActiveRole,
    FilePathRole,
  };

  explicit UDFDocumentTabListModel(UDFStudioViewModel &viewModel, QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;
  // The tab of a row; none outside the rows.
  UDFDocumentTab *tabAt(int row) const;

private:
  void syncRows();
  void watch(UDFDocumentTab *tab);
  void rowChanged(UDFDocumentTab *tab, const QList<int> &roles);
  void activeChanged();

  UDFStudioViewModel &m_viewModel;
  QList<QPointer<UDFDocumentTab>> m_rows;
  QPointer<UDFDocumentTab> m_active;
};
