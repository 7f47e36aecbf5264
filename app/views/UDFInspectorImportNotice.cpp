// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFInspectorImportNotice.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFImportNotice.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/views/UDFInspectorParts.h"
#include "app/views/UDFSymbolView.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

constexpr int kSymbolSide = 14;
}

UDFInspectorImportNotice::UDFInspectorImportNotice(const UDFStudioTexts &texts, const UDFDocumentTab &tab, QWidget *parent)
    : QWidget(parent), m_heading(UDFImportNotice::heading(tab.importedFileName(), texts.language())),
      m_lines(UDFImportNotice::lines(tab.importWarnings(), texts.language())) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout *content = nullptr;
  column->addWidget(UDFInspectorParts::card(Spacing::small, content, this));

  auto *titleRow = new QHBoxLayout;
  titleRow->setSpacing(Spacing::xSmall);
  titleRow->addWidget(new UDFSymbolView(QStringLiteral("exclamationmark.triangle.fill"), VelkGlassTokens::warning(), kSymbolSide),
                      0, Qt::AlignTop);
  QLabel *title = UDFInspectorParts::cardTitle(m_heading, nullptr);
  title->setWordWrap(true);
  titleRow->addWidget(title, 1);
  content->addLayout(titleRow);

  const QFont body = VelkGlassShapes::designFont(TypeSize::small, QFont::Normal);
  for (const QString &line : m_lines) {
    QLabel *label = UDFInspectorParts::plainLabel(QStringLiteral("• ") + line, body, VelkGlassTokens::textSecondary(), nullptr);
    label->setWordWrap(true);
    content->addWidget(label);
  }
}
