// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxPackageParts.h"

#include "core/convert/docx/UDFDocxUnits.h"
#include "core/convert/docx/UDFDocxXML.h"

namespace UDFDocxPackageParts {
namespace {

using namespace UDFDocxXML;

// Builds the fixed XML of a DOCX package as strings. SectionParts ties the parts together: its
// file names and flags decide the content type overrides, the relationships and the section
// properties, so contentTypes, documentRelationships and documentClosing have to be given matching
// values. The section points at its header and footer by the ids rIdHeader and rIdFooter, which
// documentRelationships defines. The main part is documentOpening, the rendered blocks and
// documentClosing in that order, since the last closes the elements the first opens.
QString relationshipsOpening() {
  return QLatin1String(declaration) + QLatin1String("\n<Relationships xmlns=\"") + QLatin1String(packageRelationshipsNamespace) +
         QLatin1String("\">\n");
}

QString relationshipLine(const QString &id, const char *type, const QString &target) {
  return QLatin1String("  <Relationship Id=\"") + escaped(id) + QLatin1String("\" Type=\"") + QLatin1String(type) +
         QLatin1String("\" Target=\"") + escaped(target) + QLatin1String("\"/>");
}

// Documents, headers and footers share these declarations, so rendered blocks can use the same
// prefixes in each. mc:Ignorable lets a reader that does not know our own namespace skip its
// markup, and the prefix it names must be declared, as it is just before.
QString prolog(const char *rootName = "document") {
  return QLatin1String(declaration) + QLatin1String("\n<w:") + QLatin1String(rootName) + QLatin1String(" xmlns:w=\"") +
         QLatin1String(wordNamespace) + QLatin1String("\"\n            xmlns:r=\"") + QLatin1String(relationshipsNamespace) +
         QLatin1String("\"\n            xmlns:wp=\"") + QLatin1String(drawingNamespace) +
         QLatin1String("\"\n            xmlns:a=\"") + QLatin1String(drawingMainNamespace) +
         QLatin1String("\"\n            xmlns:pic=\"") + QLatin1String(pictureNamespace) +
         QLatin1String("\"\n            xmlns:mc=\"") + QLatin1String(compatibilityNamespace) +
         QLatin1String("\"\n            xmlns:") + QLatin1String(ownPrefix) + QLatin1String("=\"") + QLatin1String(ownNamespace) +
         QLatin1String("\"\n            mc:Ignorable=\"") + QLatin1String(ownPrefix) + QLatin1String("\">\n");
}

constexpr char headerType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
constexpr char footerType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";
constexpr char settingsType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
constexpr char numberingType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering";

// `fileName` is relative to word/: "header1.xml" with the kind "header" gives the part
// /word/header1.xml and a type ending in wordprocessingml.header+xml.
QString partOverride(const QString &fileName, const char *kind) {
  return QLatin1String("  <Override PartName=\"/word/") + fileName +
         QLatin1String("\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.") + QLatin1String(kind) +
         QLatin1String("+xml\"/>\n");
}

// The references of the section to its header and footer. With the header from the second
// page on, the first page gets its own (absent, so empty) header and the same footer.
QString sectionReferences(const SectionParts &parts) {
  QString out;
  if (!parts.header.isEmpty()) {
    out += QLatin1String("<w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>\n      ");
  }
  if (!parts.footer.isEmpty()) {
    out += QLatin1String("<w:footerReference w:type=\"default\" r:id=\"rIdFooter\"/>\n      ");
    if (parts.headerFromSecondPage) {
      // Once w:titlePg is set, the first page takes references of type "first"; without this
      // second one to the same part it would show no footer.
      out += QLatin1String("<w:footerReference w:type=\"first\" r:id=\"rIdFooter\"/>\n      ");
    }
  }
  return out;
}

QString pageSize(const UDFPageFormat &format) {
  const UDFPageDimensions portrait = UDFPaperSize::fromUYAPMediaSize(format.mediaSizeName).portraitSizePt();
  const bool landscape = format.paperOrientation == UDFPaperOrientation::landscape;
  // w:orient does not turn the page by itself, so the sides are swapped here: 500 by 700 points in
  // landscape gives w:w 14000 and w:h 10000, at 20 twips to the point.
  const double width = landscape ? portrait.height : portrait.width;
  const double height = landscape ? portrait.width : portrait.height;
  return QLatin1String("<w:pgSz w:w=\"") + UDFDocxUnits::text(UDFDocxUnits::unsignedTwips(width)) + QLatin1String("\" w:h=\"") +
         UDFDocxUnits::text(UDFDocxUnits::unsignedTwips(height)) + QLatin1String("\"") +
         (landscape ? QLatin1String(" w:orient=\"landscape\"/>") : QLatin1String("/>"));
}

// Top and bottom margins may be negative (text over the header or footer); the others may not.
QString pageMargins(const UDFPageFormat &format) {
  using UDFDocxUnits::text;
  return QLatin1String("<w:pgMar w:top=\"") + text(UDFDocxUnits::twips(format.topMargin)) + QLatin1String("\" w:right=\"") +
         text(UDFDocxUnits::unsignedTwips(format.rightMargin)) + QLatin1String("\" w:bottom=\"") +
         text(UDFDocxUnits::twips(format.bottomMargin)) + QLatin1String("\" w:left=\"") +
         text(UDFDocxUnits::unsignedTwips(format.leftMargin)) + QLatin1String("\" w:header=\"") +
         text(UDFDocxUnits::unsignedTwips(format.headerFOffset)) + QLatin1String("\" w:footer=\"") +
         text(UDFDocxUnits::unsignedTwips(format.footerFOffset)) + QLatin1String("\" w:gutter=\"0\"/>");
}

}

// An XML part without an override would count as plain application/xml by the default for its
// extension, so the Word parts are named one by one. The settings override is written in any case,
// those for numbering, header and footer just when SectionParts asks for them. The png and jpg
// defaults cover the media that UDFDocxImageRegistry stores.
QString contentTypes(const SectionParts &parts) {
  QString overrides;
  if (parts.numbering) {
    overrides += partOverride(QStringLiteral("numbering.xml"), "numbering");
  }
  if (!parts.header.isEmpty()) {
    overrides += partOverride(parts.header, "header");
  }
  if (!parts.footer.isEmpty()) {
    overrides += partOverride(parts.footer, "footer");
  }
  return QLatin1String(declaration) + QLatin1String("\n<Types xmlns=\"") + QLatin1String(contentTypesNamespace) +
         QLatin1String("\">\n"
                       "  <Default Extension=\"rels\" "
                       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
                       "  <Default Extension=\"xml\" ContentType=\"application/xml\"/>\n"
                       "  <Default Extension=\"png\" ContentType=\"image/png\"/>\n"
                       "  <Default Extension=\"jpg\" ContentType=\"image/jpeg\"/>\n"
                       "  <Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>\n"
                       "  <Override PartName=\"/word/document.xml\" ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>\n") +
         partOverride(QStringLiteral("settings.xml"), "settings") + overrides + QLatin1String("</Types>");
}

QString packageRelationships() {
  // Ids need to be unique only within one relationships part, so rId1 here cannot clash with an id
  // of the main part.
  return relationshipsOpening() +
         relationshipLine(QStringLiteral("rId1"), officeDocumentType, QStringLiteral("word/document.xml")) +
         QLatin1String("\n</Relationships>");
}

QString settings() {
  return QLatin1String(declaration) + QLatin1String("\n<w:settings xmlns:w=\"") + QLatin1String(wordNamespace) +
         QLatin1String("\">\n  <w:compat>\n    <w:doNotExpandShiftReturn/>\n  </w:compat>\n</w:settings>");
}

// Image ids from the registry are "rId" and digits, so the worded ids added here do not collide
// with them.
QString documentRelationships(const QList<Relationship> &images, const SectionParts &parts, bool withSettings) {
  QStringList lines;
  lines.reserve(images.size() + 2);
  for (const Relationship &image : images) {
    lines.append(relationshipLine(image.id, imageType, image.target));
  }
  if (!parts.header.isEmpty()) {
    lines.append(relationshipLine(QStringLiteral("rIdHeader"), headerType, parts.header));
  }
  if (!parts.footer.isEmpty()) {
    lines.append(relationshipLine(QStringLiteral("rIdFooter"), footerType, parts.footer));
  }
  if (withSettings) {
    lines.append(relationshipLine(QStringLiteral("rIdSettings"), settingsType, QStringLiteral("settings.xml")));
    // Asked only under `withSettings`: a header's or footer's own relationships never name the
    // numbering part, even when `parts.numbering` is set.
    if (parts.numbering) {
      lines.append(relationshipLine(QStringLiteral("rIdNumbering"), numberingType, QStringLiteral("numbering.xml")));
    }
  }
  return relationshipsOpening() + lines.join(QLatin1Char('\n')) + QLatin1String("\n</Relationships>");
}

// `body` goes in as it is, so it must already be XML with its text escaped.
QString headerOrFooter(const char *rootName, const QString &body) {
  return prolog(rootName) + body + QLatin1String("</w:") + QLatin1String(rootName) + QLatin1Char('>');
}

QString documentOpening() { return prolog() + QLatin1String("  <w:body>\n"); }

// The section properties close the body as its last child, and the schema fixes their order:
// references, page size, margins, then w:titlePg.
QString documentClosing(const UDFPageFormat &pageFormat, const SectionParts &parts) {
  return QLatin1String("\n    <w:sectPr>\n      ") + sectionReferences(parts) + pageSize(pageFormat) + QLatin1String("\n      ") +
         pageMargins(pageFormat) + (parts.headerFromSecondPage ? QLatin1String("\n      <w:titlePg/>") : QLatin1String()) +
         QLatin1String("\n    </w:sectPr>\n  </w:body>\n</w:document>");
}

}
