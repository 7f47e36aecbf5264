// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFSelectableText.h"

#include "kit/ui/glass/VelkGlassTokens.h"

#include <QFontMetrics>
#include <QTextDocument>

#include <cmath>
#include <memory>

UDFSelectableText::UDFSelectableText(const QFont &font, const QColor &color, Qt::Alignment alignment, QWidget *parent)
    : QTextEdit(parent) {
  setReadOnly(true);
  setAcceptRichText(false);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setFont(font);
  setStyleSheet(
      QStringLiteral("QTextEdit { background: transparent; color: %1; selection-background-color: %2; }")
          .arg(VelkGlassTokens::styleSheetColor(color), VelkGlassTokens::styleSheetColor(VelkGlassTokens::borderStrong())));
  viewport()->setAutoFillBackground(false);
  document()->setDocumentMargin(0);
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(alignment);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  document()->setDefaultTextOption(option);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void UDFSelectableText::setText(const QString &text) {
  if (text != toPlainText()) {
    setPlainText(text);
    updateGeometry();
  }
}

int UDFSelectableText::heightForWidth(int width) const {
  const std::unique_ptr<QTextDocument> measured(document()->clone());
  measured->setTextWidth(std::max(1, width));
  return std::max(fontMetrics().height(), static_cast<int>(std::ceil(measured->size().height())));
}

QSize UDFSelectableText::sizeHint() const {
  const std::unique_ptr<QTextDocument> measured(document()->clone());
  const int width = static_cast<int>(std::ceil(measured->idealWidth()));
  return {width, heightForWidth(width)};
}

QSize UDFSelectableText::minimumSizeHint() const { return {fontMetrics().averageCharWidth(), fontMetrics().height()}; }

void UDFSelectableText::resizeEvent(QResizeEvent *event) {
  QTextEdit::resizeEvent(event);
  if (heightForWidth(width()) != height()) {
    updateGeometry();
  }
}
