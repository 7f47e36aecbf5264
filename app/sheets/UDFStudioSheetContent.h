// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QDialog;
class QWidget;
class UDFSheetState;
class UDFStudioViewModel;

// What the window needs to put one sheet on screen: the title the window list shows, the
// smallest size the sheet's content fits in, and how to build that content for one
// presentation (a new view with a new state every time).
struct UDFStudioSheetContent {
  using Builder = std::function<QWidget *(QDialog *sheet, UDFStudioViewModel &viewModel, UDFSheetState &state)>;

  QString title;
  QSize minimumSize;
  Builder build;

  bool isBuilt() const { return static_cast<bool>(build); }
};
