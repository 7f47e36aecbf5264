// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QListView>

// A list whose rows wrap their text to the list's width: when the width the rows are drawn in
// changes (the sheet is resized, the scroll bar comes or goes), every row is measured again.
// QListView alone measures a list again only when its height changes.
class UDFReflowingListView : public QListView {
  Q_OBJECT
public:
  explicit UDFReflowingListView(QWidget *parent = nullptr);

protected:
  void resizeEvent(QResizeEvent *event) override;
};
