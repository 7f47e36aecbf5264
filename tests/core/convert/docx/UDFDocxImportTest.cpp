// SPDX-License-Identifier: LicenseRef-Proprietary
// Reading DOCX packages: handcrafted parts that show one rule each, and packages that
// LibreOffice wrote (tests/fixtures/docx).
#include "core/container/UDFZipArchive.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/docx/UDFDocxCodec.h"
#include "core/convert/docx/UDFDocxDocumentReader.h"
#include "tests/core/convert/docx/DocxTestSupport.h"
#include "tests/support/LibreOfficeTabsForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace DocxTestSupport;

namespace {

// Hands back a reference into the paragraph, so the paragraph must outlive it; a caller that
// passes a temporary has to copy the run. A missing index or an inline that is not text marks the
// test as failed and yields a shared empty run, so the checks after it go on without reading out
// of bounds.
const UDFTextRun &runAt(const UDFParagraph &p, std::size_t index) {
  static const UDFTextRun none;
  const UDFTextRun *run = index < p.inlines.size() ? p.inlines[index].asText() : nullptr;
  EXPECT_NE(run, nullptr) << index;
  return run ? *run : none;
}

// Packs the body markup, imports it and expects exactly one paragraph. The count is an EXPECT, so
// with several paragraphs the first is still returned, and with none a default one stands in,
// which lets the caller's own checks report too.
UDFParagraph onlyParagraph(const QString &body) {
  const std::vector<UDFParagraph> found = paragraphs(imported(packageOf(body)).blocks);
  EXPECT_EQ(found.size(), 1u);
  return found.empty() ? UDFParagraph{} : found.front();
}

// Both arguments go into the markup unescaped: the properties must be whole elements for w:rPr,
// and the text must not hold a bare "<" or "&".
QString runXML(const QString &properties, const QString &text = QStringLiteral("x")) {
  return QStringLiteral("<w:p><w:r><w:rPr>") + properties + QStringLiteral("</w:rPr><w:t>") + text +
         QStringLiteral("</w:t></w:r></w:p>");
}

} // namespace

// Covers three stages of opening a package: a valid archive without the document part, one whose
// part name differs in letter case, and bytes that are no archive at all.
TEST(DocxImport_package, documentPartIsFoundInAnyLetterCase) {
  // The archive itself is valid and holds a part, so the failure below comes from the missing
  // word/document.xml and not from the container.
  auto archive = UDFZipArchive::createArchive({{QStringLiteral("word/styles.xml"), "<a/>"}});
  ASSERT_TRUE(archive.ok());
  auto missing = UDFDocxCodec::importDocx(*archive);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().describe(), QStringLiteral("DOCX arşivi içerisinde word/document.xml bulunamadı."));

  // The markup has no namespace declarations and the package has no other parts, so this also
  // shows that the body can be read from a lone document part, matched by prefix.
  auto upper = UDFZipArchive::createArchive(
      {{QStringLiteral("Word/Document.XML"),
        "<w:document><w:body><w:p><w:r><w:t>Büyük</w:t></w:r></w:p></w:body></w:document>"}});
  ASSERT_TRUE(upper.ok());
  EXPECT_EQ(imported(*upper).plainText(), QStringLiteral("Büyük"));

  // Plain text has no ZIP structure, so the fault carries the archive code rather than that of a
  // missing part. Callers can tell the two apart by the code.
  auto notZip = UDFDocxCodec::importDocx(QByteArray("bu bir arşiv değil"));
  ASSERT_FALSE(notZip.ok());
  EXPECT_EQ(notZip.error().code, UDFDocxError::Code::archive);
}

// Every case is packed into a well-formed archive, so what fails is the reading of the XML. The
// error text is compared by its start alone, since the rest may carry detail from the XML reader.
TEST(DocxImport_package, faultyXMLFails) {
  struct Case {
    const char *what;
    QByteArray xml;
    const char *messageStart;
  };
  // The two doctype cases expect the same message: an internal entity and an external one are both
  // refused at the declaration, before the reference in the text matters.
  const Case cases[] = {
      // The XML reader's finding in our Turkish, as for content.xml.
      {"unclosed", "<w:document><w:body><w:p></w:body></w:document>",
       "DOCX XML ayrıştırma hatası: Açılış ve kapanış etiketleri eşleşmiyor."},
      {"doctype",
       "<!DOCTYPE w:document [<!ENTITY a \"aaaaaaaaaa\">]><w:document><w:body><w:p><w:r><w:t>&a;</w:t></w:r></w:p>"
       "</w:body></w:document>",
       "DOCX XML ayrıştırma hatası: belge türü bildirimi"},
      {"external entity",
       "<!DOCTYPE w:document [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><w:document><w:body><w:p><w:r><w:t>&e;</w:t>"
       "</w:r></w:p></w:body></w:document>",
       "DOCX XML ayrıştırma hatası: belge türü bildirimi"},
  };
  // The case name goes into the failure output, since all the cases share the same assertions.
  for (const Case &c : cases) {
    auto archive = UDFZipArchive::createArchive({{QStringLiteral("word/document.xml"), c.xml}});
    ASSERT_TRUE(archive.ok());
    auto document = UDFDocxCodec::importDocx(*archive);
    ASSERT_FALSE(document.ok()) << c.what;
    EXPECT_TRUE(document.error().describe().startsWith(QString::fromUtf8(c.messageStart)))
        << c.what << ": " << document.error().describe().toStdString();
  }
}

// A package that claims more than the archive reader allows for one entry is refused as an
// archive fault before anything is inflated or parsed.
TEST(DocxImport_package, entrySizesAreBoundedByTheArchiveReader) {
  // The unaltered package has to import first. Without that, the failure further down could come
  // from a broken fixture instead of the forged size.
  auto archive = UDFZipArchive::createArchive(
      {{QStringLiteral("word/document.xml"), "<w:document><w:body><w:p/></w:body></w:document>"}});
  ASSERT_TRUE(archive.ok());
  ASSERT_TRUE(UDFDocxCodec::importDocx(*archive).ok());
  // The uncompressed size of the central record (offset 24) and of the local header (offset 22).
  const auto claim = [](QByteArray bytes, quint32 size) {
    // The two record kinds keep the size at different offsets from their signatures. Both are
    // patched so that they agree; otherwise a reader could refuse the package for the mismatch and
    // the size limit would go untested. The search takes the first record of each kind, which
    // suffices for an archive with one entry.
    for (const auto &[signature, offset] : {std::pair{QByteArray("PK\x01\x02"), 24}, std::pair{QByteArray("PK\x03\x04"), 22}}) {
      const qsizetype at = bytes.indexOf(signature);
      // ZIP numbers are little-endian, so the lowest byte goes first: 0xF0000000 is written as 00
      // 00 00 F0.
      for (int k = 0; k < 4; ++k) {
        bytes[at + offset + k] = static_cast<char>((size >> (8 * k)) & 0xFF);
      }
    }
    return bytes;
  };
  // The claim is almost 4 GiB while the stored data stays a few dozen bytes, so the refusal has to
  // rest on the declared size. The message names the entry concerned.
  auto huge = UDFDocxCodec::importDocx(claim(*archive, 0xF0000000));
  ASSERT_FALSE(huge.ok());
  EXPECT_EQ(huge.error().code, UDFDocxError::Code::archive);
  EXPECT_TRUE(huge.error().describe().startsWith(QStringLiteral("Arşiv güvenlik boyut sınırını aşıyor: word/document.xml")))
      << huge.error().describe().toStdString();
}

