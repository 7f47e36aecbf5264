// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/views/VelkAppBudgetSummaryBlock.h"

#include "kit/aiviews/views/VelkAIViewMetrics.h"
#include "kit/aiviews/views/VelkAIViewParts.h"
#include "kit/aiviews/views/VelkCompactProgressBar.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace VelkAIViewParts;
namespace M = VelkAIViewMetrics;

VelkAppBudgetSummaryBlock::VelkAppBudgetSummaryBlock(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(M::gapMedium);
}

void VelkAppBudgetSummaryBlock::setModel(const VelkBudgetSummaryModel &model) {
  m_model = model;
  clear(m_layout);
  const QColor none;
  auto *title = new QHBoxLayout;
  title->setSpacing(M::gap);
  title->addWidget(
      new SymbolLabel(QStringLiteral("gauge.with.dots.needle.33percent"), VelkGlassTokens::textSecondary(), M::symbol));
  title->addWidget(
      label(model.title, typeFont(VelkGlassTokens::TypeSize::callout, QFont::DemiBold), VelkGlassTokens::textPrimary()));
  title->addStretch(1);
  if (model.badge) {
    title->addWidget(chip(*model.badge, color(model.badgeTone, none), 0.16));
  }
  m_layout->addLayout(title);
  if (model.noBudgetText) {
    m_layout->addWidget(
        label(*model.noBudgetText, typeFont(VelkGlassTokens::TypeSize::small), VelkGlassTokens::textMuted(), true));
  }
  for (const VelkSpendRowModel &row : model.rows) {
    auto *line = new QHBoxLayout;
    line->addWidget(label(row.label, typeFont(VelkGlassTokens::TypeSize::small), VelkGlassTokens::textSecondary()));
    line->addStretch(1);
    line->addWidget(label(row.figures, typeFont(VelkGlassTokens::TypeSize::small, row.capped ? QFont::Medium : QFont::Normal),
                          row.capped ? VelkGlassTokens::textPrimary() : VelkGlassTokens::textSecondary()));
    m_layout->addLayout(line);
    if (row.capped) {
      m_layout->addWidget(new VelkCompactProgressBar(row.ratio, color(row.tone, none)));
    }
  }
  for (const VelkWarningRowModel &warning : model.warnings) {
    const QColor tone = color(warning.tone, none);
    auto *panel = new Panel(withAlpha(tone, 0.14), withAlpha(tone, 0.32), M::radiusSmall);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(M::insetSmall, M::insetSmall, M::insetSmall, M::insetSmall);
    row->setSpacing(M::gap);
    row->addWidget(new SymbolLabel(warning.critical ? QStringLiteral("exclamationmark.octagon.fill")
                                                    : QStringLiteral("exclamationmark.triangle.fill"),
                                   tone, M::symbol),
                   0, Qt::AlignTop);
    row->addWidget(label(warning.message, typeFont(VelkGlassTokens::TypeSize::small), VelkGlassTokens::textPrimary(), true), 1);
    m_layout->addWidget(panel);
  }
}
