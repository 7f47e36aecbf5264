// SPDX-License-Identifier: LicenseRef-Proprietary
#include "fuzz/seeds/SeedDocuments.h"

#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"

#include <QDir>
#include <QFileInfo>

namespace SeedDocuments {
namespace {

// A 1×1 PNG.
const QString kPixel = QStringLiteral(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");

// Underline follows `italic`, so one flag covers two attributes. The colour is not black, which
// gives writers a foreground value to carry.
UDFInlineNode run(const QString &text, bool bold = false, bool italic = false) {
  UDFTextRun r;
  r.text = text;
  r.family = QStringLiteral("Times New Roman");
  r.size = 12.0;
  r.bold = bold;
  r.italic = italic;
  r.underline = italic;
  r.foreground = UDFARGBColor{200, 10, 10, 255};
  return UDFInlineNode::text(std::move(r));
}

// The indents and spacing are non-zero on purpose of coverage: a writer or reader handling these
// documents meets real values in each of them, not defaults.
UDFBlock paragraph(std::vector<UDFInlineNode> inlines, UDFAlignment alignment = UDFAlignment::left) {
  UDFParagraph p;
  p.alignment = alignment;
  p.leftIndent = 12.5;
  p.firstLineIndent = 7.0;
  p.lineSpacing = 1.15;
  p.spaceBelow = 4.0;
  p.inlines = std::move(inlines);
  return UDFBlock::paragraph(std::move(p));
}

UDFBlock listParagraph(const QString &text, bool numbered) {
  UDFBlock block = paragraph({run(text)});
  // The pointer can be dereferenced without a check, because paragraph() has just made this block
  // as a paragraph.
  UDFParagraph &p = *block.asParagraph();
  // Exactly one of the two flags is set. Both kinds use list id 1 and level 1, so a numbered and a
  // bulleted item made here share a list id.
  p.numbered = numbered;
  p.bulleted = !numbered;
  p.listId = 1;
  p.listLevel = 1;
  return block;
}

// Makes a 2×2 table. A non-empty `innerCell` replaces the content of the bottom-right cell; the
// remaining cells, or all four when it is empty, hold the text "Hücre".
UDFTable table(std::vector<UDFBlock> innerCell) {
  UDFTable t;
  t.columnCount = 2;
  t.columnSpans = {120.0, 240.0};
  for (int r = 0; r < 2; ++r) {
    UDFTableRow row;
    for (int c = 0; c < 2; ++c) {
      UDFTableCell cell;
      cell.fillColor = UDFARGBColor{240, 240, 200, 255};
      // The blocks are copied, not moved, because the expression stands inside the loop and
      // `innerCell` is a const-like source for it.
      cell.blocks = (r == 1 && c == 1 && !innerCell.empty()) ? innerCell
                                                             : std::vector<UDFBlock>{paragraph({run(QStringLiteral("Hücre"))})};
      row.cells.push_back(std::move(cell));
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

// Fills header, footer and body so that one document mixes fields, tabs, spaces, an image, both
// list kinds, a page break and a table whose bottom-right cell holds another table.
UDFDocument builtDocument() {
  UDFField field;
  field.name = QStringLiteral("DosyaNo");
  field.value = QStringLiteral("2024/123 Esas");
  UDFInlineImage image;
  image.base64Data = kPixel;
  image.width = 24.0;
  image.height = 24.0;
  UDFInlineSpace space;
  space.text = QStringLiteral("  ");

  UDFDocument document;
  document.header = UDFHeader{{paragraph({run(QStringLiteral("T.C. İSTANBUL ADLİYESİ"), true)}, UDFAlignment::center)}};
  UDFFooter footer;
  footer.blocks = {paragraph({run(QStringLiteral("Sayfa"))}, UDFAlignment::right)};
  footer.pageNumberSpec = QStringLiteral("{0}/{1}");
  document.footer = footer;
  document.blocks = {
      paragraph({run(QStringLiteral("Sayın [Davacı Adı],"), true), UDFInlineNode::tab(), UDFInlineNode::field(field)}),
      paragraph({run(QStringLiteral("TC 10000000146, IBAN TR33 0006 1005 1978 6457 8413 26, "), false, true),
                 UDFInlineNode::space(space), run(QStringLiteral("0532 123 45 67 ali@ornek.com.tr"))},
                UDFAlignment::justify),
      paragraph({UDFInlineNode::image(image), run(QStringLiteral("şğüöçıİ"))}),
      listParagraph(QStringLiteral("Birinci madde"), true),
      listParagraph(QStringLiteral("İkinci madde"), false),
      UDFBlock::table(table({UDFBlock::table(table({}))})),
      UDFBlock::pageBreak(),
      paragraph({run(QStringLiteral("[Tarih] tarihinde [Mahkeme Adı]"))}, UDFAlignment::right),
  };
  // Serialized last, since the XML is taken from the document as it stands; content added after
  // this line would be absent from it.
  document.rawContentXML = UDFXMLSerializer::serialize(document);
  return document;
}

// Imports the matching files of one folder, without descending into subfolders. Sorting by name
// keeps the order stable between runs. A file that fails to import is skipped, and a folder that
// does not exist yields no entries.
void addImported(QList<Named> &documents, const QString &folder, const QStringList &patterns) {
  for (const QFileInfo &file : QDir(folder).entryInfoList(patterns, QDir::Files, QDir::Name)) {
    auto document = UDFDocumentConverter::importFile(file.filePath());
    if (document) {
      // The name keeps its extension, so a seed written from "a.docx" as XML is called
      // "a.docx.xml", and "a.docx" and "a.rtf" do not collide. Moving the result avoids copying
      // the document.
      documents.append({file.fileName(), std::move(document).value().document});
    }
  }
}

}

// The brackets cover awkward shapes as well as ordinary ones: nested "[[iç]]", a single letter,
// and a pair holding just a space. The breaks are CR LF, LF, U+2028, U+2029 and a lone CR.
QString richText() {
  return QStringLiteral("Sayın [Davacı Adı],\r\n\tT.C. kimlik no 10000000146; IBAN TR33 0006 1005 1978 6457 8413 26\n"
                        "Tel: +90 532 123 45 67, e-posta ali.veli@ornek.com.tr\u2028"
                        "[Tarih] tarihli dilekçe [Mahkeme Adı] [[iç]] [x] [ ]\u2029ŞĞÜÖÇİı\rson");
}

// The built document must stay first, because the seed generator signs the content of the first
// entry. It also keeps the list from ever being empty, whatever the folders hold.
QList<Named> all(const QString &sourceDir, const QString &samplesDir) {
  QList<Named> documents;
  documents.append({QStringLiteral("built"), builtDocument()});
  documents.append({QStringLiteral("text"), UDFDocumentConverter::documentFromPlainText(richText())});
  addImported(documents, sourceDir + QStringLiteral("/tests/fixtures/docx"), {QStringLiteral("*.docx")});
  addImported(documents, sourceDir + QStringLiteral("/tests/fixtures/convert"),
              {QStringLiteral("*.rtf"), QStringLiteral("*.html"), QStringLiteral("*.txt")});
  // An empty `samplesDir` must be skipped here, since the QDir of an empty path is the current
  // directory.
  if (!samplesDir.isEmpty()) {
    addImported(documents, samplesDir, {QStringLiteral("*.udf")});
  }
  return documents;
}

}