// A body without any w:p still gives the model a paragraph to put text in. The paragraph itself
// names no font; its one empty run does. Compare a body with a bare w:p, which comes back without
// inlines.
TEST(DocxImport_document, emptyBodyGivesOneEmptyParagraph) {
  const UDFDocument document = imported(packageOf(QString()));
  ASSERT_EQ(document.blocks.size(), 1u);
  const UDFParagraph &p = *document.blocks.front().asParagraph();
  EXPECT_FALSE(p.family.has_value());
  // Line spacing of 1.15 and 4 points below are what a paragraph gets when nothing in the package
  // sets them; later tests rely on the same 1.15.
  EXPECT_EQ(p.lineSpacing, 1.15);
  EXPECT_EQ(p.spaceBelow, 4.0);
  EXPECT_EQ(runAt(p, 0).family, QStringLiteral("Times New Roman"));
  EXPECT_EQ(runAt(p, 0).size, 12.0);
  EXPECT_TRUE(runAt(p, 0).text.isEmpty());
  EXPECT_EQ(document.formatID, QStringLiteral("1.8"));
  EXPECT_TRUE(document.rawContentXML.has_value());
}

// Page measures are in twips, 20 to a point. The first document has no section properties and must
// equal a default page format; the second mixes usable values with ones that cannot be taken over.
TEST(DocxImport_document, pageOrientationAndMargins) {
  const UDFDocument defaults = imported(packageOf(QStringLiteral("<w:p/>")));
  EXPECT_EQ(defaults.pageFormat, UDFPageFormat{});
  // The left margin of 1417 twips becomes 70.85 points and the right one of 1000 becomes 50. A top
  // margin of "x" is no number and leaves 56.69. The header distance of 100 twips would be 5
  // points, but 20 is expected. "Landscape" counts despite its capital, and 5000 by 9000 matches
  // no paper, which leaves "1".
  const UDFDocument document = imported(
      packageOf(QStringLiteral(R"(<w:p/><w:sectPr><w:pgSz w:w="5000" w:h="9000" w:orient="Landscape"/>)"
                               R"(<w:pgMar w:left="1417" w:right="1000" w:top="x" w:header="100"/></w:sectPr>)")));
  EXPECT_EQ(document.pageFormat.leftMargin, 70.85);
  EXPECT_EQ(document.pageFormat.rightMargin, 50.0);
  EXPECT_EQ(document.pageFormat.topMargin, 56.69);
  EXPECT_EQ(document.pageFormat.headerFOffset, 20.0);
  EXPECT_EQ(document.pageFormat.paperOrientation, UDFPaperOrientation::landscape);
  EXPECT_EQ(document.pageFormat.mediaSizeName, QStringLiteral("1"));
}

// A document of several sections has the first one's page, as its first pages show it; a later
// landscape section turns nothing of it (the warning names the loss).
TEST(DocxImport_document, theFirstSectionsPage) {
  // A section that ends inside the document keeps its properties in the w:pPr of its last
  // paragraph; the final section's stand directly in the body. The reader therefore meets the
  // first section's before the body's own and must not let the later ones overwrite them: 1134
  // twips give 56.7 points, where the second section's 567 would give 28.35.
  const UDFDocument document = imported(packageOf(
      QStringLiteral(R"(<w:p><w:pPr><w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:left="1134"/></w:sectPr></w:pPr></w:p>)"
                     R"(<w:p/><w:sectPr><w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/><w:pgMar w:left="567"/>)"
                     R"(</w:sectPr>)")));
  EXPECT_EQ(document.pageFormat.paperOrientation, UDFPaperOrientation::portrait);
  EXPECT_EQ(document.pageFormat.leftMargin, 56.7);
}

// The header is the first section's for all pages, read as the body is, its empty lines too: they
// take their room above the body. A title page whose first page shows nothing of its own starts
// the header on the second page; a header with a page number is not carried (its text is the
// first page's), nor is a document's that names none.
TEST(DocxImport_document, theFirstSectionsHeader) {
  // Wraps paragraphs in a complete header part. It declares the w and r prefixes itself, because a
  // header is an XML document of its own and inherits nothing from the body.
  const auto hdr = [](const char *paragraphs) {
    return QStringLiteral(R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                          R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)")
               .toUtf8() +
           QByteArray(paragraphs) + "</w:hdr>";
  };
  // The section properties name a header by relationship id, the relationship gives the file name,
  // and the name is taken from the word folder, where the parts below are stored. All three have
  // to agree for a header to be found.
  const QByteArray rels = relationshipsOf({{"rText", "header1.xml"}, {"rEmpty", "header2.xml"}, {"rPage", "header3.xml"}});
  const QList<std::pair<QString, QByteArray>> parts{
      {QStringLiteral("word/header1.xml"),
       hdr(R"(<w:p><w:pPr><w:jc w:val="right"/></w:pPr><w:r><w:t>Esas No: 2026/7</w:t></w:r></w:p>)")},
      {QStringLiteral("word/header2.xml"), hdr("<w:p/><w:p><w:r><w:t> </w:t></w:r></w:p>")},
      {QStringLiteral("word/header3.xml"),
       hdr(R"(<w:p><w:fldSimple w:instr=" PAGE "><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>)")},
  };
  // The cases differ in the section properties alone; all three header parts are in every package,
  // so a header that is absent from the result was left out by choice and not for want of its
  // part. No lines means that no header is expected, while a list of blank lines means a header
  // that must be kept.
  const struct {
    const char *what;
    const char *sectPr;
    std::optional<QStringList> lines;
    std::optional<QString> startPage;
  } cases[] = {
      {"a header with text", R"(<w:headerReference w:type="default" r:id="rText"/>)", QStringList{"Esas No: 2026/7"}, {}},
      {"an empty header", R"(<w:headerReference w:type="default" r:id="rEmpty"/>)", QStringList{"", " "}, {}},
      {"from the second page", R"(<w:headerReference w:type="default" r:id="rText"/><w:titlePg/>)",
       QStringList{"Esas No: 2026/7"}, QStringLiteral("2")},
      {"a title page showing the same",
       R"(<w:headerReference w:type="default" r:id="rEmpty"/><w:titlePg/>)",
       QStringList{"", " "},
       {}},
      {"a page number", R"(<w:headerReference w:type="default" r:id="rPage"/>)", std::nullopt, {}},
      {"none named", R"(<w:pgSz w:w="11906" w:h="16838"/>)", std::nullopt, {}},
  };
  // The title page case with text gives start page "2", because the first page would show no
  // header and the later ones do. With the blank header both look the same, so no start page is
  // set.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const UDFDocument document = imported(packageOf(QStringLiteral("<w:p><w:r><w:t>gövde</w:t></w:r></w:p><w:sectPr>") +
                                                        QString::fromLatin1(c.sectPr) + QStringLiteral("</w:sectPr>"),
                                                    rels, parts));
    // This must be an ASSERT: the header is dereferenced below whenever lines are expected, and
    // going on without one would be undefined behaviour.
    ASSERT_EQ(document.header.has_value(), c.lines.has_value());
    if (c.lines) {
      QStringList lines;
      for (const UDFParagraph &p : paragraphs(document.header->blocks)) {
        lines << p.plainText();
      }
      EXPECT_EQ(lines, *c.lines);
      EXPECT_EQ(document.header->startPage, c.startPage);
    }
  }
  // The same rule on a package written by LibreOffice, where the header part, its relationship and
  // its reference were not made by hand.
  const UDFDocument letter = imported(fixture(QStringLiteral("libreoffice-dropped.docx")));
  ASSERT_TRUE(letter.header);
  EXPECT_EQ(letter.header->blocks.front().plainText(), QStringLiteral("Üst bilgi: Dosya 2026/123"));
}

