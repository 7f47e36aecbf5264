// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/CaseFolderVerifyTab.h"

#include "app/sheets/CaseFolderHubLook.h"
#include "app/sheets/CaseFolderHubUIState.h"
#include "app/sheets/CaseFolderResultList.h"
#include "app/sheets/CaseFolderVerifyItemModel.h"
#include "app/sheets/CaseFolderVerifyRowDelegate.h"
#include "app/sheets/UDFSheetParts.h"
#include "app/studio/UDFStudioTexts.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;
constexpr int kVerifyRowGap = Spacing::small;
constexpr qreal kVerifyPillOpacity = 0.16;

// A count pill: bold fixed-width figures in `color` on a capsule of the same colour, faint.
QLabel *pill(const QColor &color, QWidget *parent) {
  QLabel *label = UDFSheetParts::textLabel(QString(), UDFSheetParts::monoFont(TypeSize::footnote, QFont::Bold), color, parent);
  QColor fill = color;
  fill.setAlphaF(kVerifyPillOpacity);
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 9px; padding: %3px %4px; }")
                           .arg(VelkGlassTokens::styleSheetColor(color), VelkGlassTokens::styleSheetColor(fill))
                           .arg(Spacing::tiny)
                           .arg(Spacing::small));
  return label;
}

}

CaseFolderVerifyTab::CaseFolderVerifyTab(CaseFolderHubUIState &state, QWidget *parent) : QWidget(parent), m_state(state) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto *header = new QHBoxLayout;
  header->setContentsMargins(Spacing::xLarge, Spacing::xLarge, Spacing::xLarge, Spacing::xLarge);
  header->setSpacing(Spacing::medium);
  m_start = CaseFolderHubLook::primaryButton(QStringLiteral("checkmark.shield.fill"), this);
  header->addWidget(m_start);
  m_pills = new QWidget(this);
  auto *pills = new QHBoxLayout(m_pills);
  pills->setContentsMargins(0, 0, 0, 0);
  pills->setSpacing(Spacing::small);
  m_intact = pill(VelkGlassTokens::success(), m_pills);
  m_unsigned = pill(VelkGlassTokens::textSecondary(), m_pills);
  m_problems = pill(VelkGlassTokens::danger(), m_pills);
  pills->addWidget(m_intact);
  pills->addWidget(m_unsigned);
  pills->addWidget(m_problems);
  header->addWidget(m_pills);
  header->addStretch(1);
  m_copy = CaseFolderHubLook::glassButton(QStringLiteral("doc.on.doc"), this);
  header->addWidget(m_copy);
  column->addLayout(header);

  m_model = new CaseFolderVerifyItemModel(this);
  m_results = new CaseFolderResultList(CaseFolderVerifyItemModel::filePathRole, kVerifyRowGap, this);
  m_results->setUniformItemSizes(true);
  m_delegate = new CaseFolderVerifyRowDelegate(m_results);
  m_delegate->setAccent(CaseFolderHubLook::accent());
  m_results->setCardDelegate(m_delegate);
  m_results->setModel(m_model);
  column->addWidget(m_results, 1);

  connect(m_start, &QAbstractButton::clicked, &m_state, &CaseFolderHubUIState::runBatchVerify);
  connect(m_copy, &QAbstractButton::clicked, &m_state, &CaseFolderHubUIState::copyAuditReport);
  connect(m_results, &CaseFolderResultList::openRequested, &m_state, &CaseFolderHubUIState::openDocument);
  connect(&m_state, &CaseFolderHubUIState::runningChanged, this, &CaseFolderVerifyTab::refreshEnabled);
  connect(&m_state, &CaseFolderHubUIState::folderChanged, this, &CaseFolderVerifyTab::refreshEnabled);
  connect(&m_state, &CaseFolderHubUIState::verifyResultsChanged, this, &CaseFolderVerifyTab::refreshResults);
  applyLanguage();
  refreshEnabled();
  refreshResults();
}

void CaseFolderVerifyTab::applyLanguage() {
  const UDFStudioTexts &texts = m_state.texts();
  m_start->setText(
      texts.t(QStringLiteral("Verify All E-Signatures in Folder"), QStringLiteral("Klasördeki Tüm E-İmzaları Denetle")));
  m_start->updateGeometry();
  m_copy->setText(texts.t(QStringLiteral("Copy Markdown Report"), QStringLiteral("Raporu Kopyala (MD)")));
  m_copy->updateGeometry();
  m_delegate->setButtonTitle(texts.t(QStringLiteral("Open"), QStringLiteral("Aç")));
  m_results->viewport()->update();
}

void CaseFolderVerifyTab::refreshEnabled() { m_start->setEnabled(m_state.canVerify()); }

void CaseFolderVerifyTab::refreshResults() {
  const CaseFolderHubUIState::VerifyCounts counts = m_state.verifyCounts();
  m_pills->setVisible(m_state.hasVerified());
  m_intact->setText(QStringLiteral("✓ ") + QString::number(counts.intact));
  m_unsigned->setText(QStringLiteral("— ") + QString::number(counts.unsignedCount));
  m_problems->setText(QStringLiteral("✗ ") + QString::number(counts.problems));
  m_problems->setVisible(counts.problems > 0);
  m_copy->setVisible(!m_state.verifyItems().empty());
  m_model->setItems(m_state.verifyItems());
}
