// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/views/UDFTintedBand.h"

#include <vector>

class QLabel;
class QMenu;
class UDFStudioViewModel;
class UDFSymbolView;
class UDFToolbarPillButton;
class VelkGlassButton;

// The row of table tools under the toolbar while the caret is in a table: rows and columns
// added, borders switched, the cell shaded, rows, columns or the table deleted, each one
// command for the table at the caret. Deleting asks nothing: undo brings it back.
class UDFTableToolsRow final : public UDFTintedBand {
  Q_OBJECT
public:
  // One shading choice: its English and Turkish names and the colour sent (empty: no fill).
  struct Shading {
    QString en;
    QString tr;
    QString color;
  };
  static const std::vector<Shading> &shadings();

  UDFTableToolsRow(UDFStudioViewModel &viewModel, const QColor &accent, QWidget *parent = nullptr);

  VelkGlassButton *addRowBelowButton() const { return m_addRowBelow; }
  VelkGlassButton *addRowAboveButton() const { return m_addRowAbove; }
  VelkGlassButton *addColumnButton() const { return m_addColumn; }
  VelkGlassButton *bordersButton() const { return m_borders; }
  UDFToolbarPillButton *shadingButton() const { return m_shading; }
  QMenu *shadingMenu() const { return m_shadingMenu; }
  VelkGlassButton *deleteRowButton() const { return m_deleteRow; }
  VelkGlassButton *deleteColumnButton() const { return m_deleteColumn; }
  VelkGlassButton *deleteTableButton() const { return m_deleteTable; }
  QLabel *title() const { return m_title; }

private:
  void applyLanguage();

  UDFStudioViewModel &m_viewModel;
  UDFSymbolView *m_symbol;
  QLabel *m_title;
  VelkGlassButton *m_addRowBelow;
  VelkGlassButton *m_addRowAbove;
  VelkGlassButton *m_addColumn;
  VelkGlassButton *m_borders;
  UDFToolbarPillButton *m_shading;
  QMenu *m_shadingMenu;
  VelkGlassButton *m_deleteRow;
  VelkGlassButton *m_deleteColumn;
  VelkGlassButton *m_deleteTable;
};
