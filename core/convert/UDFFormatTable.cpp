// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFFormatTable.h"

#include "core/backends/UDFBackEnds.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/docx/UDFDocxCodec.h"
#include "core/convert/rtf/UDFRtfReader.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFTextDecoding.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/format/UDFXMLText.h"
#include "core/model/UDFPaperSize.h"
#include "core/render/UDFHTMLRenderer.h"

namespace {

using Imported = UDFResult<UDFImportedDocument, UDFConversionError>;
using Exported = UDFResult<QByteArray, UDFConversionError>;

Imported importUDF(const QByteArray &bytes) {
  auto document = UDFDocumentService::openData(bytes);
  if (!document) {
    return UDFConversionError::readFailed(document.error());
  }
  return UDFImportedDocument{std::move(document).value(), {}};
}

// Text carries everything but the characters that content.xml cannot hold.
Imported importText(const QByteArray &bytes) {
  const QString text = UDFTextDecoding::utf8ElseWindows1254ElseLatin1(bytes);
  UDFImportedDocument imported{UDFDocumentConverter::documentFromPlainText(text), {}};
  if (UDFXMLText::holdsUncarriableCharacter(text)) {
    UDFImportWarning::add(imported.warnings, UDFImportWarning::Kind::controlCharactersReplaced);
  }
  return imported;
}

Imported importStyledText(const UDFStyledText &styled) {
  UDFImportedDocument imported{UDFDocumentConverter::documentFromAttributedString(styled), styled.warnings};
  if (styled.page && styled.page->width && styled.page->height &&
      !UDFPaperSize::fromSides(*styled.page->width, *styled.page->height)) {
    UDFImportWarning::add(imported.warnings, UDFImportWarning::Kind::paperSizeUnsupported);
  }
  return imported;
}

Imported importHTML(const QByteArray &bytes) { return UDFDocumentConverter::importHTML(bytes); }

Imported importRTF(const QByteArray &bytes) {
  auto styled = UDFRtfReader::read(bytes);
  if (!styled) {
    return UDFConversionError::readFailed(styled.error());
  }
  return importStyledText(styled.value());
}

Imported importDOCX(const QByteArray &bytes) {
  auto document = UDFDocxCodec::importDocx(bytes);
  if (!document) {
    return UDFConversionError::readFailed(document.error());
  }
  return std::move(document).value();
}

// The document's own container again: what it carries besides content.xml goes with it.
Exported exportUDF(const UDFDocument &document, const QString &) {
  auto archive = UDFDocumentService::containerData(document, UDFXMLSerializer::serialize(document));
  if (!archive) {
    return UDFConversionError::readFailed(archive.error());
  }
  return std::move(archive).value();
}

Exported exportPDF(const UDFDocument &document, const QString &title) {
  return UDFBackEnds::installed().pdfExport(document, title, UDFDocumentConverter::kPDFRenderTimeout);
}

Exported exportDOCX(const UDFDocument &document, const QString &) { return UDFDocumentConverter::exportDOCX(document); }

Exported exportRTF(const UDFDocument &document, const QString &) { return UDFDocumentConverter::exportRTF(document); }

Exported exportHTML(const UDFDocument &document, const QString &title) {
  return UDFHTMLRenderer::renderStandaloneHTML(document, title).toUtf8();
}

Exported exportMarkdown(const UDFDocument &document, const QString &) {
  return UDFDocumentConverter::exportMarkdown(document).toUtf8();
}

Exported exportText(const UDFDocument &document, const QString &) { return document.plainTextWithListLabels().toUtf8(); }

constexpr UDFFormatNeeds kNothing{};
constexpr UDFFormatNeeds kWebEngine{.gui = true, .webEngine = true, .mainThread = true};

// In the order of UDFExportFormat::Case.
constexpr UDFFormatRow kRows[] = {
    {.id = UDFExportFormat::udf,
     .rawValue = "udf",
     .extension = "udf",
     .displayName = "UYAP UDF (.udf)",
     .englishTitle = "UYAP UDF",
     .turkishTitle = "UYAP UDF",
     .exportWords = "udf",
     .batchWords = "",
     .importExtensions = "udf",
     .importFunction = importUDF,
     .exportFunction = exportUDF,
     .exportNeeds = kNothing},
    {.id = UDFExportFormat::pdf,
     .rawValue = "pdf",
     .extension = "pdf",
     .displayName = "PDF Belgesi (.pdf)",
     .englishTitle = "PDF Document",
     .turkishTitle = "PDF Belgesi",
     .exportWords = "pdf",
     .batchWords = "pdf",
     .importExtensions = "",
     .importFunction = nullptr,
     .exportFunction = exportPDF,
     .exportNeeds = kWebEngine},
    {.id = UDFExportFormat::docx,
     .rawValue = "docx",
     .extension = "docx",
     .displayName = "Microsoft Word (.docx)",
     .englishTitle = "Microsoft Word",
     .turkishTitle = "Microsoft Word",
     .exportWords = "docx",
     .batchWords = "docx",
     .importExtensions = "docx",
     .importFunction = importDOCX,
     .exportFunction = exportDOCX,
     .exportNeeds = kNothing},
    {.id = UDFExportFormat::rtf,
     .rawValue = "rtf",
     .extension = "rtf",
     .displayName = "Zengin Metin (.rtf)",
     .englishTitle = "Rich Text",
     .turkishTitle = "Zengin Metin",
     .exportWords = "rtf",
     .batchWords = "rtf",
     .importExtensions = "rtf",
     .importFunction = importRTF,
     .exportFunction = exportRTF,
     .exportNeeds = kNothing},
    {.id = UDFExportFormat::html,
     .rawValue = "html",
     .extension = "html",
     .displayName = "Web Sayfası (.html)",
     .englishTitle = "HTML Web Page",
     .turkishTitle = "HTML Web Sayfası",
     .exportWords = "html htm",
     .batchWords = "html",
     .importExtensions = "html htm",
     .importFunction = importHTML,
     .exportFunction = exportHTML,
     .exportNeeds = kNothing},
    {.id = UDFExportFormat::markdown,
     .rawValue = "markdown",
     .extension = "md",
     .displayName = "Markdown (.md)",
     .englishTitle = "Markdown",
     .turkishTitle = "Markdown",
     .exportWords = "md markdown",
     .batchWords = "md markdown",
     .importExtensions = "md markdown",
     .importFunction = importText,
     .exportFunction = exportMarkdown,
     .exportNeeds = kNothing},
    {.id = UDFExportFormat::txt,
     .rawValue = "txt",
     .extension = "txt",
     .displayName = "Düz Metin (.txt)",
     .englishTitle = "Plain Text",
     .turkishTitle = "Düz Metin",
     .exportWords = "txt",
     .batchWords = "txt",
     .importExtensions = "txt",
     .importFunction = importText,
     .exportFunction = exportText,
     .exportNeeds = kNothing},
};

// What the scan import reads, named for the scan panel by extension: the import itself tells a PDF
// by its bytes (a PDF header in its first kilobyte), never by its name, and reads any other file
// through Qt's image readers.
struct ScanSource {
  const char *name;
  const char *extensions;
};

constexpr ScanSource kScanSources[] = {
    {"TIFF", "tif tiff"}, {"PDF", "pdf"}, {"PNG", "png"}, {"JPEG", "jpg jpeg"}, {"HEIC", "heic"},
};

QStringList wordsOf(const char *words) { return QString::fromLatin1(words).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// "*.a *.b" of the space-separated extensions.
QString patternsOf(const char *extensions) {
  QStringList patterns;
  for (const QString &extension : wordsOf(extensions)) {
    patterns << QStringLiteral("*.") + extension;
  }
  return patterns.join(QLatin1Char(' '));
}

QString filterOf(const QStringList &names, const QStringList &patterns) {
  return names.join(QStringLiteral(" / ")) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

const UDFFormatRow *find(const QString &word, QStringList (UDFFormatRow::*list)() const) {
  if (word.isEmpty()) {
    return nullptr;
  }
  for (const UDFFormatRow &row : kRows) {
    if ((row.*list)().contains(word)) {
      return &row;
    }
  }
  return nullptr;
}

} // namespace

QStringList UDFFormatRow::exportWordList() const { return wordsOf(exportWords); }
QStringList UDFFormatRow::batchWordList() const { return wordsOf(batchWords); }
QStringList UDFFormatRow::importExtensionList() const { return wordsOf(importExtensions); }

namespace UDFFormatTable {

std::span<const UDFFormatRow> rows() { return kRows; }

const UDFFormatRow &row(UDFExportFormat format) { return kRows[static_cast<int>(UDFExportFormat::Case(format))]; }

const UDFFormatRow *forExportWord(const QString &word) { return find(word, &UDFFormatRow::exportWordList); }

const UDFFormatRow *forBatchWord(const QString &word) { return find(word, &UDFFormatRow::batchWordList); }

const UDFFormatRow *forImportExtension(const QString &extension) { return find(extension, &UDFFormatRow::importExtensionList); }

QString importFilter() {
  QStringList patterns;
  for (const UDFFormatRow &row : kRows) {
    if (row.importFunction) {
      patterns << patternsOf(row.importExtensions);
    }
  }
  return filterOf({QStringLiteral("UDF"), QStringLiteral("DOCX"), QStringLiteral("RTF"), QStringLiteral("HTML"),
                   QStringLiteral("Markdown"), QStringLiteral("Text")},
                  patterns);
}

QString scanFilter() {
  QStringList names;
  QStringList patterns;
  for (const ScanSource &source : kScanSources) {
    names << QString::fromLatin1(source.name);
    patterns << patternsOf(source.extensions);
  }
  return filterOf(names, patterns);
}

} // namespace UDFFormatTable
