// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/sheets/UDFReflowingListView.h"

#include <QPersistentModelIndex>

class CaseFolderCardDelegate;

// A long list of the hub's result cards, laid out lazily by the item view. A click on a card's
// open button (pressed and released on the same card's button), or Return on the current card,
// asks for that card's file.
class CaseFolderResultList final : public UDFReflowingListView {
  Q_OBJECT
public:
  // `filePathRole` is the role of the model that holds each row's file.
  CaseFolderResultList(int filePathRole, int cardGap, QWidget *parent = nullptr);

  void setCardDelegate(CaseFolderCardDelegate *delegate);
  CaseFolderCardDelegate *cardDelegate() const { return m_delegate; }
  // Where the open button of `row` lies in the viewport.
  QRect openButtonRect(int row) const;

Q_SIGNALS:
  void openRequested(const QString &filePath);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

private:
  void requestOpen(const QModelIndex &index);
  // The card whose open button lies under `at` in the viewport; invalid elsewhere.
  QModelIndex openButtonAt(const QPoint &at) const;
  // The first card whose top is in sight, else the first card partly in sight.
  QModelIndex firstCardInSight() const;
  bool isInSight(const QModelIndex &index) const;

  int m_filePathRole;
  CaseFolderCardDelegate *m_delegate = nullptr;
  // The card whose open button the left button went down on; only its own button opens it.
  QPersistentModelIndex m_pressedCard;
};
