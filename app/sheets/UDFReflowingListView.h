// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QList>
#include <QListView>
#include <QPersistentModelIndex>

#include <optional>

// A list whose rows wrap their text to the list's width: when the width the rows are drawn in
// changes (the sheet is resized, the scroll bar comes or goes), every row is measured again, and
// the row at the top of the list stays where it was. The rows hold still on the screen while the
// list keeps them: when what stands above the list comes or goes (a progress strip) and moves or
// shortens the list, the list scrolls by as much, so that a row about to be clicked is not moved
// from under the pointer, until new rows replace them: those are shown from the first. Nothing is
// measured again when only the height changes, nor when rows change only in what `drawnOnly`
// roles hold. Per-pixel scrolling only.
class UDFReflowingListView : public QListView {
  Q_OBJECT
public:
  explicit UDFReflowingListView(QWidget *parent = nullptr);

  void setModel(QAbstractItemModel *model) override;
  void doItemsLayout() override;
  // The roles whose change leaves a row's height as it was (a mark, its tooltip): a change of
  // these alone redraws the rows changed. The list's own answer to any change lays every row out
  // again from its first, and in batches it shows no more rows than it has measured so far, at
  // the top, until the last batch is done.
  void setDrawnOnlyRoles(const QList<int> &roles) { m_drawnOnlyRoles = roles; }

protected:
  // The part of the viewport on screen, in viewport coordinates.
  QRect shownArea() const;

  void resizeEvent(QResizeEvent *event) override;
  void timerEvent(QTimerEvent *event) override;
  bool viewportEvent(QEvent *event) override;
  void updateGeometries() override;
  void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles = {}) override;

private:
  // A row to keep at `top` (viewport coordinates) while the rows are measured again.
  struct Anchor {
    QPersistentModelIndex row;
    int top = 0;
  };

  // Where the viewport's top edge stands in the window.
  int topInWindow() const;
  // The row at the top edge of the viewport, partly in sight or whole.
  QModelIndex topRow() const;
  // Shifts the rows by `pixels` on the screen (positive: up), by scrolling as far as the list
  // reaches and by the viewport's top margin beyond that.
  void holdStill(int pixels);
  // Puts the anchor back where it stood, once its row is measured; done once every row is.
  void keepAnchor();
  bool everyRowMeasured() const;
  // The rows moved: they start afresh, wherever the viewport stands.
  void dropHeldPlace();
  // The rows were replaced: the list shows them from the first.
  void startAtTop();

  QList<int> m_drawnOnlyRoles;
  std::optional<Anchor> m_anchor;
  // Where the viewport's top stood the last time the rows were shown.
  std::optional<int> m_shownTop;
  // How far the viewport reaches above the list to keep rows still that scrolling could not.
  int m_raised = 0;
  bool m_keepingAnchor = false;
  bool m_settingMargin = false;
};
