// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/CaseFolderPathLabel.h"

#include "app/sheets/UDFSheetParts.h"
#include "kit/ui/glass/VelkGlassTokens.h"

CaseFolderPathLabel::CaseFolderPathLabel(QWidget *parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setFont(UDFSheetParts::monoFont(VelkGlassTokens::TypeSize::footnote));
  QPalette muted = palette();
  muted.setColor(QPalette::WindowText, VelkGlassTokens::textMuted());
  setPalette(muted);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void CaseFolderPathLabel::setPath(const QString &path) {
  m_path = path;
  elide();
}

QSize CaseFolderPathLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void CaseFolderPathLabel::resizeEvent(QResizeEvent *event) {
  QLabel::resizeEvent(event);
  elide();
}

void CaseFolderPathLabel::elide() { setText(fontMetrics().elidedText(m_path, Qt::ElideMiddle, std::max(0, width()))); }
