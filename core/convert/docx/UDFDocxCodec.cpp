// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxCodec.h"

#include "core/container/UDFZipArchive.h"
#include "core/container/UDFZipStreamWriter.h"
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
void addHeaderOrFooter(UDFZipStreamWriter &archive, const QString &fileName, const char *rootName, const QString &body,
                       UDFDocxImageRegistry &images) {
  QString content = body;
  // A header or footer part must hold at least one paragraph.
  if (content.isEmpty()) {
    content = QStringLiteral("<w:p/>");
  }
  archive.addEntry(QStringLiteral("word/") + fileName, UDFDocxPackageParts::headerOrFooter(rootName, content).toUtf8());
  archive.addEntry(QStringLiteral("word/_rels/") + fileName + QLatin1String(".rels"),
                   UDFDocxPackageParts::documentRelationships(images.takeRelationships()).toUtf8());
}

bool startsOnSecondPage(const UDFHeader &header) {
  bool ok = false;
  return header.startPage && header.startPage->trimmed().toLongLong(&ok) >= 2 && ok;
}

}

UDFResult<QByteArray, UDFZipError> exportDocx(const UDFDocument &document) {
  // Header and footer: written where the file would write them, each in a part of its own.
  UDFDocxPackageParts::SectionParts parts;
  if (document.header && !document.header->blocks.empty()) {
    parts.header = QStringLiteral("header1.xml");
    parts.headerFromSecondPage = startsOnSecondPage(*document.header);
  }
  if (document.footer && !document.footer->isEmpty()) {
    parts.footer = QStringLiteral("footer1.xml");
  }
  UDFZipStreamWriter archive;
  archive.addEntry(QStringLiteral("[Content_Types].xml"), UDFDocxPackageParts::contentTypes(parts).toUtf8());
  archive.addEntry(QStringLiteral("_rels/.rels"), UDFDocxPackageParts::packageRelationships().toUtf8());

  // The main part goes into the archive block by block as it is rendered: held whole, as text
  // and as UTF-8, it cost several times its size on top of the document.
  UDFDocxImageRegistry images;
  UDFDocxBodyWriter writer(document.defaultStyle(), document.pageFormat, images);
  archive.beginEntry(documentEntry);
  archive.write(UDFDocxPackageParts::documentOpening().toUtf8());
  writer.writeBlocks(document.blocks, [&archive](const QString &xml) { archive.write(xml.toUtf8()); });
  archive.write(UDFDocxPackageParts::documentClosing(document.pageFormat, parts).toUtf8());
  archive.endEntry();
  archive.addEntry(relationshipsEntry,
                   UDFDocxPackageParts::documentRelationships(images.takeRelationships(), parts, true).toUtf8());
  archive.addEntry(QStringLiteral("word/settings.xml"), UDFDocxPackageParts::settings().toUtf8());

  if (!parts.header.isEmpty()) {
    addHeaderOrFooter(archive, parts.header, "hdr", writer.renderBlocks(document.header->blocks), images);
  }
  if (!parts.footer.isEmpty()) {
    const QString footer = writer.renderBlocks(document.footer->blocks) + UDFDocxPageNumber::paragraph(*document.footer);
    addHeaderOrFooter(archive, parts.footer, "ftr", footer, images);
  }
  for (const auto &[name, data] : images.mediaEntries()) {
    archive.addEntry(name, data);
  }
  return archive.finish();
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
