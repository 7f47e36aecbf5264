// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxPackageParts.h"

#include "core/convert/docx/UDFDocxUnits.h"
#include "core/convert/docx/UDFDocxXML.h"

namespace UDFDocxPackageParts {
namespace {

using namespace UDFDocxXML;

QString relationshipsOpening() {
  return QLatin1String(declaration) + QLatin1String("\n<Relationships xmlns=\"") +
         QLatin1String(packageRelationshipsNamespace) + QLatin1String("\">\n");
}

QString relationshipLine(const QString &id, const char *type, const QString &target) {
  return QLatin1String("  <Relationship Id=\"") + escaped(id) + QLatin1String("\" Type=\"") + QLatin1String(type) +
         QLatin1String("\" Target=\"") + escaped(target) + QLatin1String("\"/>");
}

QString prolog() {
  return QLatin1String(declaration) + QLatin1String("\n<w:document xmlns:w=\"") + QLatin1String(wordNamespace) +
         QLatin1String("\"\n            xmlns:r=\"") + QLatin1String(relationshipsNamespace) +
         QLatin1String("\"\n            xmlns:wp=\"") + QLatin1String(drawingNamespace) +
         QLatin1String("\"\n            xmlns:a=\"") + QLatin1String(drawingMainNamespace) +
         QLatin1String("\"\n            xmlns:pic=\"") + QLatin1String(pictureNamespace) +
         QLatin1String("\">\n  <w:body>\n");
}

QString pageSize(const UDFPageFormat &format) {
  const UDFPageDimensions portrait = UDFPaperSize::fromUYAPMediaSize(format.mediaSizeName).portraitSizePt();
  const bool landscape = format.paperOrientation == UDFPaperOrientation::landscape;
  const double width = landscape ? portrait.height : portrait.width;
  const double height = landscape ? portrait.width : portrait.height;
  return QLatin1String("<w:pgSz w:w=\"") + UDFDocxUnits::text(UDFDocxUnits::unsignedTwips(width)) +
         QLatin1String("\" w:h=\"") + UDFDocxUnits::text(UDFDocxUnits::unsignedTwips(height)) + QLatin1String("\"") +
         (landscape ? QLatin1String(" w:orient=\"landscape\"/>") : QLatin1String("/>"));
}

// Top and bottom margins may be negative (text over the header or footer); the others may not.
QString pageMargins(const UDFPageFormat &format) {
  using UDFDocxUnits::text;
  return QLatin1String("<w:pgMar w:top=\"") + text(UDFDocxUnits::twips(format.topMargin)) +
         QLatin1String("\" w:right=\"") + text(UDFDocxUnits::unsignedTwips(format.rightMargin)) +
         QLatin1String("\" w:bottom=\"") + text(UDFDocxUnits::twips(format.bottomMargin)) +
         QLatin1String("\" w:left=\"") + text(UDFDocxUnits::unsignedTwips(format.leftMargin)) +
         QLatin1String("\" w:header=\"") + text(UDFDocxUnits::unsignedTwips(format.headerFOffset)) +
         QLatin1String("\" w:footer=\"") + text(UDFDocxUnits::unsignedTwips(format.footerFOffset)) +
         QLatin1String("\" w:gutter=\"0\"/>");
}

}

QString contentTypes() {
  return QLatin1String(declaration) + QLatin1String("\n<Types xmlns=\"") + QLatin1String(contentTypesNamespace) +
         QLatin1String("\">\n"
                       "  <Default Extension=\"rels\" "
                       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
                       "  <Default Extension=\"xml\" ContentType=\"application/xml\"/>\n"
                       "  <Default Extension=\"png\" ContentType=\"image/png\"/>\n"
                       "  <Default Extension=\"jpg\" ContentType=\"image/jpeg\"/>\n"
                       "  <Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>\n"
                       "  <Override PartName=\"/word/document.xml\" ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>\n"
                       "</Types>");
}

QString packageRelationships() {
  return relationshipsOpening() +
         relationshipLine(QStringLiteral("rId1"), officeDocumentType, QStringLiteral("word/document.xml")) +
         QLatin1String("\n</Relationships>");
}

QString documentRelationships(const QList<Relationship> &images) {
  QStringList lines;
  lines.reserve(images.size());
  for (const Relationship &image : images) {
    lines.append(relationshipLine(image.id, imageType, image.target));
  }
  return relationshipsOpening() + lines.join(QLatin1Char('\n')) + QLatin1String("\n</Relationships>");
}

QString document(const QString &body, const UDFPageFormat &pageFormat) {
  return prolog() + body + QLatin1String("\n    <w:sectPr>\n      ") + pageSize(pageFormat) +
         QLatin1String("\n      ") + pageMargins(pageFormat) +
         QLatin1String("\n    </w:sectPr>\n  </w:body>\n</w:document>");
}

}
