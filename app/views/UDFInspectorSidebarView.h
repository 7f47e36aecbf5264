// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFInspectorTab.h"
#include "app/views/UDFTintedBand.h"

#include <QColor>
#include <QPointer>

#include <optional>

class InspectorHeaderFooterUIState;
class QScrollArea;
class QVBoxLayout;
class UDFDocumentTab;
class UDFStudioViewModel;
class VelkSegmentedPicker;

// The column beside the page that shows one section about the shown document: its signature,
// its page setup, or its XML and statistics, chosen at the top; above it, for a document made by
// an import, what the import could not carry over. It belongs to the shown tab and follows it;
// the drafts of its header and footer fields live as long as it does.
class UDFInspectorSidebarView final : public UDFTintedBand {
  Q_OBJECT
public:
  static constexpr int kWidth = 310;

  UDFInspectorSidebarView(UDFStudioViewModel &viewModel, const QColor &accent, QWidget *parent = nullptr);

  VelkSegmentedPicker *sectionPicker() const { return m_picker; }
  // The section on screen (the signature, page setup or XML section), or none without a tab.
  QWidget *section() const { return m_section; }
  // What the shown document's import could not carry over, or none.
  QWidget *importNotice() const { return m_importNotice; }
  InspectorHeaderFooterUIState &drafts() const { return *m_drafts; }

private:
  void followActiveTab();
  void syncDrafts();
  void showSection();
  void applyLanguage();

  UDFStudioViewModel &m_viewModel;
  QColor m_accent;
  InspectorHeaderFooterUIState *m_drafts;
  QPointer<UDFDocumentTab> m_tab;
  VelkSegmentedPicker *m_picker;
  QScrollArea *m_scroll;
  QVBoxLayout *m_column;
  QWidget *m_section = nullptr;
  QWidget *m_importNotice = nullptr;
  std::optional<UDFInspectorTab> m_shownSection;
};
