// SPDX-License-Identifier: LicenseRef-Proprietary
// What a DOCX import reports it left out: one rule per handcrafted package, and a package
// LibreOffice wrote with a header, a footnote, a comment and a merged cell.
#include "core/convert/docx/UDFDocxCodec.h"
#include "core/convert/docx/UDFDocxDocumentReader.h"
#include "tests/core/convert/docx/DocxTestSupport.h"
#include "tests/support/ImportWarningKinds.h"

#include <gtest/gtest.h>

using namespace DocxTestSupport;
using ImportWarningKinds::kindsOf;
using Kind = UDFImportWarning::Kind;

namespace {

// Runs the whole import and reduces its warnings to their kinds, in the order the import gave
// them. A failed import is recorded as a test failure here and then yields an empty list. A case
// that expects no warnings therefore still fails when its package can't be imported. The message
// asks ok() first so that error() is read only when there is one.
std::vector<Kind> warningsOf(const QByteArray &package) {
  auto imported = UDFDocxCodec::importDocx(package);
  EXPECT_TRUE(imported.ok()) << (imported.ok() ? "" : imported.error().describe().toStdString());
  return imported ? kindsOf(imported->warnings) : std::vector<Kind>{};
}

// The argument is the whole attribute, such as r:embed="rPng", not just an id. A case can thus
// choose both how the picture is referred to (embedded or linked) and which relationship it names.
QString pictureOf(const char *relationshipAttribute) {
  return QStringLiteral(R"(<w:p><w:r><w:drawing><wp:inline><a:graphic><a:graphicData><pic:pic><pic:blipFill>)"
                        R"(<a:blip %1/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing>)"
                        R"(</w:r></w:p>)")
      .arg(QString::fromLatin1(relationshipAttribute));
}

// A header is an XML part of its own, so it has to declare the w prefix on its root. The text goes
// out as UTF-8 because one of the headers holds Turkish letters. The footer part is built here
// too, and so also has a w:hdr root.
QByteArray headerPart(const QString &paragraphs) {
  return (QStringLiteral(R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)") + paragraphs +
          QStringLiteral("</w:hdr>"))
      .toUtf8();
}

} // namespace

