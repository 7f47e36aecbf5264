// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxCodec.h"

#include "core/container/UDFZipArchive.h"
#include "core/container/UDFZipStreamWriter.h"
#include "core/convert/docx/UDFDocxBodyWriter.h"
#include "core/convert/docx/UDFDocxDocumentReader.h"
#include "core/convert/docx/UDFDocxImageRegistry.h"
#include "core/convert/docx/UDFDocxListNumbering.h"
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

// "word/_rels/header1.xml.rels" of "word/header1.xml": the relationships of a part's pictures.
QString relationshipsEntryOf(const QString &part) {
  const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
  return part.left(slash + 1) + QLatin1String("_rels/") + part.mid(slash + 1) + QLatin1String(".rels");
}

// The document's header, read as the body is: the first section's for all pages, its empty lines
// too (the court's editor gives them their room on the page). A header with a field (a page
// number) is not carried, for its text is one page's; with a title page whose first page shows
// something else, the header starts on the second page, the first page's own named as lost.
std::optional<UDFHeader> headerOf(const UDFDocxDocumentReader::Package &package,
                                  const UDFDocxDocumentReader::SectionHeaders &headers, std::vector<UDFImportWarning> &warnings) {
  using Kind = UDFImportWarning::Kind;
  const QByteArray part = package.entries.value(headers.allPages);
  std::optional<UDFHeader> header;
  if (!headers.allPages.isEmpty() && UDFDocxDocumentReader::holdsField(part)) {
    UDFImportWarning::add(warnings, Kind::headerFooterDropped);
  } else if (!headers.allPages.isEmpty()) {
    UDFDocxDocumentReader::Package own{UDFDocxRelationships::parse(package.entries.value(relationshipsEntryOf(headers.allPages))),
                                       package.entries};
    auto read = UDFDocxDocumentReader::read(part, own);
    if (!read || read->blocks.empty()) {
      UDFImportWarning::add(warnings, Kind::headerFooterDropped);
    } else {
      header.emplace().blocks = std::move(read->blocks);
      for (const UDFImportWarning &warning : read->warnings) {
        UDFImportWarning::add(warnings, warning.kind);
      }
    }
  }
  const QString shown = UDFDocxDocumentReader::shownText(part);
  const QString first = headers.firstPage.isEmpty() ? QString()
                                                    : UDFDocxDocumentReader::shownText(package.entries.value(headers.firstPage));
  if (headers.titlePage && first != shown) {
    if (header) {
      header->startPage = QStringLiteral("2");
    }
    if (!first.isEmpty()) {
      UDFImportWarning::add(warnings, Kind::firstPageHeaderDropped);
    }
  }
  return header;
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
  const UDFDocxListNumbering lists(document);
  parts.numbering = !lists.isEmpty();
  UDFZipStreamWriter archive;
  archive.addEntry(QStringLiteral("[Content_Types].xml"), UDFDocxPackageParts::contentTypes(parts).toUtf8());
  archive.addEntry(QStringLiteral("_rels/.rels"), UDFDocxPackageParts::packageRelationships().toUtf8());

  // The main part goes into the archive block by block as it is rendered: held whole, as text
  // and as UTF-8, it cost several times its size on top of the document.
  UDFDocxImageRegistry images;
  UDFDocxBodyWriter writer(document.defaultStyle(), document.pageFormat, images, lists);
  archive.beginEntry(documentEntry);
  archive.write(UDFDocxPackageParts::documentOpening().toUtf8());
  writer.writeBlocks(document.blocks, [&archive](const QString &xml) { archive.write(xml.toUtf8()); });
  archive.write(UDFDocxPackageParts::documentClosing(document.pageFormat, parts).toUtf8());
  archive.endEntry();
  archive.addEntry(relationshipsEntry,
                   UDFDocxPackageParts::documentRelationships(images.takeRelationships(), parts, true).toUtf8());
  archive.addEntry(QStringLiteral("word/settings.xml"), UDFDocxPackageParts::settings().toUtf8());
  if (parts.numbering) {
    archive.addEntry(QStringLiteral("word/numbering.xml"), lists.part().toUtf8());
  }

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
  if (body->headers) {
    result.header = headerOf(package, *body->headers, body->warnings);
  }
  if (result.blocks.empty()) {
    result.blocks.push_back(emptyParagraph());
  }
  UDFContentRefresh::refreshRawContent(result, UDFContentRefresh::UDFStoredBytes::keep);
  return UDFImportedDocument{std::move(result), std::move(body->warnings)};
}

}