// The page size names a paper of the model when it matches one, in either orientation.
TEST(DocxImport_document, paperSizeFromThePageSize) {
  // The media value is the model's own code for a paper, kept as a string.
  struct Case {
    const char *pgSz;
    const char *media;
  };
  // The second size is one twip short on both sides and still matches, so the comparison has some
  // tolerance for rounding. The landscape size gives the longer side as its width and is matched
  // with the sides swapped. The square of 10000 matches nothing and falls back to "1", the same
  // value as the first paper.
  const Case cases[] = {
      {R"(<w:pgSz w:w="11906" w:h="16838"/>)", "1"},
      {R"(<w:pgSz w:w="11905" w:h="16837"/>)", "1"},
      {R"(<w:pgSz w:w="8391" w:h="11906"/>)", "2"},
      {R"(<w:pgSz w:w="12240" w:h="15840"/>)", "3"},
      {R"(<w:pgSz w:w="20160" w:h="12240" w:orient="landscape"/>)", "4"},
      {R"(<w:pgSz w:w="16838" w:h="23811"/>)", "5"},
      {R"(<w:pgSz w:w="10000" w:h="10000"/>)", "1"},
  };
  for (const Case &c : cases) {
    const UDFDocument document = imported(
        packageOf(QStringLiteral("<w:p/><w:sectPr>") + QString::fromLatin1(c.pgSz) + QStringLiteral("</w:sectPr>")));
    EXPECT_EQ(document.pageFormat.mediaSizeName, QString::fromLatin1(c.media)) << c.pgSz;
  }
}

// A first line that starts out from the others, and not past the margin, is a hanging indent: the
// paragraph starts where that line does (a court label column's, 188 points wide, from the margin).
TEST(DocxImport_paragraph, properties) {
  struct Case {
    const char *pPr;
    UDFAlignment alignment;
    double lineSpacing;
    double firstLine;
    // Most rows have neither a left nor a hanging indent, so these two default to zero and may be
    // left out of a row.
    double left = 0.0;
    double hanging = 0.0;
  };
  // Line spacing is w:line over 240, held between 1 and 3: 360 gives 1.5, 960 would give 4 and is
  // cut to 3, 120 would give 0.5 and is raised to 1, and 0 counts as unset. With left 567 and
  // hanging 200 the first line starts at 28.35 - 10 = 18.35 points, which becomes the left indent
  // with 10 hanging. With left 200 and hanging 400 it would start at -10, so the left stays 10 and
  // the first line is -20.
  const Case cases[] = {
      {R"(<w:jc w:val="center"/><w:spacing w:line="360"/>)", UDFAlignment::center, 1.5, 0.0},
      {R"(<w:jc w:val="RIGHT"/><w:spacing w:line="960"/>)", UDFAlignment::right, 3.0, 0.0},
      {R"(<w:jc w:val="distribute"/><w:spacing w:line="120"/>)", UDFAlignment::justify, 1.0, 0.0},
      // What LibreOffice writes for right-aligned text.
      {R"(<w:jc w:val="end"/>)", UDFAlignment::right, 1.15, 0.0},
      {R"(<w:jc w:val="start"/><w:spacing w:line="0"/><w:ind w:firstLine="40"/>)", UDFAlignment::left, 1.15, 2.0},
      {R"(<w:jc/><w:ind w:hanging="200"/>)", UDFAlignment::left, 1.15, -10.0},
      {R"(<w:ind w:left="3760" w:hanging="3760"/>)", UDFAlignment::left, 1.15, 0.0, 0.0, 188.0},
      {R"(<w:ind w:left="567" w:hanging="200"/>)", UDFAlignment::left, 1.15, 0.0, 18.35, 10.0},
      {R"(<w:ind w:left="200" w:hanging="400"/>)", UDFAlignment::left, 1.15, -20.0, 10.0, 0.0},
      {R"(<w:ind w:left="567" w:firstLine="200"/>)", UDFAlignment::left, 1.15, 10.0, 28.35, 0.0},
  };
  for (const Case &c : cases) {
    const UDFParagraph p = onlyParagraph(QStringLiteral("<w:p><w:pPr>") + QString::fromLatin1(c.pPr) +
                                         QStringLiteral("</w:pPr></w:p>"));
    EXPECT_EQ(p.alignment, c.alignment) << c.pPr;
    EXPECT_EQ(p.lineSpacing, c.lineSpacing) << c.pPr;
    EXPECT_EQ(p.firstLineIndent, c.firstLine) << c.pPr;
    // The left indent can be the result of a subtraction, such as 28.35 - 10, and may differ from
    // the literal in its last bits. The other values are compared exactly.
    EXPECT_DOUBLE_EQ(p.leftIndent, c.left) << c.pPr;
    EXPECT_EQ(p.hanging, c.hanging) << c.pPr;
  }
  // The level in w:ilvl counts from zero, so 2 is the third level. The left indent of 720 twips is
  // 36 points, less than the list's own 54, and comes out as 0 rather than negative. An explicit 0
  // after the paragraph counts as a setting and replaces the usual 4 points.
  const UDFParagraph p = onlyParagraph(QStringLiteral(
      R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="2"/><w:numId w:val="3"/></w:numPr><w:spacing w:before="40" w:after="0"/>)"
      R"(<w:ind w:left="720" w:right="360"/></w:pPr></w:p>)"));
  // Without a numbering part the list's format is unknown: a bulleted list at its level.
  EXPECT_TRUE(p.bulleted);
  EXPECT_EQ(p.bulletType, UDFBulletType::ellipse);
  EXPECT_FALSE(p.numbered);
  EXPECT_EQ(p.listLevel, 2);
  EXPECT_EQ(p.listId, 3);
  EXPECT_EQ(p.spaceAbove, 2.0);
  EXPECT_EQ(p.spaceBelow, 0.0);
  // The indent from the margin holds the list's own (54 points on the third level), which the
  // model adds itself: none is left of the paragraph's.
  EXPECT_EQ(p.leftIndent, 0.0);
  EXPECT_EQ(p.rightIndent, 18.0);
  EXPECT_EQ(p.family, QStringLiteral("Times New Roman"));
  EXPECT_EQ(p.size, 12.0);
}

