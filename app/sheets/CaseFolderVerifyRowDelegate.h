// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/sheets/CaseFolderCardDelegate.h"

// A file of a signature audit as a card of one height: the icon of its state in its colour, the
// path inside the case folder, the signers and the check's detail on at most two lines, and the
// open button.
class CaseFolderVerifyRowDelegate final : public CaseFolderCardDelegate {
  Q_OBJECT
public:
  explicit CaseFolderVerifyRowDelegate(QAbstractItemView *view);

  QRect openButtonRect(const QRect &rect) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  int contentHeight() const;
};
