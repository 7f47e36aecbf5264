// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFHTMLRenderer.h"

#include "base/UDFNumberFormat.h"
#include "core/model/UDFBlock.h"
#include "core/model/UDFDocument.h"
#include "core/model/UDFField.h"
#include "core/model/UDFInlineNode.h"
#include "core/model/UDFListIndent.h"
#include "core/model/UDFStyleDefinition.h"
#include "core/model/UDFTabStop.h"
#include "core/model/UDFTextRun.h"
#include "core/render/UDFLineEndSpacesScript.h"
#include "core/render/UDFLineFeedDigest.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace UDFHTMLRenderer {
namespace {

using UDFNumberFormat::fixed2;

// List counts of one renderBlocksHTML call, keyed by "num_<list id>_<level>".
using ListCounters = QHash<QString, qint64>;

constexpr qint64 numberedDefaultListId = 1;
constexpr qint64 bulletedDefaultListId = 2;
constexpr double visibleLengthThreshold = 0.01;

// Who reads the HTML: the editor page (editing attributes, fields marked as fields), the
// standalone page, or the printed page (fields as plain text, tab stops for the print script).
enum class Form { editor, standalone, print };

void appendAttribute(QString &out, QLatin1StringView name, const QString &value) {
  out += QLatin1Char(' ');
  out += name;
  out += QLatin1String("=\"");
  out += value;
  out += QLatin1Char('"');
}

// Collects CSS declarations joined by ";" without a trailing separator.
class Declarations {
public:
  void add(QLatin1StringView property, const QString &value) {
    if (!m_text.isEmpty()) {
      m_text += QLatin1Char(';');
    }
    m_text += property;
    m_text += QLatin1Char(':');
    m_text += value;
  }
  bool isEmpty() const { return m_text.isEmpty(); }
  const QString &text() const { return m_text; }

private:
  QString m_text;
};

QString familyForm(const QString &family) {
  return QLatin1Char('\'') + cleanedFontFamily(family) + QLatin1String("', 'Times New Roman', serif");
}

QString pointValue(double value) { return fixed2(value) + QLatin1String("pt"); }

bool isOpaqueWhite(const UDFARGBColor &color) { return color == UDFARGBColor::white(); }

QString markerText(const UDFParagraph &paragraph, ListCounters &counters) {
  if (paragraph.numbered) {
    const QString key =
        QStringLiteral("num_%1_%2").arg(paragraph.listId.value_or(numberedDefaultListId)).arg(paragraph.listLevel);
    const qint64 count = counters.value(key, 0) + 1;
    counters.insert(key, count);
    return paragraph.numberType.value_or(UDFNumberType::numberDot).format(count);
  }
  if (paragraph.bulleted) {
    return paragraph.bulletType.value_or(UDFBulletType::ellipse).glyph();
  }
  return {};
}

void appendParagraphAttributes(QString &out, const UDFParagraph &p) {
  appendAttribute(out, QLatin1StringView("data-udf-align"), QString::number(p.alignment.rawValue()));
  appendAttribute(out, QLatin1StringView("data-udf-left-indent"), fixed2(p.leftIndent));
  appendAttribute(out, QLatin1StringView("data-udf-right-indent"), fixed2(p.rightIndent));
  appendAttribute(out, QLatin1StringView("data-udf-first-indent"), fixed2(p.firstLineIndent));
  if (std::abs(p.hanging) > visibleLengthThreshold) {
    appendAttribute(out, QLatin1StringView("data-udf-hanging"), fixed2(p.hanging));
  }
  appendAttribute(out, QLatin1StringView("data-udf-line-spacing"), fixed2(p.lineSpacing));
  appendAttribute(out, QLatin1StringView("data-udf-space-above"), fixed2(p.spaceAbove));
  appendAttribute(out, QLatin1StringView("data-udf-space-below"), fixed2(p.spaceBelow));
  if (p.numbered) {
    appendAttribute(out, QLatin1StringView("data-udf-numbered"), QStringLiteral("true"));
    appendAttribute(out, QLatin1StringView("data-udf-number-type"), p.numberType.value_or(UDFNumberType::numberDot).rawValue());
    appendAttribute(out, QLatin1StringView("data-udf-list-id"), QString::number(p.listId.value_or(numberedDefaultListId)));
    appendAttribute(out, QLatin1StringView("data-udf-list-level"), QString::number(p.listLevel));
  } else if (p.bulleted) {
    appendAttribute(out, QLatin1StringView("data-udf-bulleted"), QStringLiteral("true"));
    appendAttribute(out, QLatin1StringView("data-udf-bullet-type"), p.bulletType.value_or(UDFBulletType::ellipse).rawValue());
    appendAttribute(out, QLatin1StringView("data-udf-list-id"), QString::number(p.listId.value_or(bulletedDefaultListId)));
    appendAttribute(out, QLatin1StringView("data-udf-list-level"), QString::number(p.listLevel));
  }
}

// The font a paragraph's lines stand in: the paragraph's own, but an empty line's closing run's
// (UDFParagraph::closingRun), by which the court's editor sizes the line. A closing run larger
// than the paragraph's font sizes the last line of a paragraph with text (`lastLineSize`), as
// that editor sets the line feed on it.
struct LineFont {
  std::optional<QString> family;
  std::optional<double> size;
  std::optional<double> lastLineSize;
};

LineFont lineFontOf(const UDFParagraph &p, bool empty, const UDFStyleDefinition &defaultStyle) {
  const UDFTextRun *closing = p.closingRun();
  if (closing == nullptr) {
    return {p.family, p.size, std::nullopt};
  }
  if (empty) {
    return {closing->family ? closing->family : p.family, closing->size ? closing->size : p.size, std::nullopt};
  }
  const double own = p.size.value_or(defaultStyle.size);
  const double last = closing->size.value_or(own);
  return {p.family, p.size, last > own ? std::optional<double>(last) : std::nullopt};
}

QString paragraphDeclarations(const UDFParagraph &p, const LineFont &font, const UDFStyleDefinition &defaultStyle) {
  Declarations css;
  css.add(QLatin1StringView("text-align"), p.alignment.cssTextAlign());
  css.add(QLatin1StringView("line-height"), fixed2(std::max(p.lineSpacing, 1.0)));
  const double marginLeft = p.leftIndent + UDFListIndent::of(p);
  if (marginLeft > visibleLengthThreshold) {
    css.add(QLatin1StringView("margin-left"), pointValue(marginLeft));
  }
  if (p.rightIndent > visibleLengthThreshold) {
    css.add(QLatin1StringView("margin-right"), pointValue(p.rightIndent));
  }
  // A hanging indent pads every line and takes the padding back on the first one, so that
  // the paragraph's box, from which tab stops count, keeps its left edge.
  const double hanging = p.hanging > visibleLengthThreshold ? p.hanging : 0.0;
  if (hanging > 0.0) {
    css.add(QLatin1StringView("padding-left"), pointValue(hanging));
  }
  if (const double indent = p.firstLineIndent - hanging; std::abs(indent) > visibleLengthThreshold) {
    css.add(QLatin1StringView("text-indent"), pointValue(indent));
  }
  if (p.spaceAbove > visibleLengthThreshold) {
    css.add(QLatin1StringView("margin-top"), pointValue(p.spaceAbove));
  }
  if (p.spaceBelow > visibleLengthThreshold) {
    css.add(QLatin1StringView("margin-bottom"), pointValue(p.spaceBelow));
  }
  css.add(QLatin1StringView("font-family"), familyForm(font.family.value_or(defaultStyle.family)));
  if (font.size) {
    css.add(QLatin1StringView("font-size"), pointValue(*font.size));
  }
  if (font.lastLineSize) {
    css.add(QLatin1StringView("--udf-closing-size"), pointValue(*font.lastLineSize));
  }
  return css.text();
}

// The paragraph's own family and size where its line shows another font (an empty line's
// closing run's): the editor page gives the paragraph back in its own.
void appendOwnFont(QString &out, const UDFParagraph &p, const LineFont &shown, const UDFStyleDefinition &defaultStyle) {
  const QString family = p.family.value_or(defaultStyle.family);
  const double size = p.size.value_or(defaultStyle.size);
  if (shown.family.value_or(defaultStyle.family) == family && shown.size.value_or(defaultStyle.size) == size) {
    return;
  }
  appendAttribute(out, QLatin1StringView("data-udf-family"), cleanedFontFamily(family).toHtmlEscaped());
  appendAttribute(out, QLatin1StringView("data-udf-size"), fixed2(size));
}

// Where the file put the paragraph's line feed, when not where the writer puts it: the editor page
// gives it back with the paragraph. A mark folded into the last run stays folded whatever the
// lawyer does to the line; a paragraph without a line feed keeps that while it is the paragraph the
// digest was taken of (UDFLineFeedDigest).
void appendLineFeed(QString &out, const UDFParagraph &p) {
  if (p.lineFeed == UDFLineFeedPlacement::afterElements) {
    return;
  }
  appendAttribute(out, QLatin1StringView("data-udf-line-feed"), p.lineFeed.rawValue());
  if (p.lineFeed == UDFLineFeedPlacement::none) {
    appendAttribute(out, QLatin1StringView("data-udf-line-feed-digest"), UDFLineFeedDigest::of(p));
  }
}

// `family` and `size` are passed apart from the run so that a node can state only its own.
QString runDeclarations(const UDFTextRun &run, const std::optional<QString> &family, const std::optional<double> &size) {
  Declarations css;
  if (family) {
    css.add(QLatin1StringView("font-family"), familyForm(*family));
  }
  if (size) {
    css.add(QLatin1StringView("font-size"), pointValue(*size));
  }
  if (run.bold) {
    css.add(QLatin1StringView("font-weight"), QStringLiteral("700"));
  }
  if (run.italic) {
    css.add(QLatin1StringView("font-style"), QStringLiteral("italic"));
  }
  if (run.underline || run.strikethrough) {
    QStringList lines;
    if (run.underline) {
      lines << QStringLiteral("underline");
    }
    if (run.strikethrough) {
      lines << QStringLiteral("line-through");
    }
    css.add(QLatin1StringView("text-decoration"), lines.join(QLatin1Char(' ')));
  }
  if (run.foreground) {
    css.add(QLatin1StringView("color"), run.foreground->cssValue());
  }
  if (run.background && !isOpaqueWhite(*run.background)) {
    css.add(QLatin1StringView("background-color"), run.background->cssValue());
  }
  return css.text();
}

// On the editor page and on paper a tab is a box that the tab script widens to its stop
// (UDFTabLayoutScript): an en space whose letter spacing makes up the width, so that the box
// takes the underline of the element it stands in, as the court's editor draws it (a tab
// character takes no decoration, an inline block passes none into itself). On the editor
// page the box is one piece for the caret, which would otherwise type into it.
// `preserved`: a tab element's attributes the model keeps unread, as the editor page gives them back.
QString tabBoxHTML(Form form, bool tabElement, const QString &css = {}, const QString &preserved = {}) {
  QString out = QStringLiteral("<span class=\"udf-tab\"");
  if (form == Form::editor) {
    if (tabElement) {
      appendAttribute(out, QLatin1StringView("data-udf-tab"), QStringLiteral("true"));
    }
    if (!preserved.isEmpty()) {
      appendAttribute(out, QLatin1StringView("data-udf-preserved"), preserved.toHtmlEscaped());
    }
    appendAttribute(out, QLatin1StringView("contenteditable"), QStringLiteral("false"));
  }
  if (!css.isEmpty()) {
    appendAttribute(out, QLatin1StringView("style"), css);
  }
  return out + QStringLiteral(">\u2002</span>");
}

// The attributes as [[name, value], ...], in the file's order: the editor page hands them back
// with the tab when its paragraph was edited, so that the save still writes them.
QJsonArray preservedAttributePairs(const UDFPreservedAttributes &attributes) {
  QJsonArray pairs;
  for (const UDFPreservedAttributes::Entry &entry : attributes.entries) {
    pairs.append(QJsonArray{entry.name, entry.value});
  }
  return pairs;
}

QString preservedAttributesJSON(const UDFPreservedAttributes &attributes) {
  return QString::fromUtf8(QJsonDocument(preservedAttributePairs(attributes)).toJson(QJsonDocument::Compact));
}

// What the editor page does not show of an element but hands back with it when its paragraph
// was edited: its style name and the attributes the model keeps unread (a party line's
// GroupName, a field's fieldGroupName), so that a save still writes them.
void appendHiddenAttributes(QString &out, const std::optional<QString> &resolver, const UDFPreservedAttributes &preserved) {
  if (resolver && !resolver->isEmpty()) {
    appendAttribute(out, QLatin1StringView("data-udf-resolver"), resolver->toHtmlEscaped());
  }
  if (!preserved.empty()) {
    appendAttribute(out, QLatin1StringView("data-udf-preserved"), preservedAttributesJSON(preserved).toHtmlEscaped());
  }
}

// The run that closes a paragraph (see UDFParagraph::closingRun), stated as the page states a
// text run, without its kind and empty text: it shows nothing, and the page hands it back as its
// paragraph's last run when the paragraph was edited, so that a save writes it again. A family or
// size that is the paragraph's own is left to the page, which reads it from the paragraph as it
// does for the text typed there: most paragraphs end in their own font.
QString closingRunJSON(const UDFTextRun &run, const UDFParagraph &paragraph) {
  QJsonObject object;
  if (run.family && run.family != paragraph.family) {
    object.insert(QLatin1String("family"), *run.family);
  }
  if (run.size && run.size != paragraph.size) {
    object.insert(QLatin1String("size"), *run.size);
  }
  const std::pair<const char *, bool> flags[] = {{"bold", run.bold},
                                                 {"italic", run.italic},
                                                 {"underline", run.underline},
                                                 {"strikethrough", run.strikethrough},
                                                 {"isSubscript", run.isSubscript},
                                                 {"isSuperscript", run.isSuperscript}};
  for (const auto &[name, on] : flags) {
    if (on) {
      object.insert(QLatin1String(name), true);
    }
  }
  if (run.foreground) {
    object.insert(QLatin1String("foreground"), run.foreground->uyapSignedIntString());
  }
  if (run.background) {
    object.insert(QLatin1String("background"), run.background->uyapSignedIntString());
  }
  if (run.resolver) {
    object.insert(QLatin1String("resolver"), *run.resolver);
  }
  if (!run.preservedAttributes.empty()) {
    object.insert(QLatin1String("preservedAttributes"), preservedAttributePairs(run.preservedAttributes));
  }
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString tabHTML(const UDFInlineTab &tab, Form form) {
  if (form == Form::standalone) {
    return QStringLiteral("<span class=\"udf-tab\" data-udf-tab=\"true\">\t</span>");
  }
  return tabBoxHTML(form, true, runDeclarations(tab.formatting(), tab.family, tab.size),
                    tab.preservedAttributes.empty() ? QString() : preservedAttributesJSON(tab.preservedAttributes));
}

// On the editor page and on paper the tab characters of a run's text are tab boxes inside the
// run's own element; the editor page reads them back as the run's tab characters.
// `endsShownText`: nothing shown follows the run in its paragraph. A line feed that ends a block
// makes no line of its own in the engine, where the court's editor shows the empty line it
// starts: a line break after it, in the run's font, holds that line open. The editor page takes
// such a break for the one that closes its paragraph, so the run reads back with its line feed.
QString textRunHTML(const UDFTextRun &run, const UDFParagraph &paragraph, Form form = Form::editor, bool endsShownText = false) {
  const QString css = runDeclarations(run, run.family ? run.family : paragraph.family, run.size ? run.size : paragraph.size);
  QString inner = run.text.toHtmlEscaped();
  if (form != Form::standalone) {
    inner.replace(QLatin1Char('\t'), tabBoxHTML(form, false));
  }
  if (endsShownText && run.text.endsWith(QLatin1Char('\n'))) {
    inner += QLatin1String("<br>");
  }
  if (run.isSuperscript) {
    inner = QLatin1String("<sup>") + inner + QLatin1String("</sup>");
  }
  if (run.isSubscript) {
    inner = QLatin1String("<sub>") + inner + QLatin1String("</sub>");
  }
  const bool hidden = form == Form::editor && ((run.resolver && !run.resolver->isEmpty()) || !run.preservedAttributes.empty());
  if (css.isEmpty() && !hidden) {
    return inner;
  }
  QString out = QStringLiteral("<span");
  if (hidden) {
    appendHiddenAttributes(out, run.resolver, run.preservedAttributes);
  }
  if (!css.isEmpty()) {
    appendAttribute(out, QLatin1StringView("style"), css);
  }
  return out + QLatin1Char('>') + inner + QLatin1String("</span>");
}

QString imageHTML(const UDFInlineImage &image, Form form) {
  const std::optional<QString> data = sanitizedBase64(image.base64Data);
  if (!data) {
    return {};
  }
  const QString mimeType = sanitizedImageMimeType(image.mimeType).value_or(UDFInlineImage::detectMimeType(*data));
  QString style;
  if (image.width) {
    style += QLatin1String("width:") + pointValue(*image.width) + QLatin1Char(';');
  }
  if (image.height) {
    style += QLatin1String("height:") + pointValue(*image.height) + QLatin1Char(';');
  }
  QString out = QStringLiteral("<img");
  appendAttribute(out, QLatin1StringView("class"), QStringLiteral("udf-img"));
  appendAttribute(out, QLatin1StringView("src"),
                  QString(QLatin1String("data:") + mimeType + QLatin1String(";base64,") + *data).toHtmlEscaped());
  appendAttribute(out, QLatin1StringView("alt"), image.altText.value_or(QStringLiteral("Görsel")).toHtmlEscaped());
  appendAttribute(out, QLatin1StringView("style"), style);
  appendAttribute(out, QLatin1StringView("data-udf-width"), image.width ? fixed2(*image.width) : QString());
  appendAttribute(out, QLatin1StringView("data-udf-height"), image.height ? fixed2(*image.height) : QString());
  if (form == Form::editor) {
    appendHiddenAttributes(out, std::nullopt, image.preservedAttributes);
  }
  return out + QLatin1String(" />");
}

// Only the field's own formatting is stated: the rest it takes from its paragraph, and the page
// reads it back from there.
QString fieldHTML(const UDFField &field, Form form) {
  QString out = QStringLiteral("<span");
  appendAttribute(out, QLatin1StringView("class"), QStringLiteral("udf-field"));
  appendAttribute(out, QLatin1StringView("data-udf-field-name"), field.name.toHtmlEscaped());
  appendAttribute(out, QLatin1StringView("data-udf-field-type"), field.type.toHtmlEscaped());
  if (form == Form::editor) {
    appendHiddenAttributes(out, std::nullopt, field.preservedAttributes);
  }
  if (const QString css = runDeclarations(field.runOf(field.value), field.family, field.size); !css.isEmpty()) {
    appendAttribute(out, QLatin1StringView("style"), css);
  }
  const QString shown = field.value.isEmpty() ? QLatin1Char('{') + field.name + QLatin1Char('}') : field.value;
  return out + QLatin1Char('>') + shown.toHtmlEscaped() + QLatin1String("</span>");
}

// On paper a field is its value, set like any run in the field's own font and attributes.
QString printedFieldHTML(const UDFField &field, const UDFParagraph &paragraph) {
  return field.value.isEmpty() ? QString() : textRunHTML(field.runOf(field.value), paragraph, Form::print);
}

// Like a field, a space states only its own family and size.
QString spaceHTML(const UDFInlineSpace &space, Form form) {
  QString out = QStringLiteral("<span data-udf-space=\"true\"");
  if (form == Form::editor) {
    appendHiddenAttributes(out, std::nullopt, space.preservedAttributes);
    // A file's space element that covers letters (offsets gone wrong) is given back as it was;
    // in any other, letters are what was typed beside it (see the page's spaceInlines).
    if (!space.text.trimmed().isEmpty()) {
      appendAttribute(out, QLatin1StringView("data-udf-space-letters"), QStringLiteral("true"));
    }
  }
  if (const QString css = runDeclarations(UDFTextRun{}, space.family, space.size); !css.isEmpty()) {
    appendAttribute(out, QLatin1StringView("style"), css);
  }
  return out + QLatin1Char('>') + (space.text.isEmpty() ? QStringLiteral(" ") : space.text.toHtmlEscaped()) +
         QLatin1String("</span>");
}

QString inlineHTML(const UDFInlineNode &node, const UDFParagraph &paragraph, Form form, bool endsShownText) {
  switch (node.kind()) {
  case UDFInlineNode::Kind::text:
    if (node.asText()->text.isEmpty()) {
      return {};
    }
    return textRunHTML(*node.asText(), paragraph, form, endsShownText);
  case UDFInlineNode::Kind::image:
    return imageHTML(*node.asImage(), form);
  case UDFInlineNode::Kind::tab:
    return tabHTML(*node.asTab(), form);
  case UDFInlineNode::Kind::space:
    return spaceHTML(*node.asSpace(), form);
  case UDFInlineNode::Kind::field:
    return form == Form::print ? printedFieldHTML(*node.asField(), paragraph) : fieldHTML(*node.asField(), form);
  }
  return {};
}

// The index of the last inline that shows anything in `form` (the size of the inlines when none
// does): a run without text shows nothing, nor does a field without a value on paper.
std::size_t lastShownInline(const UDFParagraph &p, Form form) {
  for (std::size_t i = p.inlines.size(); i > 0; --i) {
    const UDFInlineNode &node = p.inlines[i - 1];
    const UDFTextRun *run = node.asText();
    const UDFField *field = node.asField();
    if (!(run != nullptr && run->text.isEmpty()) && !(form == Form::print && field != nullptr && field->value.isEmpty())) {
      return i - 1;
    }
  }
  return p.inlines.size();
}

// Every stop as "position:alignment:leader", the position in as many digits as it takes to read
// back the same number: the editor page gives the stops back when the document is saved, and
// both pages lay tabs out at them.
QString tabSetText(const UDFParagraph &p) {
  QStringList stops;
  for (const UDFTabStop &stop : p.tabSet) {
    stops << QString::number(stop.position, 'g', QLocale::FloatingPointShortest) + QLatin1Char(':') +
                 QString::number(stop.alignment) + QLatin1Char(':') + QString::number(stop.leader);
  }
  return stops.join(QLatin1Char(','));
}

// What an inline prints as text; a tab box or a picture stands as a character that is not a space.
QString printedText(const UDFInlineNode &node) {
  switch (node.kind()) {
  case UDFInlineNode::Kind::text:
    return node.asText()->text;
  case UDFInlineNode::Kind::field:
    return node.asField()->value;
  case UDFInlineNode::Kind::space:
    return node.asSpace()->text.isEmpty() ? QStringLiteral(" ") : node.asSpace()->text;
  case UDFInlineNode::Kind::tab:
  case UDFInlineNode::Kind::image:
    break;
  }
  return QStringLiteral("\t");
}

// Whether a space at the end of one inline's text is followed by one at the start of the next.
bool spacesRunOn(const UDFParagraph &p) {
  bool endsInSpace = false;
  for (const UDFInlineNode &node : p.inlines) {
    const QString text = printedText(node);
    if (text.isEmpty()) {
      continue;
    }
    if (endsInSpace && text.front() == QLatin1Char(' ')) {
      return true;
    }
    endsInSpace = text.back() == QLatin1Char(' ');
  }
  return false;
}

QString paragraphHTML(const UDFParagraph &p, const UDFStyleDefinition &defaultStyle, const QString &marker, Form form) {
  const bool editable = form == Form::editor;
  QString content;
  const std::size_t last = lastShownInline(p, form);
  for (std::size_t i = 0; i < p.inlines.size(); ++i) {
    content += inlineHTML(p.inlines[i], p, form, i == last);
  }
  const LineFont font = lineFontOf(p, content.isEmpty(), defaultStyle);
  QString out = QStringLiteral("<p class=\"udf-p\"");
  // Printed pages are never read back into the model: they carry only what the print script needs.
  if (form != Form::print) {
    appendParagraphAttributes(out, p);
  }
  if (editable) {
    appendHiddenAttributes(out, p.resolver, p.preservedAttributes);
    if (const UDFTextRun *closing = p.closingRun()) {
      appendAttribute(out, QLatin1StringView("data-udf-closing-run"), closingRunJSON(*closing, p).toHtmlEscaped());
    }
    appendOwnFont(out, p, font, defaultStyle);
    appendLineFeed(out, p);
  }
  // A tab set without a stop is written too: both pages lay its tabs out otherwise than those
  // of a paragraph without one.
  if (form != Form::standalone && (!p.tabSet.empty() || p.hasEmptyTabSet())) {
    appendAttribute(out, QLatin1StringView("data-udf-tab-set"), tabSetText(p));
  }
  // The print page script gathers the white space that ends such a justified line into one run.
  if (form == Form::print && p.alignment == UDFAlignment::justify && spacesRunOn(p)) {
    appendAttribute(out, QLatin1StringView(UDFLineEndSpacesScript::kRunOnAttribute), QStringLiteral("true"));
  }
  appendAttribute(out, QLatin1StringView("style"), paragraphDeclarations(p, font, defaultStyle));
  out += QLatin1Char('>');
  if (!marker.isEmpty()) {
    out += QLatin1String("<span class=\"udf-list-marker\" data-udf-marker=\"true\"");
    if (editable) {
      appendAttribute(out, QLatin1StringView("contenteditable"), QStringLiteral("false"));
    }
    out += QLatin1Char('>') + marker.toHtmlEscaped() + QLatin1String(" </span>");
  }
  out += content.isEmpty() ? QStringLiteral("<br>") : content;
  return out + QLatin1String("</p>\n");
}

QString cellDeclarations(const UDFTableCell &cell) {
  Declarations css;
  css.add(QLatin1StringView("vertical-align"), cell.verticalAlign.cssVerticalAlign());
  if (cell.fillColor && !isOpaqueWhite(*cell.fillColor)) {
    css.add(QLatin1StringView("background-color"), cell.fillColor->cssValue());
  }
  const bool noBorder = cell.border.toLower() == QLatin1String("bordernone") || cell.borderSpec == 0 ||
                        cell.borderStyle == UDFCellBorderStyle::none;
  if (noBorder) {
    css.add(QLatin1StringView("border"), QStringLiteral("none"));
    return css.text();
  }
  const QString border = pointValue(std::max(cell.borderWidth, 0.5)) + QLatin1Char(' ') + cell.borderStyle.cssStyle() +
                         QLatin1Char(' ') + cell.borderColor.value_or(UDFARGBColor::black()).cssValue();
  const struct {
    QLatin1StringView property;
    qint64 bit;
  } sides[] = {{QLatin1StringView("border-top"), 1},
               {QLatin1StringView("border-right"), 2},
               {QLatin1StringView("border-bottom"), 4},
               {QLatin1StringView("border-left"), 8}};
  for (const auto &side : sides) {
    css.add(side.property, (cell.borderSpec & side.bit) ? border : QStringLiteral("none"));
  }
  return css.text();
}

QStringList blocksHTML(const std::vector<UDFBlock> &blocks, const UDFStyleDefinition &defaultStyle, Form form);

QString cellHTML(const UDFTableCell &cell, const UDFStyleDefinition &defaultStyle, Form form) {
  QString out = QStringLiteral("<td");
  if (cell.colSpan >= 2) {
    appendAttribute(out, QLatin1StringView("colspan"), QString::number(cell.colSpan));
  }
  if (cell.rowSpan >= 2) {
    appendAttribute(out, QLatin1StringView("rowspan"), QString::number(cell.rowSpan));
  }
  appendAttribute(out, QLatin1StringView("data-udf-border"), cell.border.toHtmlEscaped());
  appendAttribute(out, QLatin1StringView("data-udf-border-spec"), QString::number(cell.borderSpec));
  appendAttribute(out, QLatin1StringView("data-udf-border-style"), cell.borderStyle.rawValue());
  appendAttribute(out, QLatin1StringView("data-udf-border-width"), fixed2(cell.borderWidth));
  if (cell.borderColor) {
    appendAttribute(out, QLatin1StringView("data-udf-border-color"), cell.borderColor->cssHex());
  }
  if (cell.fillColor) {
    appendAttribute(out, QLatin1StringView("data-udf-fill-color"), cell.fillColor->cssHex());
  }
  if (form == Form::editor) {
    appendHiddenAttributes(out, std::nullopt, cell.preservedAttributes);
  }
  appendAttribute(out, QLatin1StringView("style"), cellDeclarations(cell));
  out += QLatin1Char('>');
  out += blocksHTML(cell.blocks, defaultStyle, form).join(QString());
  return out + QLatin1String("</td>\n");
}

QString columnGroupHTML(const std::vector<double> &columnSpans) {
  if (columnSpans.empty()) {
    return {};
  }
  double sum = 0.0;
  for (double width : columnSpans) {
    sum += width;
  }
  const double divisor = sum > 1.0 ? sum : 1.0;
  QString out = QStringLiteral("<colgroup>");
  for (double width : columnSpans) {
    out += QLatin1String("<col");
    appendAttribute(out, QLatin1StringView("style"),
                    QLatin1String("width:") + fixed2(width / divisor * 100.0) + QLatin1Char('%'));
    appendAttribute(out, QLatin1StringView("data-udf-col-pt"), fixed2(width));
    out += QLatin1Char('>');
  }
  return out + QLatin1String("</colgroup>");
}

// A row's name and border do not show; the page keeps them only to give them back on saving.
// An empty name is a name.
void appendRowKeepsakes(QString &out, const UDFTableRow &row) {
  if (row.rowName) {
    appendAttribute(out, QLatin1StringView("data-udf-row-name"), row.rowName->toHtmlEscaped());
  }
  if (row.border) {
    appendAttribute(out, QLatin1StringView("data-udf-row-border"), row.border->toHtmlEscaped());
  }
}

QString tableHTML(const UDFTable &table, const UDFStyleDefinition &defaultStyle, Form form) {
  QStringList spans;
  for (double width : table.columnSpans) {
    spans << fixed2(width);
  }
  QString out = QStringLiteral("<table");
  appendAttribute(out, QLatin1StringView("class"), QStringLiteral("udf-table"));
  appendAttribute(out, QLatin1StringView("data-udf-table-name"), table.tableName.toHtmlEscaped());
  appendAttribute(out, QLatin1StringView("data-udf-col-count"), QString::number(table.columnCount));
  appendAttribute(out, QLatin1StringView("data-udf-col-spans"), spans.join(QLatin1Char(',')));
  appendAttribute(out, QLatin1StringView("data-udf-border"), table.border.toHtmlEscaped());
  if (form == Form::editor) {
    appendHiddenAttributes(out, std::nullopt, table.preservedAttributes);
  }
  out += QLatin1Char('>') + columnGroupHTML(table.columnSpans) + QLatin1String("<tbody>\n");
  for (const UDFTableRow &row : table.rows) {
    out += QLatin1String("<tr");
    appendAttribute(out, QLatin1StringView("data-udf-row-type"), row.rowType.toHtmlEscaped());
    if (form == Form::editor) {
      appendRowKeepsakes(out, row);
      appendHiddenAttributes(out, std::nullopt, row.preservedAttributes);
      // A height of 0 (the row as high as its content) shows as no height, but the file states it.
      if (row.height && *row.height <= 0) {
        appendAttribute(out, QLatin1StringView("data-udf-row-height"), fixed2(*row.height));
      }
    }
    if (row.height && *row.height > 0) {
      appendAttribute(out, QLatin1StringView("style"), QLatin1String("height:") + pointValue(*row.height));
    }
    out += QLatin1String(">\n");
    for (const UDFTableCell &cell : row.cells) {
      out += cellHTML(cell, defaultStyle, form);
    }
    out += QLatin1String("</tr>\n");
  }
  return out + QLatin1String("</tbody></table>\n");
}

QString pageBreakHTML(bool editable) {
  QString out = QStringLiteral("<div class=\"udf-page-break\" data-udf-page-break=\"true\"");
  if (editable) {
    appendAttribute(out, QLatin1StringView("contenteditable"), QStringLiteral("false"));
  }
  return out + QLatin1String("></div>\n");
}

// One fragment per block; list counters run on across the blocks.
QStringList blocksHTML(const std::vector<UDFBlock> &blocks, const UDFStyleDefinition &defaultStyle, Form form) {
  ListCounters counters;
  QStringList out;
  out.reserve(static_cast<qsizetype>(blocks.size()));
  for (const UDFBlock &block : blocks) {
    switch (block.kind()) {
    case UDFBlock::Kind::paragraph: {
      const UDFParagraph &paragraph = *block.asParagraph();
      out << paragraphHTML(paragraph, defaultStyle, markerText(paragraph, counters), form);
      break;
    }
    case UDFBlock::Kind::table:
      out << tableHTML(*block.asTable(), defaultStyle, form);
      break;
    case UDFBlock::Kind::pageBreak:
      out << pageBreakHTML(form == Form::editor);
      break;
    }
  }
  return out;
}

} // namespace

QString renderBlocksHTML(const std::vector<UDFBlock> &blocks, const UDFStyleDefinition &defaultStyle, bool editable) {
  return blocksHTML(blocks, defaultStyle, editable ? Form::editor : Form::standalone).join(QString());
}

QStringList renderPrintBlocks(const std::vector<UDFBlock> &blocks, const UDFStyleDefinition &defaultStyle) {
  return blocksHTML(blocks, defaultStyle, Form::print);
}

QString closingRunRule() {
  // An empty box after the text, on its last line, in the closing run's size.
  return QStringLiteral("p.udf-p[style*=\"--udf-closing-size\"]::after {\n    content: \"\";\n"
                        "    font-size: var(--udf-closing-size);\n}\n");
}

QString blockRules() {
  // An empty paragraph keeps one line of its font, as high as the printed line. No kerning: the
  // engine kerns a word space with the letter after it on screen but not on paper, so text after a
  // tab, measured on screen, ran past its stop on paper (and wrapped at the margin).
  return QStringLiteral("p.udf-p {\n    margin: 0;\n    white-space: pre-wrap;\n    overflow-wrap: break-word;\n"
                        "    min-height: 1.15em;\n    font-kerning: none;\n}\n") +
         closingRunRule() +
         QStringLiteral(".udf-list-marker {\n    display: inline-block;\n    min-width: 18pt;\n}\n"
                        "table.udf-table {\n    border-collapse: collapse;\n    width: 100%;\n"
                        "    table-layout: fixed;\n    margin: 6pt 0;\n}\n"
                        "table.udf-table td,\ntable.udf-table th {\n    padding: 3pt 5.4pt;\n    vertical-align: top;\n"
                        "    overflow-wrap: break-word;\n}\n"
                        "img.udf-img {\n    max-width: 100%;\n    height: auto;\n    vertical-align: middle;\n}\n"
                        "span.udf-tab {\n    letter-spacing: 0;\n}\n");
}

std::optional<QString> sanitizedBase64(const QString &data) {
  QString compact;
  compact.reserve(data.size());
  for (const QChar c : data) {
    if (c.isSpace()) {
      continue;
    }
    const char16_t u = c.unicode();
    const bool isBase64 = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' || u == '/' ||
                          u == '=';
    if (!isBase64) {
      return std::nullopt;
    }
    compact += c;
  }
  return compact;
}

std::optional<QString> sanitizedImageMimeType(const QString &mimeType) {
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("image/[a-z0-9.+-]+")));
  if (pattern.match(mimeType).hasMatch()) {
    return mimeType;
  }
  return std::nullopt;
}

QString cleanedFontFamily(const QString &family) {
  QString out;
  out.reserve(family.size());
  for (const QChar c : family) {
    switch (c.unicode()) {
    case '\\':
    case '\'':
    case '"':
    case ';':
    case '<':
    case '>':
    case '&':
      break;
    default:
      out += c;
    }
  }
  return out;
}

}