// The paragraph mark's formatting (`w:pPr/w:rPr`, over its paragraph style's) closes the paragraph
// as a run without text, by which an empty line is sized; an empty paragraph without it closes in
// its style's font. A tracked change's former formatting of the mark is not the mark's.
TEST(DocxImport_paragraph, theMarksFormattingClosesTheParagraph) {
  // Font sizes are in half points, so the style's 36 is 18 points. The style sets face, weight and
  // size together, which lets the cases show which of them the mark replaces and which it leaves.
  const QByteArray styles =
      R"(<?xml version="1.0"?><w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:style w:type="paragraph" w:styleId="Heading1"><w:rPr><w:rFonts w:ascii="Liberation Sans"/><w:b/><w:sz w:val="36"/></w:rPr></w:style>
</w:styles>)";
  // The inlines are flattened to strings so that a whole paragraph can be compared at once,
  // including how many runs it has and which settings are absent rather than equal to a default.
  struct Case {
    const char *what;
    const char *paragraph;
    // Each inline as "text | face size flags", "-" for a face the run leaves to its paragraph.
    std::vector<std::string> inlines;
  };
  // Sizes halve on reading: 22 gives 11 and 28 gives 14. The mark over Heading1 keeps the face,
  // turns bold off, adds italic and replaces 18 by 12. "Metin" keeps its own unset font while the
  // mark follows as a second run of 16 points. "Başlık" gets no second run, since its mark has no
  // formatting of its own. A bare w:p yields no inline at all.
  const Case cases[] = {
      {"an empty line of 11 points in Arial",
       R"(<w:p><w:pPr><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial"/><w:sz w:val="22"/></w:rPr></w:pPr></w:p>)",
       {" | Arial 11"}},
      {"an empty first line of 14 points",
       R"(<w:p><w:pPr><w:rPr><w:sz w:val="28"/><w:szCs w:val="28"/></w:rPr></w:pPr></w:p>)",
       {" | - 14"}},
      {"an empty line in its style's font",
       R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr></w:p>)",
       {" | Liberation Sans 18 bold"}},
      {"the mark's own over its style's",
       R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/><w:rPr><w:b w:val="0"/><w:i/><w:sz w:val="24"/></w:rPr></w:pPr></w:p>)",
       {" | Liberation Sans 12 italic"}},
      {"a line of text closed larger",
       R"(<w:p><w:pPr><w:rPr><w:sz w:val="32"/></w:rPr></w:pPr><w:r><w:t>Metin</w:t></w:r></w:p>)",
       {"Metin | - -", " | - 16"}},
      {"a line of text without a mark of its own",
       R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>Başlık</w:t></w:r></w:p>)",
       {"Başlık | Liberation Sans 18 bold"}},
      {"a tracked change's former mark",
       R"(<w:p><w:pPr><w:rPr><w:sz w:val="22"/><w:rPrChange w:id="1" w:author="a"><w:rPr><w:b/><w:sz w:val="40"/></w:rPr>)"
       R"(</w:rPrChange></w:rPr></w:pPr></w:p>)",
       {" | - 11"}},
      {"an empty line of no font", R"(<w:p/>)", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<UDFParagraph> found = paragraphs(
        imported(packageOf(QString::fromUtf8(c.paragraph), {}, {{QStringLiteral("word/styles.xml"), styles}})).blocks);
    ASSERT_EQ(found.size(), 1u);
    std::vector<std::string> inlines;
    // Both the mark's closing run and ordinary text are text inlines; another kind here would make
    // the dereference below invalid, hence the ASSERT.
    for (const UDFInlineNode &node : found.front().inlines) {
      const UDFTextRun *run = node.asText();
      ASSERT_NE(run, nullptr);
      // A face or size that is not set is written as "-", which keeps "left to the paragraph"
      // apart from a run that states the paragraph's value. The flags are added only when set.
      std::string text = (run->text + QStringLiteral(" | ") + run->family.value_or(QStringLiteral("-")) + u' ' +
                          (run->size ? QString::number(*run->size) : QStringLiteral("-")))
                             .toStdString();
      text += std::string(run->bold ? " bold" : "") + (run->italic ? " italic" : "");
      inlines.push_back(text);
    }
    EXPECT_EQ(inlines, c.inlines);
  }
}

// Our own package states a paragraph's hanging indent beside `w:ind` where the two indents alone
// would read back as others: a first line set in as well as the other lines. One that does not fit
// in the left indent is not ours, and the two are read as a word processor's.
TEST(DocxImport_paragraph, ourOwnHangingIndentBesideTheTwo) {
  // The attributes are given as one string and the three results are in points.
  struct Case {
    const char *ind;
    double left;
    double firstLine;
    double hanging;
  };
  // In the first row the lines start at 198 points and the first at 198 - 168 = 30. The extra
  // attribute says 188 hang, so the paragraph starts at 198 - 188 = 10 and its first line is 20
  // further in. Without the attribute, the same two indents read as left 30 and hanging 168. In
  // the last row 20 points do not fit into a left indent of 10, so the attribute is ignored and 10
  // and 5 give 5 and 5.
  const Case cases[] = {
      {R"(w:left="3960" w:hanging="3360" velk:hanging="3760")", 10.0, 20.0, 188.0},
      {R"(w:left="3960" w:hanging="3360")", 30.0, 0.0, 168.0},
      {R"(w:left="720" w:firstLine="360" velk:hanging="360")", 18.0, 36.0, 18.0},
      {R"(w:left="200" w:hanging="100" velk:hanging="400")", 5.0, 0.0, 5.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.ind);
    // The velk prefix is declared on the element itself, also in the row that does not use it.
    // Without the declaration the attribute would have an unbound prefix.
    const UDFParagraph p = onlyParagraph(QStringLiteral(R"(<w:p><w:pPr><w:ind xmlns:velk="urn:velkudf:wordprocessing" %1/>)"
                                                        R"(</w:pPr><w:r><w:t>x</w:t></w:r></w:p>)")
                                             .arg(QLatin1String(c.ind)));
    EXPECT_DOUBLE_EQ(p.leftIndent, c.left);
    EXPECT_DOUBLE_EQ(p.firstLineIndent, c.firstLine);
    EXPECT_DOUBLE_EQ(p.hanging, c.hanging);
  }
}

// A carriage return element is a line break; a raised or lowered position is super- or
// subscript; tab stops come back counted from the paragraph's left indent.
TEST(DocxImport_run, carriageReturnsPositionsAndTabStops) {
  // The tabs stand before w:ind in the paragraph properties, so the indent is not yet known when
  // the stops are met; they can be made relative only once both have been read.
  const UDFParagraph p = onlyParagraph(
      QStringLiteral(R"(<w:p><w:pPr><w:tabs><w:tab w:val="end" w:leader="dot" w:pos="4400"/><w:tab w:val="clear" w:pos="100"/>)"
                     R"(<w:tab w:val="center" w:pos="2400"/></w:tabs><w:ind w:left="400"/></w:pPr>)"
                     R"(<w:r><w:t>bir</w:t><w:cr/><w:t>iki</w:t></w:r>)"
                     R"(<w:r><w:rPr><w:position w:val="6"/></w:rPr><w:t>üst</w:t></w:r>)"
                     R"(<w:r><w:rPr><w:position w:val="-6"/></w:rPr><w:t>alt</w:t></w:r></w:p>)"));
  // Three inlines mean that the carriage return stayed inside the first run as a newline and did
  // not split it.
  ASSERT_EQ(p.inlines.size(), 3u);
  EXPECT_EQ(p.inlines[0].asText()->text, QStringLiteral("bir\niki"));
  EXPECT_TRUE(p.inlines[1].asText()->isSuperscript);
  EXPECT_FALSE(p.inlines[1].asText()->isSubscript);
  EXPECT_TRUE(p.inlines[2].asText()->isSubscript);
  // The left indent is 20 points: the stop at 4400 twips is 220 - 20 = 200, the one at 2400 is 120
  // - 20 = 100. The cleared stop is dropped, and the order of the markup is kept although 200
  // comes before 100. The second number is the alignment and the third the leader.
  EXPECT_EQ(p.tabSet, (std::vector<UDFTabStop>{UDFTabStop{200.0, 1, 1}, UDFTabStop{100.0, 2, 0}}));
}

// A stop counted from an indent is a whole number of twips, read as the nearest point value
// of it (what a save writes: "71.7", not the subtraction's 71.69999999999999).
TEST(DocxImport_paragraph, tabStopsFromAnIndentAreWholeTwips) {
  // The difference is 2001 - 567 = 1434 twips, which is 71.7 points. Converting both to points
  // first and subtracting then is what leaves the stray digits.
  const UDFParagraph p = onlyParagraph(
      QStringLiteral(R"(<w:p><w:pPr><w:tabs><w:tab w:val="left" w:pos="2001"/></w:tabs><w:ind w:left="567"/></w:pPr>)"
                     R"(<w:r><w:t>a</w:t></w:r></w:p>)"));
  ASSERT_EQ(p.tabSet.size(), 1u);
  // The encoded form is compared, because the extra digits would show up there and a comparison
  // with a tolerance would hide them.
  EXPECT_EQ(p.tabSet[0].uyapEncoded().toStdString(), "71.7:0:0");
}

