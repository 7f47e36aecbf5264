// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/sheets/VelkSheetHost.h"

#include <QDialog>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

// Opens a dialog over the anchor's window and tells a close by the user from one by code.
// present() first closes the sheet before it, and the destructor closes the last one. m_sheet
// decides which close is reported: finished() leads to closedByUser only while it still points at
// that dialog.
VelkSheetHost::VelkSheetHost(QWidget *anchor) : QObject(anchor), m_anchor(anchor) {}

VelkSheetHost::~VelkSheetHost() { closeQuietly(); }

QDialog *VelkSheetHost::present(const ContentFactory &build, const QString &title, QSize minimumSize) {
  closeQuietly();
  QWidget *window = m_anchor != nullptr ? m_anchor->window() : nullptr;
  auto *sheet = new QDialog(window);
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  sheet->setWindowModality(Qt::WindowModal);
  sheet->setWindowTitle(title);
  if (minimumSize.isValid()) {
    const QScreen *screen = window != nullptr ? window->screen() : sheet->screen();
    if (screen != nullptr) {
      // A minimum of 900 by 700 on an 800 by 600 screen becomes 800 by 600.
      minimumSize = minimumSize.boundedTo(screen->availableSize());
    }
    sheet->setMinimumSize(minimumSize);
  }
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  if (QWidget *content = build ? build(sheet) : nullptr) {
    layout->addWidget(content);
  }
  // finished() comes for every way the dialog closes; a dismiss() has let go of it before.
  connect(sheet, &QDialog::finished, this, [this, sheet] {
    if (m_sheet == sheet) {
      m_sheet.clear();
      Q_EMIT closedByUser();
    }
  });
  m_sheet = sheet;
  sheet->open();
  return sheet;
}

void VelkSheetHost::dismiss() { closeQuietly(); }

void VelkSheetHost::closeQuietly() {
  QDialog *sheet = m_sheet;
  // Cleared before close(), which emits finished() at once; otherwise this close would count as
  // the user's.
  m_sheet.clear();
  if (sheet != nullptr) {
    sheet->close();
  }
}
