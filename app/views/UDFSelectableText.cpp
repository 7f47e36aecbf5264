// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFSelectableText.h"

#include "kit/ui/glass/VelkGlassTokens.h"

#include <QEvent>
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
  connect(document(), &QTextDocument::contentsChanged, this, &UDFSelectableText::forgetMeasures);
}

void UDFSelectableText::forgetMeasures() {
  m_heightAtWidth.clear();
  m_idealWidth.reset();
}

void UDFSelectableText::setText(const QString &text) {
  if (text != toPlainText()) {
    setPlainText(text);
    updateGeometry();
  }
}

int UDFSelectableText::heightForWidth(int width) const {
  if (const auto known = m_heightAtWidth.constFind(width); known != m_heightAtWidth.constEnd()) {
    return *known;
  }
  const std::unique_ptr<QTextDocument> measured(document()->clone());
  measured->setTextWidth(std::max(1, width));
  const int height = std::max(fontMetrics().height(), static_cast<int>(std::ceil(measured->size().height())));
  m_heightAtWidth.insert(width, height);
  return height;
}

QSize UDFSelectableText::sizeHint() const {
  if (!m_idealWidth) {
    const std::unique_ptr<QTextDocument> measured(document()->clone());
    m_idealWidth = static_cast<int>(std::ceil(measured->idealWidth()));
  }
  return {*m_idealWidth, heightForWidth(*m_idealWidth)};
}

QSize UDFSelectableText::minimumSizeHint() const { return {fontMetrics().averageCharWidth(), fontMetrics().height()}; }

void UDFSelectableText::changeEvent(QEvent *event) {
  QTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    forgetMeasures();
    updateGeometry();
  }
}

void UDFSelectableText::resizeEvent(QResizeEvent *event) {
  QTextEdit::resizeEvent(event);
  if (heightForWidth(width()) != height()) {
    updateGeometry();
  }
}