// Lists take their format and level from numbering.xml; a paragraph style's character
// formatting is where its runs start, and a run's own setting overrides it.
TEST(DocxImport_paragraph, numberingAndParagraphStyles) {
  // The raw string needs its own delimiter: the level text "%2)" is followed by a quote, and that
  // pair would end a plain raw string. A paragraph names a w:num, which points to a w:abstractNum
  // that holds the levels, so list 1 leads to definition 7 and list 2 to definition 8.
  const QByteArray numbering =
      R"xml(<?xml version="1.0"?><w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:abstractNum w:abstractNumId="7"><w:lvl w:ilvl="0"><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl>
<w:lvl w:ilvl="1"><w:numFmt w:val="lowerLetter"/><w:lvlText w:val="%2)"/></w:lvl></w:abstractNum>
<w:abstractNum w:abstractNumId="8"><w:lvl w:ilvl="0"><w:numFmt w:val="bullet"/><w:lvlText w:val="•"/></w:lvl></w:abstractNum>
<w:num w:numId="1"><w:abstractNumId w:val="7"/></w:num><w:num w:numId="2"><w:abstractNumId w:val="8"/></w:num>
</w:numbering>)xml";
  // Heading1 builds on Heading: the face is inherited, bold is added, and its own size of 36 half
  // points wins over the inherited 28. The character style sits among the paragraph styles but no
  // run in the body refers to it.
  const QByteArray styles =
      R"(<?xml version="1.0"?><w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:style w:type="paragraph" w:styleId="Heading"><w:rPr><w:rFonts w:ascii="Liberation Sans"/><w:sz w:val="28"/></w:rPr></w:style>
<w:style w:type="paragraph" w:styleId="Heading1"><w:basedOn w:val="Heading"/><w:rPr><w:b/><w:sz w:val="36"/></w:rPr></w:style>
<w:style w:type="character" w:styleId="Strong"><w:rPr><w:i/></w:rPr></w:style>
</w:styles>)";
  // The id is the first parameter but the level comes first in the markup, so the two are swapped
  // when they are filled in.
  const auto list = [](const char *id, const char *level) {
    return QStringLiteral(
               R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="%1"/><w:numId w:val="%2"/></w:numPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p>)")
        .arg(QLatin1String(level), QLatin1String(id));
  };
  // Paragraphs 0 and 1 are two levels of the same list, 2 is in the bulleted one, 3 names list 0,
  // and 4 has a styled run followed by one that switches bold off.
  const UDFDocument document = imported(
      packageOf(list("1", "0") + list("1", "1") + list("2", "0") + list("0", "0") +
                    QStringLiteral(R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>Başlık</w:t></w:r>)"
                                   R"(<w:r><w:rPr><w:b w:val="0"/></w:rPr><w:t>ince</w:t></w:r></w:p>)"),
                {}, {{QStringLiteral("word/numbering.xml"), numbering}, {QStringLiteral("word/styles.xml"), styles}}));
  const std::vector<UDFParagraph> ps = paragraphs(document.blocks);
  ASSERT_EQ(ps.size(), 5u);
  EXPECT_TRUE(ps[0].numbered);
  // The number type comes from the format and the level text together: decimal with "%1." is a
  // number with a dot, and lowerLetter with "%2)" on the next level is a small letter with a
  // parenthesis.
  EXPECT_EQ(ps[0].numberType, UDFNumberType::numberDot);
  EXPECT_EQ(ps[0].listLevel, 0);
  EXPECT_EQ(ps[0].listId, 1);
  EXPECT_TRUE(ps[1].numbered);
  EXPECT_EQ(ps[1].numberType, UDFNumberType::charSmallParenthesis);
  EXPECT_EQ(ps[1].listLevel, 1);
  EXPECT_TRUE(ps[2].bulleted);
  EXPECT_FALSE(ps[2].numbered);
  EXPECT_FALSE(ps[3].numbered || ps[3].bulleted) << "numId 0 ends the list";
  // The size of 18 points shows that the nearer style wins, and the face shows that what it leaves
  // open is taken from the style it is based on.
  const UDFTextRun &heading = *ps[4].inlines.at(0).asText();
  EXPECT_TRUE(heading.bold);
  EXPECT_EQ(heading.size, 18.0);
  EXPECT_EQ(heading.family, QStringLiteral("Liberation Sans"));
  EXPECT_FALSE(ps[4].inlines.at(1).asText()->bold);
}

TEST(DocxImport_run, characterProperties) {
  // An absent colour is a result of its own: the run leaves its colour open, which differs from
  // stating black.
  struct Case {
    const char *rPr;
    bool bold;
    bool underline;
    std::optional<UDFARGBColor> colour;
  };
  // The channels are listed as red, green and blue with the opacity last, whatever order the
  // type's name suggests.
  const UDFARGBColor red{255, 0, 0, 255};
  // An on/off property without a value is on; "0", "false" and "off" turn it off. An underline
  // without a value also counts as one. A colour needs exactly six hexadecimal digits: three,
  // eight or a "G" among them leave it unset, as "auto" does.
  const Case cases[] = {
      {"<w:b/>", true, false, {}},
      {R"(<w:b w:val="true"/><w:u/>)", true, true, {}},
      {R"(<w:b w:val="1"/><w:u w:val="double"/>)", true, true, {}},
      {R"(<w:b w:val="0"/><w:u w:val="none"/>)", false, false, {}},
      {R"(<w:b w:val="false"/><w:color w:val="auto"/>)", false, false, {}},
      {R"(<w:b w:val="off"/><w:color w:val="F00"/>)", false, false, {}},
      {R"(<w:color w:val="FF00FF00"/>)", false, false, {}},
      {R"(<w:color w:val="FF0000"/>)", false, false, red},
      {R"(<w:color w:val="GG0000"/>)", false, false, {}},
  };
  for (const Case &c : cases) {
    const UDFParagraph p = onlyParagraph(runXML(QString::fromLatin1(c.rPr)));
    const UDFTextRun &run = runAt(p, 0);
    EXPECT_EQ(run.bold, c.bold) << c.rPr;
    EXPECT_EQ(run.underline, c.underline) << c.rPr;
    EXPECT_EQ(run.foreground, c.colour) << c.rPr;
  }
  // The run is copied here, since the paragraph it comes from is a temporary that is gone at the
  // end of the statement.
  const UDFTextRun run = runAt(
      onlyParagraph(runXML(QStringLiteral(R"(<w:rFonts w:hAnsi="Arial" w:cs="Tahoma"/><w:i/><w:strike/><w:sz w:val="21"/>)"
                                          R"(<w:vertAlign w:val="subscript"/>)"))),
      0);
  // No w:ascii face is given, so the w:hAnsi one is used and not the one for complex scripts. The
  // odd size shows that half points survive: 21 gives 10.5.
  EXPECT_EQ(run.family, QStringLiteral("Arial"));
  EXPECT_EQ(run.size, 10.5);
  EXPECT_TRUE(run.italic && run.strikethrough && run.isSubscript && !run.isSuperscript);
  // Empty run properties must leave size and face unset. Filling in defaults here would stop the
  // run from following its paragraph.
  const UDFTextRun plain = runAt(onlyParagraph(runXML(QString())), 0);
  EXPECT_FALSE(plain.size.has_value());
  EXPECT_FALSE(plain.family.has_value());
}

