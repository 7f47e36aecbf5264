// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

// Shows one presentation at a time as a window-modal dialog over the window of an anchor widget
// (read when a sheet opens, so the anchor may move into its window later): the dialog is opened
// with open() (never exec(), so no event loop runs inside a call) and deletes itself when
// closed. The content is built afresh for each presentation, so its state starts anew.
class VelkSheetHost final : public QObject {
  Q_OBJECT

public:
  // Builds the content of one presentation inside the dialog it is given.
  using ContentFactory = std::function<QWidget *(QDialog *sheet)>;

  explicit VelkSheetHost(QWidget *anchor);
  ~VelkSheetHost() override;

  // Closes the sheet on screen (if any) and opens a new one with the content `build` makes;
  // `title` names the dialog for the window list, `minimumSize` is its smallest size (it yields
  // to a smaller screen).
  QDialog *present(const ContentFactory &build, const QString &title = {}, QSize minimumSize = {});
  // Closes the sheet on screen, if any, without reporting `closedByUser`.
  void dismiss();

  QDialog *sheet() const { return m_sheet; }
  bool isPresenting() const { return !m_sheet.isNull(); }

Q_SIGNALS:
  // The user closed the sheet (Escape, the window's close button, the content's own close):
  // whoever presented it clears its presentation.
  void closedByUser();

private:
  void closeQuietly();

  QPointer<QWidget> m_anchor;
  QPointer<QDialog> m_sheet;
};
