// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/CaseFolderSearchTab.h"

#include "app/sheets/CaseFolderHubLook.h"
#include "app/sheets/CaseFolderHubUIState.h"
#include "app/sheets/CaseFolderResultList.h"
#include "app/sheets/CaseFolderSearchHitDelegate.h"
#include "app/sheets/CaseFolderSearchHitModel.h"
#include "app/sheets/UDFSheetParts.h"
#include "app/studio/UDFStudioTexts.h"
#include "kit/ui/glass/VelkGlassInputField.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;
constexpr int kSearchSummarySide = 14;
constexpr int kSearchCardGap = Spacing::medium;
}

CaseFolderSearchTab::CaseFolderSearchTab(CaseFolderHubUIState &state, QWidget *parent) : QWidget(parent), m_state(state) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, Spacing::xLarge, 0, 0);
  column->setSpacing(Spacing::medium);

  auto *queryRow = new QHBoxLayout;
  queryRow->setContentsMargins(Spacing::xxLarge, 0, Spacing::xxLarge, 0);
  queryRow->setSpacing(Spacing::medium);
  m_query = new QLineEdit(this);
  velkGlassInputField(m_query, VelkGlassTokens::Radius::control, Spacing::medium, Spacing::xSmall);
  m_query->setClearButtonEnabled(true);
  m_search = CaseFolderHubLook::primaryButton(QStringLiteral("magnifyingglass"), this);
  queryRow->addWidget(m_query, 1);
  queryRow->addWidget(m_search);
  column->addLayout(queryRow);

  m_summary = new QWidget(this);
  auto *summaryRow = new QHBoxLayout(m_summary);
  summaryRow->setContentsMargins(Spacing::xxLarge, 0, Spacing::xxLarge, 0);
  summaryRow->setSpacing(Spacing::small);
  m_summarySymbol = new QLabel(m_summary);
  m_summarySymbol->setFixedSize(kSearchSummarySide, kSearchSummarySide);
  m_summarySymbol->setScaledContents(true);
  m_summaryText = UDFSheetParts::textLabel(QString(), VelkGlassShapes::designFont(TypeSize::callout, QFont::DemiBold),
                                           VelkGlassTokens::textPrimary(), m_summary);
  summaryRow->addWidget(m_summarySymbol);
  summaryRow->addWidget(m_summaryText, 1);
  column->addWidget(m_summary);

  m_model = new CaseFolderSearchHitModel(m_state.signatureSeals(), m_state.texts(), this);
  m_results = new CaseFolderResultList(CaseFolderSearchHitModel::filePathRole, kSearchCardGap, this);
  m_delegate = new CaseFolderSearchHitDelegate(m_results);
  m_delegate->setAccent(CaseFolderHubLook::accent());
  m_results->setCardDelegate(m_delegate);
  m_results->setModel(m_model);
  // A seal that changes as its check ends or its file changes on disk redraws its card alone.
  m_results->setDrawnOnlyRoles(CaseFolderSearchHitModel::sealRoles());
  column->addWidget(m_results, 1);

  connect(m_query, &QLineEdit::textEdited, &m_state, &CaseFolderHubUIState::setQuery);
  // Return searches exactly when the button could be pressed.
  connect(m_query, &QLineEdit::returnPressed, &m_state, &CaseFolderHubUIState::runCaseSearch);
  connect(m_search, &QAbstractButton::clicked, &m_state, &CaseFolderHubUIState::runCaseSearch);
  connect(m_results, &CaseFolderResultList::openRequested, &m_state, &CaseFolderHubUIState::openDocument);
  connect(&m_state, &CaseFolderHubUIState::queryChanged, this, [this] {
    if (m_query->text() != m_state.query()) {
      m_query->setText(m_state.query());
    }
    refreshEnabled();
  });
  connect(&m_state, &CaseFolderHubUIState::runningChanged, this, &CaseFolderSearchTab::refreshEnabled);
  connect(&m_state, &CaseFolderHubUIState::folderChanged, this, &CaseFolderSearchTab::refreshEnabled);
  connect(&m_state, &CaseFolderHubUIState::searchResultsChanged, this, &CaseFolderSearchTab::refreshResults);
  applyLanguage();
  refreshEnabled();
  refreshResults();
}

void CaseFolderSearchTab::applyLanguage() {
  const UDFStudioTexts &texts = m_state.texts();
  m_query->setPlaceholderText(texts.t(QStringLiteral("Search keyword, docket no, name across all .udf files…"),
                                      QStringLiteral("Tüm .udf dosyalarında kelime, esas no veya taraf adı ara…")));
  m_search->setText(texts.t(QStringLiteral("Search Folder"), QStringLiteral("Klasörde Ara")));
  m_search->updateGeometry();
  m_delegate->setButtonTitle(texts.t(QStringLiteral("Open in Tab"), QStringLiteral("Sekmede Aç")));
  m_results->viewport()->update();
  if (m_state.hasSearched()) {
    m_summaryText->setText(m_state.searchSummary());
  }
}

void CaseFolderSearchTab::refreshEnabled() { m_search->setEnabled(m_state.canSearch()); }

void CaseFolderSearchTab::refreshResults() {
  m_summary->setVisible(m_state.hasSearched());
  const bool found = !m_state.searchHits().empty();
  m_summarySymbol->setPixmap(
      VelkSymbols::tinted(found ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("info.circle.fill"),
                          found ? VelkGlassTokens::success() : VelkGlassTokens::warning(), kSearchSummarySide, 2.0));
  m_summaryText->setText(m_state.hasSearched() ? m_state.searchSummary() : QString());
  m_model->setHits(m_state.searchHits());
}
