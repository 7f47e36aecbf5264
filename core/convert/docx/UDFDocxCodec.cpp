// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxCodec.h"

#include "core/container/UDFZipArchive.h"
#include "core/convert/docx/UDFDocxBodyWriter.h"
#include "core/convert/docx/UDFDocxDocumentReader.h"
#include "core/convert/docx/UDFDocxImageRegistry.h"
#include "core/convert/docx/UDFDocxPackageParts.h"
#include "core/convert/docx/UDFDocxPageNumber.h"
#include "core/convert/docx/UDFDocxRelationships.h"
#include "core/format/UDFContentRefresh.h"

namespace UDFDocxCodec {
namespace {

const QString documentEntry = QStringLiteral("word/document.xml");
const QString relationshipsEntry = QStringLiteral("word/_rels/document.xml.rels");

// What a document without any paragraph holds: one empty Times New Roman 12 run.
UDFBlock emptyParagraph() {
  UDFParagraph p;
  p.lineSpacing = 1.15;
  p.spaceBelow = 4.0;
  UDFTextRun run;
  run.family = QStringLiteral("Times New Roman");
  run.size = 12.0;
  p.inlines.push_back(UDFInlineNode::text(std::move(run)));
  return UDFBlock::paragraph(std::move(p));
}

// A header or footer part with its own relationships part for the images it shows.
void addHeaderOrFooter(QList<UDFZipArchive::NewEntry> &entries, const QString &fileName, const char *rootName,
                       const QString &body, UDFDocxImageRegistry &images) {
  QString content = body;
  // A header or footer part must hold at least one paragraph.
  if (content.isEmpty()) {
    content = QStringLiteral("<w:p/>");
  }
  entries.append({QStringLiteral("word/") + fileName,
                  UDFDocxPackageParts::headerOrFooter(rootName, content).toUtf8()});
  entries.append({QStringLiteral("word/_rels/") + fileName + QLatin1String(".rels"),
                  UDFDocxPackageParts::documentRelationships(images.takeRelationships()).toUtf8()});
}

bool startsOnSecondPage(const UDFHeader &header) {
  bool ok = false;
  return header.startPage && header.startPage->trimmed().toLongLong(&ok) >= 2 && ok;
}

}

UDFResult<QByteArray, UDFZipError> exportDocx(const UDFDocument &document) {
  UDFDocxImageRegistry images;
  UDFDocxBodyWriter writer(document.defaultStyle(), document.pageFormat, images);
  const QString body = writer.renderBlocks(document.blocks);
  const QList<UDFDocxPackageParts::Relationship> bodyImages = images.takeRelationships();

  // Header and footer: written where the file would write them, each in a part of its own.
  UDFDocxPackageParts::SectionParts parts;
  QList<UDFZipArchive::NewEntry> sectionEntries;
  if (document.header && !document.header->blocks.empty()) {
    parts.header = QStringLiteral("header1.xml");
    parts.headerFromSecondPage = startsOnSecondPage(*document.header);
    addHeaderOrFooter(sectionEntries, parts.header, "hdr", writer.renderBlocks(document.header->blocks), images);
  }
  if (document.footer && !document.footer->isEmpty()) {
    parts.footer = QStringLiteral("footer1.xml");
    const QString footer = writer.renderBlocks(document.footer->blocks) +
                           UDFDocxPageNumber::paragraph(*document.footer);
    addHeaderOrFooter(sectionEntries, parts.footer, "ftr", footer, images);
  }

  QList<UDFZipArchive::NewEntry> entries{
      {QStringLiteral("[Content_Types].xml"), UDFDocxPackageParts::contentTypes(parts).toUtf8()},
      {QStringLiteral("_rels/.rels"), UDFDocxPackageParts::packageRelationships().toUtf8()},
      {QStringLiteral("word/_rels/document.xml.rels"),
       UDFDocxPackageParts::documentRelationships(bodyImages, parts, true).toUtf8()},
      {QStringLiteral("word/document.xml"),
       UDFDocxPackageParts::document(body, document.pageFormat, parts).toUtf8()},
      {QStringLiteral("word/settings.xml"), UDFDocxPackageParts::settings().toUtf8()},
  };
  entries.append(sectionEntries);
  entries.append(images.mediaEntries());
  return UDFZipArchive::createArchive(entries);
}

UDFResult<UDFImportedDocument, UDFDocxError> importDocx(const QByteArray &data) {
  auto archive = UDFZipArchive::readEntries(data);
  if (!archive) {
    return UDFDocxError::archive(archive.error());
  }
  // Of two entries whose names differ only in case, the first counts.
  UDFDocxDocumentReader::Package package;
  for (const UDFZipEntry &entry : *archive) {
    const QString name = entry.name().toLower();
    if (!package.entries.contains(name)) {
      package.entries.insert(name, entry.data());
    }
  }
  const auto document = package.entries.constFind(documentEntry);
  if (document == package.entries.constEnd()) {
    return UDFDocxError::missingDocumentXML();
  }
  package.relationships = UDFDocxRelationships::parse(package.entries.value(relationshipsEntry));
  auto body = UDFDocxDocumentReader::read(*document, package);
  if (!body) {
    return UDFDocxError::xmlParseFailed(body.error());
  }
  UDFDocument result;
  result.pageFormat = body->pageFormat;
  result.blocks = std::move(body->blocks);
  if (result.blocks.empty()) {
    result.blocks.push_back(emptyParagraph());
  }
  UDFContentRefresh::refreshRawContent(result, UDFContentRefresh::UDFStoredBytes::keep);
  return UDFImportedDocument{std::move(result), std::move(body->warnings)};
}

}
