// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFSheetFrame.h"

#include "app/sheets/UDFSheetParts.h"
#include "kit/ui/glass/VelkGroundBackground.h"

#include <QFrame>
#include <QPainter>
#include <QVBoxLayout>

UDFSheetFrame::UDFSheetFrame(VelkProductPalette palette, QWidget *parent)
    : QWidget(parent), m_palette(palette), m_column(new QVBoxLayout(this)) {
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
}

void UDFSheetFrame::addHeader(QWidget *header) {
  m_column->addWidget(header);
  m_column->addWidget(UDFSheetParts::divider(this));
}

void UDFSheetFrame::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  VelkGroundBackground::paint(painter, rect(), m_palette);
}