TEST(DocxImport_run, breaksTabsAndTextOutsideT) {
  // Both kinds of w:br become newlines within the run, while w:tab is an inline of its own and
  // cuts the text in two. The field instruction and the deleted text are dropped, so three inlines
  // remain.
  const UDFParagraph p = onlyParagraph(
      QStringLiteral(R"(<w:p><w:r><w:t>bir</w:t><w:br/><w:t>iki</w:t><w:br w:type="textWrapping"/><w:t>üç</w:t>)"
                     R"(<w:tab/><w:t>dört</w:t><w:instrText>PAGE</w:instrText><w:delText>silinen</w:delText></w:r></w:p>)"));
  ASSERT_EQ(p.inlines.size(), 3u);
  EXPECT_EQ(runAt(p, 0).text, QStringLiteral("bir\niki\nüç"));
  EXPECT_EQ(p.inlines[1].kind(), UDFInlineNode::Kind::tab);
  EXPECT_EQ(runAt(p, 2).text, QStringLiteral("dört"));
}

// A page break inside a paragraph splits it, keeping the order of the text around it.
TEST(DocxImport_run, pageBreakSplitsTheParagraph) {
  // The break stands in the middle, at the end and at the start of a paragraph. The middle one
  // gives two paragraphs, the other two give one each: no empty paragraph is left behind the
  // second or put before the third, which makes four in all.
  const UDFDocument document = imported(packageOf(QStringLiteral(
      R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:t>önce</w:t><w:br w:type="page"/><w:t>sonra</w:t></w:r></w:p>)"
      R"(<w:p><w:r><w:t>son</w:t><w:br w:type="page"/></w:r></w:p>)"
      R"(<w:p><w:r><w:br w:type="page"/><w:t>yeni</w:t></w:r></w:p>)")));
  const QString pageBreak = UDFBlock::pageBreakMarker();
  // Two markers follow each other here, one closing the second paragraph and one opening the
  // third.
  EXPECT_EQ(document.plainText(), QStringLiteral("önce\n") + pageBreak + QStringLiteral("\nsonra\nson\n") + pageBreak +
                                      QStringLiteral("\n") + pageBreak + QStringLiteral("\nyeni"));
  const std::vector<UDFParagraph> found = paragraphs(document.blocks);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[1].alignment, UDFAlignment::center) << "the rest keeps the paragraph's properties";
}

TEST(DocxImport_image, relationshipTargetsByThePackageRules) {
  // The bytes are kept so that the imported image can be compared with what was packed,
  // independent of how the base64 text is laid out.
  const QByteArray png = QByteArray::fromBase64(imageBase64("PNG").toLatin1());
  // Target is what the relationship says, entry is where the picture really lies in the archive,
  // and found tells whether the first must lead to the second.
  struct Case {
    const char *target;
    const char *entry;
    bool found;
  };
  // Targets count from the word folder: "../media" leads to the root, a leading slash starts
  // there, "%20" is a space, and letter case does not matter. "word/media/image1.png" would
  // strictly mean word/word/media, but the root is tried as well. "../../x.png" climbs out of the
  // package and finds nothing, although an x.png lies at the root.
  const Case cases[] = {
      {"media/image1.png", "word/media/image1.png", true},       {"Media/Image1.PNG", "word/media/image1.png", true},
      {"./media/image%201.png", "word/media/image 1.png", true}, {"../media/image1.png", "media/image1.png", true},
      {"../media/image1.png", "word/media/image1.png", false},   {"/word/media/image1.png", "word/media/image1.png", true},
      {"word/media/image1.png", "word/media/image1.png", true},  {"../../x.png", "x.png", false},
      {"media/missing.png", "word/media/image1.png", false},
  };
  // Extents are in EMU, 12700 to a point: 1270000 by 635000 is 100 by 50 points. The text on both
  // sides shows where the image lands.
  const QString body = QStringLiteral(
      R"(<w:p><w:r><w:t>a</w:t><w:drawing><wp:inline><wp:extent cx="1270000" cy="635000"/><a:graphic><a:graphicData>)"
      R"(<pic:pic><pic:blipFill><a:blip r:embed="rIdX"/></pic:blipFill></pic:pic></a:graphicData></a:graphic>)"
      R"(</wp:inline></w:drawing><w:t>b</w:t></w:r></w:p>)");
  for (const Case &c : cases) {
    const QByteArray package = packageOf(body, relationshipsOf({{"rIdX", QString::fromLatin1(c.target)}}),
                                         {{QString::fromLatin1(c.entry), png}});
    const std::vector<UDFParagraph> found = paragraphs(imported(package).blocks);
    ASSERT_EQ(found.size(), 1u);
    const UDFParagraph &p = found.front();
    // With the image the inlines are text, image, text. Without it the two texts join into one
    // run, so a target that is not found leaves no gap and does not fail the import.
    ASSERT_EQ(p.inlines.size(), c.found ? 3u : 1u) << c.target << " in " << c.entry;
    if (c.found) {
      const UDFInlineImage &image = *p.inlines[1].asImage();
      EXPECT_EQ(QByteArray::fromBase64(image.base64Data.toLatin1()), png);
      EXPECT_EQ(image.mimeType, QStringLiteral("image/png"));
      EXPECT_EQ(image.width, 100.0);
      EXPECT_EQ(image.height, 50.0);
    }
  }
}

// No entity of a relationships part is ever expanded: reading stops at a type declaration.
TEST(DocxImport_image, relationshipsWithADoctypeAreNotRead) {
  const QByteArray png = QByteArray::fromBase64(imageBase64("PNG").toLatin1());
  // The entity would expand to the path of a picture that is in the package. An image in the
  // result would therefore prove that it had been expanded.
  const QByteArray rels = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY t \"media/a.png\">]><Relationships>"
                          "<Relationship Id=\"r1\" Target=\"&t;\"/></Relationships>";
  const QByteArray package = packageOf(QStringLiteral(R"(<w:p><w:r><a:blip r:embed="r1"/></w:r></w:p>)"), rels,
                                       {{QStringLiteral("word/media/a.png"), png}});
  const std::vector<UDFParagraph> found = paragraphs(imported(package).blocks);
  // The document is still imported. A relationships part that cannot be used costs the picture,
  // not the whole text, unlike a doctype in the document part itself.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found.front().inlines.empty());
}

TEST(DocxImport_image, placedImageBytesAreBounded) {
  const QByteArray png = QByteArray::fromBase64(imageBase64("PNG").toLatin1());
  // The reader is called directly with a package made by hand, because the bound on image bytes is
  // an argument of read. Entries are keyed by the full path and relationships by their id.
  UDFDocxDocumentReader::Package package;
  package.relationships.insert(QStringLiteral("r1"), QStringLiteral("media/a.png"));
  package.entries.insert(QStringLiteral("word/media/a.png"), png);
  const QByteArray xml = "<w:document><w:body><w:p><w:r><a:blip r:embed=\"r1\"/><a:blip r:embed=\"r1\"/>"
                         "<a:blip r:embed=\"r1\"/></w:r></w:p></w:body></w:document>";
  // The bound has room for two pictures and three are placed. All three refer to the same entry,
  // so the count goes by placement and not by distinct file. The third is left out without an
  // error.
  auto body = UDFDocxDocumentReader::read(xml, package, 2 * png.size());
  ASSERT_TRUE(body.ok());
  const UDFParagraph &p = *body->blocks.front().asParagraph();
  ASSERT_EQ(p.inlines.size(), 2u);
  EXPECT_FALSE(p.inlines[0].asImage()->width.has_value()) << "no extent, no size";
}

