// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/sheets/CaseFolderCardDelegate.h"

// A search hit as a card: the mark of the file's signature (UDFSealMark), the path inside the case
// folder, the number of matches on an accent capsule, the open button, and one box per snippet
// with its text wrapped across the card.
class CaseFolderSearchHitDelegate final : public CaseFolderCardDelegate {
  Q_OBJECT
public:
  explicit CaseFolderSearchHitDelegate(QAbstractItemView *view);

  // "12×".
  static QString badgeText(int matchCount);

  QRect openButtonRect(const QRect &rect) const override;
  // Where the mark of the file's signature lies in the row at `rect`.
  QRect markRect(const QRect &rect) const;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  int headerHeight() const;
  int snippetHeight(const QString &snippet) const;
};
