// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/glass/VelkProductPalette.h"

#include <QWidget>

#include <utility>
#include <vector>

class QHBoxLayout;
class QLabel;
class QMenu;
class UDFElidedLabel;
class UDFStudioViewModel;
class VelkGlassLabelButton;
class VelkTitlebarMetricsStore;

// The window's top row: the product's mark, name, version and subtitle on the left, the
// studio's main commands on the right. The commands of an open document show only while a
// tab is active. Labels and actions of the commands come from the command table.
class UDFStudioHeaderBar final : public QWidget {
  Q_OBJECT
public:
  UDFStudioHeaderBar(UDFStudioViewModel &viewModel, VelkProductPalette palette, VelkTitlebarMetricsStore *metrics,
                     QWidget *parent = nullptr);

  VelkGlassLabelButton *openButton() const { return m_open; }
  VelkGlassLabelButton *newButton() const { return m_new; }
  VelkGlassLabelButton *caseFolderButton() const { return m_caseFolder; }
  VelkGlassLabelButton *saveButton() const { return m_save; }
  VelkGlassLabelButton *exportButton() const { return m_export; }
  VelkGlassLabelButton *legalToolsButton() const { return m_legalTools; }
  VelkGlassLabelButton *printButton() const { return m_print; }
  VelkGlassLabelButton *inspectorButton() const { return m_inspector; }
  VelkGlassLabelButton *settingsButton() const { return m_settings; }
  QMenu *exportMenu() const { return m_exportMenu; }
  QMenu *legalToolsMenu() const { return m_legalToolsMenu; }
  // The commands shown only while a document is open.
  QWidget *documentGroup() const { return m_documentGroup; }
  const UDFElidedLabel *subtitle() const { return m_subtitle; }

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  QWidget *brandBlock(QWidget *parent);
  QWidget *commandGroup(QWidget *parent);
  void placeVersionBadge();
  void fillExportMenu();
  void fillLegalToolsMenu();
  void showActiveTab();
  void showExporting();
  void showInspector();
  void applyLanguage();
  void setTitle(VelkGlassLabelButton *button, const QString &title);
  void fitTitles();
  int minimumRowWidth();

  UDFStudioViewModel &m_viewModel;
  VelkProductPalette m_palette;
  QHBoxLayout *m_nameRow = nullptr;
  QWidget *m_versionBadge = nullptr;
  UDFElidedLabel *m_subtitle = nullptr;
  VelkGlassLabelButton *m_open = nullptr;
  VelkGlassLabelButton *m_new = nullptr;
  VelkGlassLabelButton *m_caseFolder = nullptr;
  QWidget *m_documentGroup = nullptr;
  VelkGlassLabelButton *m_save = nullptr;
  VelkGlassLabelButton *m_export = nullptr;
  VelkGlassLabelButton *m_legalTools = nullptr;
  VelkGlassLabelButton *m_print = nullptr;
  VelkGlassLabelButton *m_inspector = nullptr;
  VelkGlassLabelButton *m_settings = nullptr;
  QMenu *m_exportMenu = nullptr;
  QMenu *m_legalToolsMenu = nullptr;
  // The labelled buttons with their titles, in the order in which a narrow window shows them
  // by their symbols alone.
  std::vector<std::pair<VelkGlassLabelButton *, QString>> m_titles;
};
