// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFInspectorSidebarView.h"

#include "app/studio/InspectorHeaderFooterUIState.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFStudioViewState.h"
#include "app/views/UDFHairline.h"
#include "app/views/UDFInspectorImportNotice.h"
#include "app/views/UDFInspectorPageSetupSection.h"
#include "app/views/UDFInspectorSignatureSection.h"
#include "app/views/UDFInspectorXMLSection.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkSegmentedPicker.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;

constexpr qreal kSidebarGroundOpacity = 0.18;
constexpr int kPickerInset = 12;

QStringList sectionTitles(const UDFStudioViewModel &model) {
  return {model.t(QStringLiteral("E-Sign"), QStringLiteral("E-İmza")), model.t(QStringLiteral("Page"), QStringLiteral("Sayfa")),
          QStringLiteral("XML")};
}

}

UDFInspectorSidebarView::UDFInspectorSidebarView(UDFStudioViewModel &viewModel, const QColor &accent, QWidget *parent)
    : UDFTintedBand(Qt::black, kSidebarGroundOpacity, parent), m_viewModel(viewModel), m_accent(accent),
      m_drafts(new InspectorHeaderFooterUIState(this)), m_picker(new VelkSegmentedPicker(sectionTitles(viewModel), this)),
      m_scroll(new QScrollArea(this)) {
  setFixedWidth(kWidth);
  auto *frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->setSpacing(0);
  auto *pickerRow = new QVBoxLayout;
  pickerRow->setContentsMargins(kPickerInset, kPickerInset, kPickerInset, kPickerInset);
  pickerRow->addWidget(m_picker);
  frame->addLayout(pickerRow);
  frame->addWidget(new UDFHairline(Qt::Horizontal, this));

  auto *content = new QWidget;
  m_column = new QVBoxLayout(content);
  m_column->setContentsMargins(Spacing::xLarge, Spacing::xLarge, Spacing::xLarge, Spacing::xLarge);
  m_column->setSpacing(Spacing::xLarge);
  m_column->addStretch(1);
  m_scroll->setWidget(content);
  // setWidget turns the content's fill on; the sidebar's ground must show through.
  content->setAutoFillBackground(false);
  m_scroll->setWidgetResizable(true);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->setFocusPolicy(Qt::NoFocus);
  m_scroll->viewport()->setAutoFillBackground(false);
  frame->addWidget(m_scroll, 1);

  connect(m_picker, &VelkSegmentedPicker::activated, this, [this](int index) {
    m_viewModel.viewState().setSelectedInspectorTab(UDFInspectorTabs::allCases().at(static_cast<size_t>(index)));
  });
  connect(&viewModel.viewState(), &UDFStudioViewState::inspectorChanged, this, [this] {
    if (m_shownSection != m_viewModel.viewState().selectedInspectorTab()) {
      showSection();
    }
  });
  connect(&viewModel, &UDFStudioViewModel::activeTabChanged, this, &UDFInspectorSidebarView::followActiveTab);
  connect(&viewModel.texts(), &UDFStudioTexts::languageChanged, this, &UDFInspectorSidebarView::applyLanguage);
  followActiveTab();
}

void UDFInspectorSidebarView::followActiveTab() {
  if (m_tab != nullptr) {
    disconnect(m_tab, nullptr, this, nullptr);
  }
  m_tab = m_viewModel.activeTab();
  if (m_tab != nullptr) {
    // A reload replaces the drafts with what the document now holds; typing in the page does not.
    connect(m_tab, &UDFDocumentTab::loadRevisionChanged, this, &UDFInspectorSidebarView::syncDrafts);
    syncDrafts();
  }
  showSection();
}

void UDFInspectorSidebarView::syncDrafts() {
  if (m_tab != nullptr) {
    m_drafts->syncFrom(*m_tab);
  }
}

// Only the chosen section is built: the others cost nothing while they are not shown.
void UDFInspectorSidebarView::showSection() {
  const UDFInspectorTab selected = m_viewModel.viewState().selectedInspectorTab();
  m_picker->setCurrentIndex(static_cast<int>(selected));
  delete m_section;
  m_section = nullptr;
  delete m_importNotice;
  m_importNotice = nullptr;
  m_shownSection.reset();
  if (m_tab == nullptr) {
    return;
  }
  switch (selected) {
  case UDFInspectorTab::signature:
    m_section = new UDFInspectorSignatureSection(m_viewModel.presenter(), m_viewModel.toast(), m_viewModel.texts(), *m_tab,
                                                 m_accent);
    break;
  case UDFInspectorTab::pageSetup:
    m_section = new UDFInspectorPageSetupSection(m_viewModel.structuralEdits(), m_viewModel.texts(), *m_tab, *m_drafts);
    break;
  case UDFInspectorTab::xmlAndStats:
    m_section = new UDFInspectorXMLSection(m_viewModel.documentOperations(), m_viewModel.texts(), *m_tab);
    break;
  }
  m_shownSection = selected;
  m_column->insertWidget(0, m_section);
  if (!m_tab->importWarnings().empty()) {
    m_importNotice = new UDFInspectorImportNotice(m_viewModel.texts(), *m_tab);
    m_column->insertWidget(0, m_importNotice);
  }
  m_scroll->verticalScrollBar()->setValue(0);
}

void UDFInspectorSidebarView::applyLanguage() {
  m_picker->setTitles(sectionTitles(m_viewModel));
  showSection();
}