TEST(DocxImport_table, gridSpansShadingAndNesting) {
  // Four levels carry shading: table, cell, paragraph and run, each with a colour of its own where
  // it matters. The second cell holds a table without a grid, followed by a paragraph, and the
  // last row has a cell with a span of 0 and no paragraph.
  const UDFDocument document = imported(packageOf(QStringLiteral(
      R"(<w:tbl><w:tblPr><w:jc w:val="center"/><w:shd w:fill="00FF00"/></w:tblPr>)"
      R"(<w:tblGrid><w:gridCol w:w="2000"/><w:gridCol w:w="3000"/></w:tblGrid>)"
      R"(<w:tr><w:tc><w:tcPr><w:shd w:val="clear" w:fill="AUTO"/></w:tcPr>)"
      R"(<w:p><w:pPr><w:shd w:fill="0000FF"/></w:pPr><w:r><w:rPr><w:shd w:fill="FF0000"/></w:rPr><w:t>a</w:t></w:r></w:p></w:tc>)"
      R"(<w:tc><w:tcPr><w:shd w:fill="00ff00"/></w:tcPr>)"
      R"(<w:tbl><w:tr><w:tc><w:tcPr><w:gridSpan w:val="3"/></w:tcPr><w:p><w:r><w:t>iç</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
      R"(<w:p><w:r><w:t>sonra</w:t></w:r></w:p></w:tc></w:tr>)"
      R"(<w:tr><w:tc><w:tcPr><w:gridSpan w:val="0"/></w:tcPr></w:tc></w:tr></w:tbl>)")));
  ASSERT_EQ(document.blocks.size(), 1u);
  const UDFTable &outer = *document.blocks.front().asTable();
  // Grid widths are in twips: 2000 and 3000 become 100 and 150 points.
  EXPECT_EQ(outer.columnSpans, (std::vector<double>{100.0, 150.0}));
  EXPECT_EQ(outer.columnCount, 2);
  ASSERT_EQ(outer.rows.size(), 2u);
  ASSERT_EQ(outer.rows[0].cells.size(), 2u);
  // The table's own green is not handed down either: a cell has the fill that its own properties
  // state, or none.
  EXPECT_FALSE(outer.rows[0].cells[0].fillColor.has_value()) << "auto, and shading of paragraphs and runs";
  EXPECT_EQ(outer.rows[0].cells[1].fillColor, (UDFARGBColor{0, 255, 0, 255}));
  // The markup says nothing of borders, so this is the default colour of a cell.
  EXPECT_EQ(outer.rows[0].cells[0].borderColor, UDFARGBColor::black());
  const std::vector<UDFBlock> &cell = outer.rows[0].cells[1].blocks;
  // The cell keeps its blocks in document order, the inner table before the paragraph after it.
  ASSERT_EQ(cell.size(), 2u);
  const UDFTable *inner = cell[0].asTable();
  ASSERT_NE(inner, nullptr);
  // The inner table has no w:tblGrid, so its column count has to come from the spans of its cells:
  // one cell across 3 gives 3.
  EXPECT_EQ(inner->columnCount, 3);
  EXPECT_EQ(inner->rows[0].cells[0].colSpan, 3);
  EXPECT_EQ(inner->rows[0].cells[0].plainText(), QStringLiteral("iç"));
  EXPECT_EQ(cell[1].plainText(), QStringLiteral("sonra"));
  // A span of 0 would give a cell without width and is raised to 1. A cell without a paragraph
  // stays empty and is not given one, unlike an empty body.
  EXPECT_EQ(outer.rows[1].cells[0].colSpan, 1);
  EXPECT_TRUE(outer.rows[1].cells[0].blocks.empty());
}

// Too many columns are cut to the limit and the import goes on, while too deep a nesting fails it.
// Depth has to be limited for reading as well as for all later recursion over the model.
TEST(DocxImport_table, countsAndDepthAreBounded) {
  QString wide = QStringLiteral("<w:tbl><w:tblGrid>");
  for (int i = 0; i < 1500; ++i) {
    wide += QStringLiteral(R"(<w:gridCol w:w="20"/>)");
  }
  // The first span does not fit into 32 bits, so the number must be limited without overflowing.
  // The second cell would bring the row to 1005 columns, and the table still has to report 1000.
  wide += QStringLiteral(R"(</w:tblGrid><w:tr><w:tc><w:tcPr><w:gridSpan w:val="99999999999"/></w:tcPr></w:tc>)"
                         R"(<w:tc><w:tcPr><w:gridSpan w:val="5"/></w:tcPr></w:tc></w:tr></w:tbl>)");
  const UDFDocument document = imported(packageOf(wide));
  const UDFTable &table = *document.blocks.front().asTable();
  EXPECT_EQ(table.columnSpans.size(), 1000u);
  EXPECT_EQ(table.columnCount, 1000);
  EXPECT_EQ(table.rows[0].cells[0].colSpan, 1000);

  // Opens the given number of tables inside each other, puts the text at the bottom and closes
  // them again in matching number.
  const auto nested = [](int depth) {
    QString xml;
    for (int i = 0; i < depth; ++i) {
      xml += QStringLiteral("<w:tbl><w:tr><w:tc>");
    }
    xml += QStringLiteral("<w:p><w:r><w:t>dip</w:t></w:r></w:p>");
    for (int i = 0; i < depth; ++i) {
      xml += QStringLiteral("</w:tc></w:tr></w:tbl>");
    }
    return xml;
  };
  // The depth of 64 is the last one allowed, and 65 the first refused; testing both sides catches
  // a limit that is off by one.
  EXPECT_EQ(imported(packageOf(nested(64))).plainText(), QStringLiteral("dip"));
  auto tooDeep = UDFDocxCodec::importDocx(packageOf(nested(65)));
  ASSERT_FALSE(tooDeep.ok());
  EXPECT_EQ(tooDeep.error().describe(), QStringLiteral("DOCX XML ayrıştırma hatası: tablolar 64 düzeyden derin iç içe"));

  // Paragraphs nest through text boxes in runs.
  QString boxes;
  // Each round wraps what is there in one more paragraph with a text box, so 65 rounds nest 65
  // paragraphs around an empty innermost box.
  for (int i = 0; i < 65; ++i) {
    boxes.prepend(QStringLiteral("<w:p><w:r><w:txbxContent>")).append(QStringLiteral("</w:txbxContent></w:r></w:p>"));
  }
  auto tooManyBoxes = UDFDocxCodec::importDocx(packageOf(boxes));
  ASSERT_FALSE(tooManyBoxes.ok());
  EXPECT_TRUE(tooManyBoxes.error().describe().contains(QStringLiteral("paragraflar 64 düzeyden derin")))
      << tooManyBoxes.error().describe().toStdString();
}