// Every case is compared as a whole list, so a missing kind, an extra one, a repeat or a different
// order each fail it. All cases share one set of relationships and parts, and only the references
// in the body decide which of them come into play.
TEST(DocxImportWarnings_reader, eachDroppedKindOnceAndNoneForWhatIsCarried) {
  const QByteArray png = QByteArray::fromBase64(imageBase64("PNG").toLatin1());
  // The start of an EMF record: kept as bytes, but no renderer shows it.
  const QByteArray emf = QByteArray::fromHex("0100000084000000");
  // Targets are relative to the word folder: "media/a.png" is the part word/media/a.png. rGone is
  // listed here but has no part below, while the rNone used by a case isn't listed at all, so a
  // picture can fail to resolve at either step.
  const QByteArray rels = relationshipsOf({{"rPng", "media/a.png"},
                                           {"rEmf", "media/b.emf"},
                                           {"rGone", "media/missing.png"},
                                           {"rHdr", "header1.xml"},
                                           {"rEmpty", "header2.xml"},
                                           {"rOther", "header3.xml"},
                                           {"rPage", "header4.xml"},
                                           {"rFtr", "footer1.xml"}});
  // header2 holds only a space and a bare paragraph, which has to count as empty although the part
  // exists. header4 differs from header1 by its PAGE field, and that field is what turns a carried
  // header into a dropped one.
  const QList<std::pair<QString, QByteArray>> parts{
      {QStringLiteral("word/media/a.png"), png},
      {QStringLiteral("word/media/b.emf"), emf},
      {QStringLiteral("word/header1.xml"), headerPart(QStringLiteral("<w:p><w:r><w:t>Dosya No</w:t></w:r></w:p>"))},
      {QStringLiteral("word/header2.xml"), headerPart(QStringLiteral("<w:p><w:r><w:t> </w:t></w:r></w:p><w:p/>"))},
      {QStringLiteral("word/header3.xml"), headerPart(QStringLiteral("<w:p><w:r><w:t>Başka üst bilgi</w:t></w:r></w:p>"))},
      {QStringLiteral("word/header4.xml"),
       headerPart(QStringLiteral(R"(<w:p><w:r><w:t>Sayfa </w:t></w:r><w:fldSimple w:instr=" PAGE "><w:r><w:t>1</w:t></w:r>)"
                                 R"(</w:fldSimple></w:p>)"))},
      {QStringLiteral("word/footer1.xml"), headerPart(QStringLiteral("<w:p><w:r><w:t>Alt bilgi</w:t></w:r></w:p>"))},
  };
  const QString text = QStringLiteral("<w:p><w:r><w:t>metin</w:t></w:r></w:p>");
  // The placeholder takes the cell's properties, so the same one-cell table serves for a span,
  // which is carried, and for a vertical merge, which is reported.
  const QString table = QStringLiteral("<w:tbl><w:tr><w:tc><w:tcPr>%1</w:tcPr><w:p><w:r><w:t>h</w:t></w:r></w:p>"
                                       "</w:tc></w:tr></w:tbl>");
  // An empty expected list means the import must stay silent, which matters as much as the
  // warnings do: it guards against reporting content that was in fact carried over.
  struct Case {
    const char *what;
    QString body;
    std::vector<Kind> expected;
  };
  // A w:sectPr inside a paragraph's properties ends a section there, and the one directly in the
  // body belongs to the last section; the cases with several sections rely on this. Repeats
  // collapse into one entry: two EMF pictures give one imageUnrecognised, and a footnote with an
  // endnote gives one notesDropped. In the last case a missing picture, a comment and a linked
  // picture give imageDropped, commentsDropped, since the third loss is of a kind already listed
  // and keeps its first place.
  const Case cases[] = {
      {"text, a picture, a table with a span and an empty header",
       text + pictureOf(R"(r:embed="rPng")") + table.arg(QStringLiteral(R"(<w:gridSpan w:val="1"/>)")) +
           QStringLiteral(R"(<w:sectPr><w:headerReference w:type="default" r:id="rEmpty"/></w:sectPr>)"),
       {}},
      {"a picture whose part is missing", pictureOf(R"(r:embed="rGone")"), {Kind::imageDropped}},
      {"a picture with no relationship", pictureOf(R"(r:embed="rNone")"), {Kind::imageDropped}},
      {"a linked picture", pictureOf(R"(r:link="rPng")"), {Kind::imageDropped}},
      {"a legacy picture",
       QStringLiteral(
           R"(<w:p><w:r><w:pict xmlns:v="urn:schemas-microsoft-com:vml"><v:shape><v:imagedata r:id="rPng"/></v:shape></w:pict></w:r></w:p>)"),
       {Kind::imageDropped}},
      {"an EMF picture", pictureOf(R"(r:embed="rEmf")") + pictureOf(R"(r:embed="rEmf")"), {Kind::imageUnrecognised}},
      {"a header with text, carried", text + QStringLiteral(R"(<w:sectPr><w:headerReference r:id="rHdr"/></w:sectPr>)"), {}},
      {"a header with a page number",
       text + QStringLiteral(R"(<w:sectPr><w:headerReference w:type="default" r:id="rPage"/></w:sectPr>)"),
       {Kind::headerFooterDropped}},
      {"a footer with text",
       text + QStringLiteral(R"(<w:sectPr><w:footerReference r:id="rFtr"/></w:sectPr>)"),
       {Kind::headerFooterDropped}},
      {"even pages' own header",
       text + QStringLiteral(R"(<w:sectPr><w:headerReference w:type="default" r:id="rHdr"/>)"
                             R"(<w:headerReference w:type="even" r:id="rOther"/></w:sectPr>)"),
       {Kind::headerVariantDropped}},
      {"a later section's own header",
       QStringLiteral(R"(<w:p><w:pPr><w:sectPr><w:headerReference w:type="default" r:id="rHdr"/></w:sectPr></w:pPr></w:p>)"
                      R"(<w:p/><w:sectPr><w:headerReference w:type="default" r:id="rOther"/></w:sectPr>)"),
       {Kind::headerVariantDropped}},
      {"a later section's empty header, and the same one again",
       QStringLiteral(R"(<w:p><w:pPr><w:sectPr><w:headerReference w:type="default" r:id="rHdr"/></w:sectPr></w:pPr></w:p>)"
                      R"(<w:p><w:pPr><w:sectPr><w:headerReference w:type="default" r:id="rEmpty"/></w:sectPr></w:pPr></w:p>)"
                      R"(<w:p/><w:sectPr><w:headerReference w:type="default" r:id="rHdr"/></w:sectPr>)"),
       {}},
      {"the first page's own header",
       text + QStringLiteral(R"(<w:sectPr><w:headerReference w:type="default" r:id="rHdr"/>)"
                             R"(<w:headerReference w:type="first" r:id="rOther"/><w:titlePg/></w:sectPr>)"),
       {Kind::firstPageHeaderDropped}},
      {"a title page without a header of its own",
       text + QStringLiteral(R"(<w:sectPr><w:headerReference w:type="default" r:id="rHdr"/><w:titlePg/></w:sectPr>)"),
       {}},
      {"a footnote and an endnote",
       QStringLiteral(R"(<w:p><w:r><w:footnoteReference w:id="1"/></w:r><w:r><w:endnoteReference w:id="2"/></w:r></w:p>)"),
       {Kind::notesDropped}},
      {"a comment", QStringLiteral(R"(<w:p><w:r><w:commentReference w:id="0"/></w:r></w:p>)"), {Kind::commentsDropped}},
      {"an embedded object and a chart",
       QStringLiteral(
           R"(<w:p><w:r><w:object xmlns:o="urn:schemas-microsoft-com:office:office"><o:OLEObject/></w:object></w:r></w:p>)"
           R"(<w:p><w:r><a:graphicData><c:chart xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" r:id="rChart"/>)"
           R"(</a:graphicData></w:r></w:p>)"),
       {Kind::objectDropped}},
      {"vertically merged cells",
       table.arg(QStringLiteral(R"(<w:vMerge w:val="restart"/>)")) + table.arg(QStringLiteral("<w:vMerge/>")),
       {Kind::mergedCellsSplit}},
      {"a paragraph straight inside a row",
       QStringLiteral("<w:tbl><w:tr><w:p><w:r><w:t>yersiz</w:t></w:r></w:p></w:tr></w:tbl>"),
       {Kind::misplacedContentDropped}},
      {"a landscape section between portrait ones",
       QStringLiteral(R"(<w:p><w:pPr><w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:pPr></w:p>)"
                      R"(<w:p><w:pPr><w:sectPr><w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/></w:sectPr></w:pPr></w:p>)"
                      R"(<w:p/><w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr>)"),
       {Kind::sectionPageSetupDropped}},
      {"a section with other margins",
       QStringLiteral(R"(<w:p><w:pPr><w:sectPr><w:pgMar w:left="1134"/></w:sectPr></w:pPr></w:p>)"
                      R"(<w:p/><w:sectPr><w:pgMar w:left="1701"/></w:sectPr>)"),
       {Kind::sectionPageSetupDropped}},
      {"sections of one page setup",
       QStringLiteral(R"(<w:p><w:pPr><w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:left="1134"/></w:sectPr>)"
                      R"(</w:pPr></w:p><w:p/><w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:left="1134"/></w:sectPr>)"),
       {}},
      {"in the order first met",
       pictureOf(R"(r:embed="rGone")") + QStringLiteral(R"(<w:p><w:r><w:commentReference/></w:r></w:p>)") +
           pictureOf(R"(r:link="x")"),
       {Kind::imageDropped, Kind::commentsDropped}},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after one fails, and the case's text
  // tells which it was.
  for (const Case &c : cases) {
    EXPECT_EQ(warningsOf(packageOf(c.body, rels, parts)), c.expected) << c.what;
  }
}

