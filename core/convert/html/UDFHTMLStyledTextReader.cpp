// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/html/UDFHTMLStyledTextReader.h"

#include "core/container/limits.h"
#include "core/convert/html/UDFHTMLNesting.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>

#include <utility>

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

// The rich-text engine reads a block's alignment from its `align` attribute only; CSS
// `text-align` in a style attribute, as our own pages and most editors write it, becomes
// that attribute.
QString withAlignAttributes(const QString &html) {
  static const QRegularExpression blockTag(
      QStringLiteral(R"(<(p|div|h[1-6]|li|td|th)(\s[^>]*?\bstyle\s*=\s*("[^"]*"|'[^']*')[^>]*)>)"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression textAlign(QStringLiteral(R"(text-align\s*:\s*(left|right|center|justify))"),
                                            QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression alignAttribute(QStringLiteral(R"(\salign\s*=)"), QRegularExpression::CaseInsensitiveOption);
  QString out;
  out.reserve(html.size());
  qsizetype copied = 0;
  for (auto it = blockTag.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch tag = it.next();
    const QRegularExpressionMatch align = textAlign.match(tag.captured(3));
    if (!align.hasMatch() || alignAttribute.match(tag.captured(2)).hasMatch()) {
      continue;
    }
    out += QStringView(html).mid(copied, tag.capturedEnd(1) - copied);
    out += QLatin1String(" align=\"") + align.captured(1).toLower() + QLatin1Char('"');
    copied = tag.capturedEnd(1);
  }
  if (copied == 0) {
    return html;
  }
  out += QStringView(html).mid(copied);
  return out;
}

bool inTable(const QTextBlock &block) { return block.isValid() && QTextCursor(block).currentTable() != nullptr; }

// The rich-text engine puts an empty block before and after every table; the page had none.
bool isTableMargin(const QTextBlock &block) {
  return block.text().isEmpty() && !inTable(block) && (inTable(block.next()) || inTable(block.previous()));
}

// The label of a numbered list item ("1.", "a)"), which the styled text carries as text.
QString listLabel(const QTextBlock &block) {
  const QTextList *list = block.textList();
  if (!list) {
    return {};
  }
  const QString label = list->itemText(block);
  return label.isEmpty() ? QString() : label + QLatin1Char(' ');
}

} // namespace

UDFStyledText read(const QByteArray &html) {
  UDFStyledText styled;
  const QString page = QString::fromUtf8(html);
  const QString shallow = UDFHTMLNesting::limited(page, UDFLimits::kHtmlMaxNestingDepth);
  if (shallow.size() != page.size()) {
    UDFImportWarning::add(styled.warnings, UDFImportWarning::Kind::deepNestingFlattened);
  }
  IsolatedTextDocument document;
  // What text without a font of its own is set in, as in every other import.
  document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
  document.setHtml(withAlignAttributes(shallow));
  const QFont defaultFont = document.defaultFont();

  bool first = true;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (isTableMargin(block)) {
      continue;
    }
    if (inTable(block)) {
      UDFImportWarning::add(styled.warnings, UDFImportWarning::Kind::tableFlattened);
    }
    if (!std::exchange(first, false)) {
      styled.string += QLatin1Char('\n');
    }
    const UDFStyledParagraphStyle paragraph = paragraphStyleOf(block.blockFormat());
    const QString label = listLabel(block);
    if (!label.isEmpty()) {
      UDFStyledRun run = runOf(block.begin().fragment(), styled.string.size(), paragraph, defaultFont);
      run.length = label.size();
      styled.string += label;
      styled.runs.push_back(std::move(run));
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid() || fragment.length() == 0) {
        continue;
      }
      // Pictures are never loaded (see IsolatedTextDocument); their place keeps U+FFFC.
      if (fragment.charFormat().isImageFormat()) {
        UDFImportWarning::add(styled.warnings, UDFImportWarning::Kind::imageDropped);
      }
      // Line separators inside a block (from <br>) end a line of the styled text too; one at
      // the very end of the block ends nothing, as in a browser ("<p>a<br></p>" is one line).
      QString text = fragment.text();
      if (fragment.position() + fragment.length() == block.position() + block.length() - 1 &&
          text.endsWith(QChar::LineSeparator)) {
        text.chop(1);
      }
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