// A text box inside a paragraph: its paragraphs follow the paragraph, which keeps its own
// text and formatting; of the alternatives only the first choice is read.
TEST(DocxImport_textBox, alternateContentIsReadOnce) {
  // The first paragraph offers the same box three ways with different texts, so the result tells
  // which one was read. The second has a fallback and no choice, and there the fallback must be
  // used, or its text would be lost.
  const QString box = QStringLiteral(
      R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>önce </w:t><mc:AlternateContent>)"
      R"(<mc:Choice Requires="wps"><w:drawing><w:txbxContent><w:p><w:r><w:t>kutu</w:t></w:r></w:p></w:txbxContent></w:drawing></mc:Choice>)"
      R"(<mc:Choice Requires="x"><w:txbxContent><w:p><w:r><w:t>ikinci seçenek</w:t></w:r></w:p></w:txbxContent></mc:Choice>)"
      R"(<mc:Fallback><w:pict><w:txbxContent><w:p><w:r><w:t>yedek</w:t></w:r></w:p></w:txbxContent></w:pict></mc:Fallback>)"
      R"(</mc:AlternateContent><w:t>sonra</w:t></w:r></w:p>)"
      R"(<w:p><w:r><mc:AlternateContent><mc:Fallback><w:t>yalnız yedek</w:t></mc:Fallback></mc:AlternateContent></w:r></w:p>)");
  const UDFDocument document = imported(packageOf(box));
  // The text after the box still belongs to the paragraph around it, so "sonra" comes before
  // "kutu" although the markup has it later.
  EXPECT_EQ(document.plainText(), QStringLiteral("önce sonra\nkutu\nyalnız yedek"));
  EXPECT_TRUE(runAt(*document.blocks.front().asParagraph(), 0).bold);
}

TEST(DocxImport_libreOffice, letterKeepsTextAndFormatting) {
  const UDFDocument document = imported(fixture(QStringLiteral("libreoffice-letter.docx")));
  // Cells of a row are joined by a tab and rows by a newline. The image adds nothing to the plain
  // text, which leaves the two spaces around it in "Mühür:  sonu".
  EXPECT_EQ(document.plainText(),
            QStringLiteral("İSTANBUL ANADOLU 3. ASLİYE HUKUK MAHKEMESİ'NE\n"
                           "Davacı: Çağrı Şükrü Öğüt, ıspanak ve kırmızı metin.\n"
                           "Sağa yaslı büyük\n"
                           "Yasal süre içinde itiraz ediyoruz; gereğinin yapılmasını saygılarımızla arz ederiz.\n"
                           "Dosya No\t2026/123 Esas\nKarar\tKabulü ile\n"
                           "Mühür:  sonu\n") +
                UDFBlock::pageBreakMarker() + QStringLiteral("\nİkinci sayfa: ğüşöçı ĞÜŞÖÇİ"));
  const std::vector<UDFParagraph> found = paragraphs(document.blocks);
  // The helper's list leaves out the table and the page break, so its indices part from those of
  // the blocks after the fourth paragraph: found[4] is the paragraph behind the table, while the
  // table itself is blocks[4].
  ASSERT_EQ(found.size(), 6u);
  EXPECT_EQ(found[0].alignment, UDFAlignment::center);
  EXPECT_TRUE(runAt(found[0], 0).bold);
  // The formatted words stand between plain ones, so italic, underline and colour are at the odd
  // indices 1, 3 and 5.
  EXPECT_TRUE(runAt(found[1], 1).italic);
  EXPECT_TRUE(runAt(found[1], 3).underline);
  EXPECT_EQ(runAt(found[1], 5).foreground, (UDFARGBColor{255, 0, 0, 255}));
  EXPECT_FALSE(runAt(found[1], 0).bold || runAt(found[1], 0).italic || runAt(found[1], 0).underline);
  EXPECT_EQ(found[2].alignment, UDFAlignment::right);
  EXPECT_EQ(runAt(found[2], 0).size, 16.0);
  EXPECT_EQ(runAt(found[2], 0).family, QStringLiteral("Liberation Serif"));
  EXPECT_EQ(found[3].alignment, UDFAlignment::justify);
  EXPECT_NEAR(found[3].leftIndent, 28.35, 1e-9);
  const UDFTable *table = document.blocks[4].asTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->columnCount, 2);
  // Index 1 is the image between the two pieces of text; the pointer is checked before its fields
  // are read.
  const UDFInlineImage *image = found[4].inlines[1].asImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->mimeType, QStringLiteral("image/png"));
  EXPECT_NEAR(*image->width, 28.35, 0.01);
  EXPECT_TRUE(document.blocks[6].isPageBreak());
  EXPECT_EQ(document.pageFormat.leftMargin, 56.7);
}

TEST(DocxImport_libreOffice, nestedTableAndTextBox) {
  const UDFDocument document = imported(fixture(QStringLiteral("libreoffice-nested.docx")));
  // The four blocks are a paragraph, the table, the paragraph that anchors the text box and the
  // paragraph from inside the box.
  ASSERT_EQ(document.blocks.size(), 4u);
  const UDFTable *outer = document.blocks[1].asTable();
  ASSERT_NE(outer, nullptr);
  ASSERT_EQ(outer->rows.size(), 1u);
  ASSERT_EQ(outer->rows[0].cells.size(), 2u);
  const std::vector<UDFBlock> &cell = outer->rows[0].cells[0].blocks;
  // Text, inner table and text again: the paragraph after the nested table must return to the
  // outer cell and not end up in the inner one or at the top level.
  ASSERT_EQ(cell.size(), 3u);
  EXPECT_EQ(cell[0].plainText(), QStringLiteral("Dış hücre"));
  ASSERT_NE(cell[1].asTable(), nullptr);
  EXPECT_EQ(cell[1].asTable()->plainText(), QStringLiteral("İç bir\tİç iki"));
  EXPECT_EQ(cell[2].plainText(), QStringLiteral("Dış sonra"));
  EXPECT_EQ(outer->rows[0].cells[1].plainText(), QStringLiteral("Sağ hücre"));
  // The box leaves no text where it was anchored, so the spaces on both sides of it meet. Its
  // content is the next block.
  EXPECT_EQ(document.blocks[2].plainText(), QStringLiteral("Çapa  bitti"));
  EXPECT_EQ(document.blocks[3].plainText(), QStringLiteral("Kutu içi"));
}

// LibreOffice's DOCX of a form with tab stops, a label column before a hanging indent and page
// breaks (libreoffice-tabs-and-breaks.docx; generate.sh says how it is made). Its stops count from
// the margin, and the stops it clears are none.
TEST(DocxImport_libreOffice, tabStopsAndHangingIndent) {
  // The expected blocks are kept in the LibreOfficeTabsForm helper, so a change to this fixture
  // has to be matched there.
  LibreOfficeTabsForm::expectBlocks(imported(fixture(QStringLiteral("libreoffice-tabs-and-breaks.docx"))).blocks, 2);
}

TEST(DocxImport_converter, importsByExtension) {
  // The extension is given in capitals here and in small letters below; both must reach the DOCX
  // reader. The converter's result wraps the document, hence the second step to reach it.
  auto document = UDFDocumentConverter::importData(fixture(QStringLiteral("libreoffice-nested.docx")), QStringLiteral("DOCX"));
  ASSERT_TRUE(document.ok());
  EXPECT_TRUE(document->document.plainText().startsWith(QStringLiteral("Önce\n")));
  auto broken = UDFDocumentConverter::importData(QByteArray("x"), QStringLiteral("docx"));
  ASSERT_FALSE(broken.ok());
  // The converter reports a general read failure of its own and carries the DOCX error as the
  // cause, so callers can act on either level.
  EXPECT_EQ(broken.error().code, UDFConversionError::Code::readFailed);
  // The variant must be checked with an ASSERT, since std::get throws when it holds another type.
  ASSERT_TRUE(std::holds_alternative<UDFDocxError>(broken.error().cause)) << "the DOCX layer's error is kept";
  const UDFDocxError &cause = std::get<UDFDocxError>(broken.error().cause);
  EXPECT_EQ(cause.code, UDFDocxError::Code::archive);
  // The converter passes the description on unchanged, so the user reads the specific reason and
  // not a general one.
  EXPECT_EQ(broken.error().describe(), cause.describe());
}