// A stop's leader comes in as its code, but neither our page nor our print draws it, as the
// court's editor does not: the import says so once, for a stop that reaches a paragraph.
TEST(DocxImportWarnings_reader, tabLeadersAreKeptButNotDrawn) {
  // Takes the raw w:tab elements that define the stops. The run's own w:tab is a tab character
  // between two words, not a stop.
  const auto paragraphWithStops = [](const char *stops) {
    return QStringLiteral("<w:p><w:pPr><w:tabs>%1</w:tabs></w:pPr><w:r><w:t>Tarih</w:t><w:tab/><w:t>İmza</w:t></w:r></w:p>")
        .arg(QString::fromUtf8(stops));
  };
  // A leader of "none" counts as no leader. A "clear" stop removes a position instead of setting
  // one, so its dot leader never reaches the paragraph and nothing is reported. Two paragraphs
  // with different leaders still give a single entry.
  const struct {
    const char *what;
    QString body;
    std::vector<Kind> expected;
  } cases[] = {
      {"stops without leaders",
       paragraphWithStops(R"(<w:tab w:val="right" w:pos="4400"/><w:tab w:val="left" w:leader="none" w:pos="100"/>)"),
       {}},
      {"an underline leader",
       paragraphWithStops(R"(<w:tab w:val="left" w:leader="underscore" w:pos="4400"/>)"),
       {Kind::tabLeadersNotDrawn}},
      {"middle dots in two paragraphs, once",
       paragraphWithStops(R"(<w:tab w:val="end" w:leader="middleDot" w:pos="4400"/>)") +
           paragraphWithStops(R"(<w:tab w:val="left" w:leader="dot" w:pos="2000"/>)"),
       {Kind::tabLeadersNotDrawn}},
      {"a cleared stop with a leader", paragraphWithStops(R"(<w:tab w:val="clear" w:leader="dot" w:pos="4400"/>)"), {}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(warningsOf(packageOf(c.body)), c.expected) << c.what;
  }
}

// The bytes of one picture may be placed only so often; the copies past the budget are left out.
TEST(DocxImportWarnings_reader, picturesPastTheByteBudget) {
  const QByteArray png = QByteArray::fromBase64(imageBase64("PNG").toLatin1());
  // The reader is called directly here because the byte budget is an argument of read(). The
  // package is therefore filled by hand, with the relationship's target relative to word/ and the
  // entry under its full path.
  UDFDocxDocumentReader::Package package;
  package.relationships.insert(QStringLiteral("r1"), QStringLiteral("media/a.png"));
  package.entries.insert(QStringLiteral("word/media/a.png"), png);
  // Both blips name the same relationship, so one stored picture is placed twice.
  const QByteArray xml = "<w:document><w:body><w:p><w:r><a:blip r:embed=\"r1\"/><a:blip r:embed=\"r1\"/>"
                         "</w:r></w:p></w:body></w:document>";
  // Each placement counts against the budget, even of the same bytes: two copies use exactly 2 *
  // size, and reaching the limit exactly is still allowed.
  auto within = UDFDocxDocumentReader::read(xml, package, 2 * png.size());
  // ASSERT stops the test here, since the next line dereferences the result.
  ASSERT_TRUE(within.ok());
  EXPECT_TRUE(within->warnings.empty());
  // With room for one copy, the first is placed and the second would bring the total to twice the
  // budget. Only that copy is lost: the read still succeeds and reports a single imageDropped.
  auto past = UDFDocxDocumentReader::read(xml, package, png.size());
  ASSERT_TRUE(past.ok());
  EXPECT_EQ(kindsOf(past->warnings), std::vector<Kind>{Kind::imageDropped});
}

TEST(DocxImportWarnings_libreOffice, whatTheDocumentCannotHoldIsNamed) {
  EXPECT_EQ(warningsOf(fixture(QStringLiteral("libreoffice-letter.docx"))), std::vector<Kind>{})
      << "a picture, a table and a page break are carried over";
  EXPECT_EQ(warningsOf(fixture(QStringLiteral("libreoffice-nested.docx"))), std::vector<Kind>{});
  EXPECT_EQ(warningsOf(fixture(QStringLiteral("libreoffice-tabs-and-breaks.docx"))), std::vector<Kind>{Kind::tabLeadersNotDrawn})
      << "its stops' leaders are kept, not drawn";
  // The order of the three kinds isn't pinned for this document, unlike in the handcrafted cases,
  // so each one is looked up separately.
  const std::vector<Kind> dropped = warningsOf(fixture(QStringLiteral("libreoffice-dropped.docx")));
  for (const Kind kind : {Kind::notesDropped, Kind::commentsDropped, Kind::mergedCellsSplit}) {
    EXPECT_NE(std::find(dropped.begin(), dropped.end(), kind), dropped.end()) << int(kind);
  }
  // Together with the lookups above, a size of three proves that each kind occurs exactly once and
  // that nothing else was reported, such as a kind for the header.
  EXPECT_EQ(dropped.size(), 3u) << "its header is carried";
}
