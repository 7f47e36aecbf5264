// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/html/UDFHTMLStyledTextReader.h"

#include "core/container/limits.h"
#include "core/convert/html/UDFHTMLNesting.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace UDFHTMLStyledTextReader {
namespace {

// Qt reports lengths from HTML in CSS pixels (96 per inch); the model uses points.
constexpr double pointsPerPixel = 0.75;

// An imported page may name images, style sheets or frames; none of them is fetched.
class IsolatedTextDocument : public QTextDocument {
public:
  using QTextDocument::QTextDocument;

protected:
  QVariant loadResource(int, const QUrl &) override { return {}; }
};

UDFStyledParagraphStyle::Alignment alignmentOf(Qt::Alignment alignment) {
  if (alignment & Qt::AlignHCenter) {
    return UDFStyledParagraphStyle::Alignment::center;
  }
  if (alignment & Qt::AlignJustify) {
    return UDFStyledParagraphStyle::Alignment::justified;
  }
  if (alignment & Qt::AlignRight) {
    return UDFStyledParagraphStyle::Alignment::right;
  }
  if (alignment & Qt::AlignLeft) {
    return UDFStyledParagraphStyle::Alignment::left;
  }
  return UDFStyledParagraphStyle::Alignment::natural;
}

UDFStyledParagraphStyle paragraphStyleOf(const QTextBlockFormat &format) {
  UDFStyledParagraphStyle style;
  style.alignment = alignmentOf(format.alignment());
  style.spacingBefore = format.topMargin() * pointsPerPixel;
  style.spacingAfter = format.bottomMargin() * pointsPerPixel;
  style.leftIndent = format.leftMargin() * pointsPerPixel;
  style.rightIndent = format.rightMargin() * pointsPerPixel;
  style.firstLineIndent = format.textIndent() * pointsPerPixel;
  if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight) {
    style.lineHeightMultiple = format.lineHeight() / 100.0;
  }
  return style;
}

UDFStyledFont fontOf(const QTextCharFormat &format, const QFont &defaultFont) {
  UDFStyledFont font;
  const QStringList families = format.fontFamilies().toStringList();
  font.family = families.isEmpty() ? defaultFont.family() : families.first();
  if (format.hasProperty(QTextFormat::FontPointSize)) {
    font.pointSize = format.fontPointSize();
  } else if (format.hasProperty(QTextFormat::FontPixelSize)) {
    font.pointSize = format.intProperty(QTextFormat::FontPixelSize) * pointsPerPixel;
  } else {
    font.pointSize = defaultFont.pointSizeF();
  }
  font.bold = format.fontWeight() >= QFont::Bold;
  font.italic = format.fontItalic();
  return font;
}

std::optional<UDFStyledColor> colourOf(const QBrush &brush) {
  if (brush.style() == Qt::NoBrush) {
    return std::nullopt;
  }
  const QColor colour = brush.color().toRgb();
  return UDFStyledColor{colour.redF(), colour.greenF(), colour.blueF()};
}

UDFStyledRun runOf(const QTextFragment &fragment, qsizetype start, const UDFStyledParagraphStyle &paragraph,
                   const QFont &defaultFont) {
  const QTextCharFormat format = fragment.charFormat();
  UDFStyledRun run;
  run.start = start;
  run.length = fragment.length();
  run.font = fontOf(format, defaultFont);
  run.underline = format.fontUnderline() ? 1 : 0;
  run.strikethrough = format.fontStrikeOut() ? 1 : 0;
  run.foreground = colourOf(format.foreground());
  run.background = colourOf(format.background());
  if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) {
    run.verticalShift = 1;
  } else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) {
    run.verticalShift = -1;
  }
  run.paragraphStyle = paragraph;
  return run;
}

} // namespace

UDFStyledText read(const QByteArray &html) {
  IsolatedTextDocument document;
  document.setHtml(UDFHTMLNesting::limited(QString::fromUtf8(html), UDFLimits::kHtmlMaxNestingDepth));
  const QFont defaultFont = document.defaultFont();

  UDFStyledText styled;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin()) {
      styled.string += QLatin1Char('\n');
    }
    const UDFStyledParagraphStyle paragraph = paragraphStyleOf(block.blockFormat());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid() || fragment.length() == 0) {
        continue;
      }
      // Line separators inside a block (from <br>) end a line of the styled text too.
      QString text = fragment.text();
      text.replace(QChar::LineSeparator, QLatin1Char('\n'));
      if (text.isEmpty()) {
        continue;
      }
      UDFStyledRun run = runOf(fragment, styled.string.size(), paragraph, defaultFont);
      run.length = text.size();
      styled.string += text;
      styled.runs.push_back(std::move(run));
    }
  }
  return styled;
}

}
