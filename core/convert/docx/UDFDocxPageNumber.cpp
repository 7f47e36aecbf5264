// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxPageNumber.h"

#include "base/UDFNumberFormat.h"
#include "core/convert/docx/UDFDocxUnits.h"
#include "core/convert/docx/UDFDocxXML.h"

namespace UDFDocxPageNumber {
namespace {

// Renders a footer's page number as one Word paragraph. The placement text picks the alignment,
// the font settings become run properties made once, and paragraph puts them on each run: the text
// before the number, the PAGE field, and the separator with the NUMPAGES field.
QString alignment(const QString &placement) {
  // The first match decides: a placement with both marks goes left, one with neither to the
  // centre.
  if (placement.contains(QLatin1String("SP31"))) {
    return QStringLiteral("left");
  }
  return placement.contains(QLatin1String("SP33")) ? QStringLiteral("right") : QStringLiteral("center");
}

QString runProperties(const UDFFooter &footer) {
  // The elements are added in the order the schema sets for w:rPr; an absent setting leaves its
  // element out, so the document's default applies.
  QString out = QStringLiteral("<w:rPr>");
  if (footer.pageNumberFontFace && !footer.pageNumberFontFace->isEmpty()) {
    const QString family = UDFDocxXML::escaped(*footer.pageNumberFontFace);
    out += QLatin1String("<w:rFonts w:ascii=\"") + family + QLatin1String("\" w:hAnsi=\"") + family +
           QLatin1String("\" w:cs=\"") + family + QLatin1String("\"/>");
  }
  if (footer.pageNumberFontBold) {
    out += QLatin1String("<w:b/>");
  }
  if (footer.pageNumberFontItalic) {
    out += QLatin1String("<w:i/>");
  }
  if (const auto &colour = footer.pageNumberColor) {
    out += QLatin1String("<w:color w:val=\"") + UDFNumberFormat::hexByte(colour->red) + UDFNumberFormat::hexByte(colour->green) +
           UDFNumberFormat::hexByte(colour->blue) + QLatin1String("\"/>");
  }
  if (footer.pageNumberFontSize) {
    // Word states sizes in half points: 12 points become 24.
    const QString size = UDFDocxUnits::text(UDFDocxUnits::halfPoints(*footer.pageNumberFontSize));
    out += QLatin1String("<w:sz w:val=\"") + size + QLatin1String("\"/><w:szCs w:val=\"") + size + QLatin1String("\"/>");
  }
  return out + QLatin1String("</w:rPr>");
}

}

QString paragraph(const UDFFooter &footer) {
  // Without a placement there is no page number, whatever the other fields hold.
  if (!footer.pageNumberSpec || footer.pageNumberSpec->isEmpty()) {
    return {};
  }
  const QString properties = runProperties(footer);
  const auto textRun = [&](const QString &text) {
    return QLatin1String("<w:r>") + properties + UDFDocxXML::runText(text) + QLatin1String("</w:r>");
  };
  const auto field = [&](const char *instruction) {
    // The 1 is the field's stored result, shown until a word processor works the field out anew.
    return QLatin1String("<w:fldSimple w:instr=\" ") + QLatin1String(instruction) + QLatin1String(" \">") +
           textRun(QStringLiteral("1")) + QLatin1String("</w:fldSimple>");
  };
  QString out = QLatin1String("<w:p><w:pPr><w:jc w:val=\"") + alignment(*footer.pageNumberSpec) + QLatin1String("\"/></w:pPr>");
  if (footer.pageNumberForeStr && !footer.pageNumberForeStr->isEmpty()) {
    out += textRun(*footer.pageNumberForeStr);
  }
  out += field("PAGE");
  // The total comes only with a separator: with "/", page 3 of 7 reads 3/7, without one just 3.
  if (footer.pageNumberSeparator && !footer.pageNumberSeparator->isEmpty()) {
    out += textRun(*footer.pageNumberSeparator) + field("NUMPAGES");
  }
  return out + QLatin1String("</w:p>\n");
}

}
