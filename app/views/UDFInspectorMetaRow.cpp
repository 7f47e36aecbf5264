// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFInspectorMetaRow.h"

#include "app/views/UDFInspectorParts.h"
#include "app/views/UDFSelectableText.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;
}

UDFInspectorMetaRow::UDFInspectorMetaRow(const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent), m_label(UDFInspectorParts::plainLabel(label, VelkGlassShapes::designFont(TypeSize::small, QFont::Normal),
                                                             VelkGlassTokens::textMuted(), this)),
      m_value(new UDFSelectableText(VelkGlassShapes::designFont(TypeSize::small, QFont::Medium), VelkGlassTokens::textPrimary(),
                                    Qt::AlignRight, this)) {
  m_value->setText(value);
  m_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // The value keeps at least the gap of a flexible space from its label.
  row->setSpacing(Spacing::small);
  row->addWidget(m_label, 0, Qt::AlignTop);
  row->addWidget(m_value, 1, Qt::AlignTop);
}

QString UDFInspectorMetaRow::label() const { return m_label->text(); }

QString UDFInspectorMetaRow::value() const { return m_value->text(); }

void UDFInspectorMetaRow::setLabel(const QString &label) { m_label->setText(label); }

void UDFInspectorMetaRow::setValue(const QString &value) { m_value->setText(value); }
