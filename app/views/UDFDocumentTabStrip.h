// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QScrollArea>

#include <vector>

class QHBoxLayout;
class QModelIndex;
class QToolButton;
class UDFDocumentTabChip;
class UDFDocumentTabListModel;
class UDFStudioViewModel;

// The row of open documents under the header: one chip per tab in the view model's order and a
// round button for a new blank document. It scrolls sideways when the chips do not fit. A
// click on a chip activates its tab (the view model first takes the shown page into the tab
// left); the chip's cross asks the view model to close its tab.
class UDFDocumentTabStrip final : public QScrollArea {
  Q_OBJECT
public:
  UDFDocumentTabStrip(UDFStudioViewModel &viewModel, const QColor &accent, QWidget *parent = nullptr);

  int chipCount() const { return static_cast<int>(m_chips.size()); }
  UDFDocumentTabChip *chip(int row) const;
  QToolButton *newDocumentButton() const { return m_newDocument; }

protected:
  void wheelEvent(QWheelEvent *event) override;

private:
  void insertChips(int first, int last);
  void removeChips(int first, int last);
  void rebuildChips();
  void refreshChips(const QModelIndex &first, const QModelIndex &last);
  void refreshChip(int row);
  void applyLanguage();
  void select(UDFDocumentTabChip *chip);
  void close(UDFDocumentTabChip *chip);
  int rowOf(const UDFDocumentTabChip *chip) const;

  UDFStudioViewModel &m_viewModel;
  QColor m_accent;
  UDFDocumentTabListModel *m_model;
  QHBoxLayout *m_row;
  QToolButton *m_newDocument;
  std::vector<UDFDocumentTabChip *> m_chips;
};
