// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/analysis/UDFDiffReport.h"

#include <QAbstractListModel>

#include <optional>

// The lines of a comparison as a list: every line, or only the added and removed ones. Each
// row shows the line's text; KindRole tells its kind.
class UDFDiffLineListModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { KindRole = Qt::UserRole + 1 };

  explicit UDFDiffLineListModel(QObject *parent = nullptr);

  void setReport(const std::optional<UDFDiffReport> &report);
  void setOnlyChanges(bool onlyChanges);
  const UDFDiffLine &line(int row) const;

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;

private:
  void refilter();

  std::vector<UDFDiffLine> m_lines;
  bool m_onlyChanges = false;
  // Indices into m_lines of the rows shown.
  std::vector<int> m_shown;
};
