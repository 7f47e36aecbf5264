// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFDocumentOperations.h"
#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewModel.h"
#include "core/format/UDFDocumentService.h"
#include "core/templates/UDFTemplateLibrary.h"
#include "kit/Localization/VelkLanguage.h"
#include "kit/ui/glass/VelkProductPalette.h"
#include "kit/ui/sheets/VelkSheetHost.h"
#include "tests/app/sheets/SheetTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// The accent the window gives its sheets.
inline QColor sheetAccent() { return VelkProductPalette(VelkProductPalette::deepIndigo).accentColor(); }

// Writes a document whose paragraphs hold `lines`, one each, to `file`; returns the path.
inline QString writeLinesDocument(const QString &file, const QStringList &lines) {
  UDFDocument document = UDFTemplateLibrary::makeBlankA4();
  document.blocks.clear();
  for (const QString &line : lines) {
    UDFTextRun run;
    run.text = line;
    UDFParagraph paragraph;
    paragraph.inlines.push_back(UDFInlineNode::text(run));
    document.blocks.push_back(UDFBlock::paragraph(paragraph));
  }
  EXPECT_TRUE(UDFDocumentService::save(document, file).ok()) << file.toStdString();
  return file;
}

// Types `text` key by key into `widget`, letters outside ASCII included (QTest's own typing
// knows ASCII only).
inline void typeText(QWidget *widget, const QString &text) {
  for (const QChar letter : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
    QApplication::sendEvent(widget, &release);
  }
}

// A left click in the middle of `widget`, and the events it sets off.
inline void clickWidget(QWidget *widget) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  QApplication::processEvents();
}

// Shows a view model's presentations the way the window does: a window-modal dialog through the
// sheet host; the user closing it ends the presentation, and a dismissed presentation closes it.
class SheetHarness {
public:
  explicit SheetHarness(UDFStudioViewModel &model) : m_model(model), m_host(&m_window) {
    m_window.resize(1020, 680);
    m_window.show();
    QObject::connect(&m_host, &VelkSheetHost::closedByUser, &m_window,
                     [this] { m_model.presenter().dismissPresentation(m_generation); });
    QObject::connect(&model.presenter(), &UDFStudioPresenter::presentationChanged, &m_window, [this] {
      if (m_model.presenter().presentation().generation != m_generation ||
          m_model.presenter().presentation().sheet == UDFStudioPresentation::Sheet::none) {
        m_host.dismiss();
      }
    });
  }

  // Presents `sheet` and shows what the studio's catalog makes for it, at its minimum size.
  QDialog *present(UDFStudioPresentation::Sheet sheet) {
    QDialog *dialog = presentSheet(m_host, m_model, sheet);
    m_generation = m_model.presenter().presentation().generation;
    return dialog;
  }

  QDialog *sheet() const { return m_host.sheet(); }

private:
  UDFStudioViewModel &m_model;
  QWidget m_window;
  VelkSheetHost m_host;
  quint64 m_generation = 0;
};
