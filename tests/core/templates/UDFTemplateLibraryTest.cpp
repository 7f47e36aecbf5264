// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFTemplateLibrary.h"

#include "core/templates/UDFPlaceholderEngine.h"

#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Reads a literal as UTF-8. The expected texts are full of Turkish letters, which a Latin-1
// reading would garble.
QString t(const char *utf8) { return QString::fromUtf8(utf8); }

// A moment in the middle of a local day, so that the printed day does not depend on the zone.
QDateTime fifthOfMarch2026() { return QDateTime(QDate(2026, 3, 5), QTime(12, 0)); }

// Looks a template up by id and returns a reference into the shared catalogue, not a copy. An
// unknown id throws, so a misspelt id in a table fails its test with the id in the message.
const UDFDocumentTemplate &record(const QString &id) {
  for (const UDFDocumentTemplate &entry : UDFTemplateLibrary::allTemplates())
    if (entry.id == id)
      return entry;
  throw std::runtime_error("no template " + id.toStdString());
}

// Builds a template for a given moment. The default day is fixed, so that tests which compare
// whole texts do not change with the calendar; the expected "05.03.2026" in several tests comes
// from it.
UDFDocument buildOn(const QString &id, const QDateTime &now = fifthOfMarch2026()) { return record(id).buildAt(now); }

// The test's own record of a token, kept apart from the engine's field type so that the template
// texts are checked without the engine. The defaulted comparison lets whole vectors be compared,
// order included.
struct TokenCount {
  QString token;
  int occurrences = 0;
  bool operator==(const TokenCount &) const = default;
};

// GoogleTest uses this to print a token and its count when a comparison fails, as in "[Ad] x2", in
// place of a dump of the object's bytes.
std::ostream &operator<<(std::ostream &out, const TokenCount &count) {
  return out << count.token.toStdString() << " x" << count.occurrences;
}

// The bracketed tokens a user is asked to fill, by first appearance: 2 to 64 characters
// inside, at least one letter, the redaction markers of the masker left out.
std::vector<TokenCount> scanTokens(const QString &plainText) {
  // Brackets are excluded from the inner text, so "[[Ad]]" matches from the second bracket and
  // yields "[Ad]". Carriage return and line feed are excluded too, so a token cannot run over a
  // line end.
  static const QRegularExpression pattern(QStringLiteral("\\[([^\\[\\]\\r\\n]{2,64})\\]"),
                                          QRegularExpression::UseUnicodePropertiesOption);
  // Letters and combining marks of any script count. A bracket with digits and punctuation only,
  // such as "[12.03.2026]", has neither and is passed over.
  static const QRegularExpression letter(QStringLiteral("[\\p{L}\\p{M}]"), QRegularExpression::UseUnicodePropertiesOption);
  static const QSet<QString> markers{t("[T.C. KİMLİK GİZLENDİ]"), t("[IBAN GİZLENDİ]"), t("[TELEFON GİZLENDİ]"),
                                     t("[E-POSTA GİZLENDİ]")};
  std::vector<TokenCount> found;
  for (const QRegularExpressionMatch &match : pattern.globalMatch(plainText)) {
    // The token keeps its inner spaces and only the label is trimmed, so "[ Ad ]" and "[Ad]" are
    // counted as two tokens.
    const QString token = match.captured(0);
    const QString label = match.captured(1).trimmed();
    // The markers are compared as whole tokens, character by character: "[IBAN  GİZLENDİ]" with
    // two spaces is not in the set and is reported like an ordinary token.
    if (label.isEmpty() || markers.contains(token) || !letter.match(label).hasMatch())
      continue;
    // A linear search in a vector keeps the tokens in the order of first appearance, which the
    // expected lists rely on; a sorted map would lose it.
    auto known = std::find_if(found.begin(), found.end(), [&](const TokenCount &c) { return c.token == token; });
    if (known != found.end())
      ++known->occurrences;
    else
      found.push_back({token, 1});
  }
  return found;
}

// Inner lengths of bracketed texts too long to be tokens.
std::vector<qsizetype> overlongBrackets(const QString &plainText) {
  // The lower limit of 65 starts right after the 64 that scanTokens accepts, so a bracketed text
  // is never taken by both patterns.
  static const QRegularExpression pattern(QStringLiteral("\\[([^\\[\\]\\r\\n]{65,})\\]"));
  std::vector<qsizetype> lengths;
  for (const QRegularExpressionMatch &match : pattern.globalMatch(plainText))
    lengths.push_back(match.capturedLength(1));
  return lengths;
}

// Returns the single text run of a paragraph. Any other content records a failure and yields an
// empty run, so the caller can go on comparing without following a null pointer. That run is
// static because the function returns a reference.
const UDFTextRun &onlyRun(const UDFParagraph &paragraph) {
  static const UDFTextRun none;
  if (paragraph.inlines.size() != 1 || !paragraph.inlines.front().asText()) {
    ADD_FAILURE() << "a library paragraph holds exactly one text run";
    return none;
  }
  return *paragraph.inlines.front().asText();
}

// Every paragraph of the legal templates, in the body and in cells, shares one text style.
void expectLibraryTextStyle(const UDFParagraph &paragraph, const std::string &where) {
  const UDFTextRun &run = onlyRun(paragraph);
  EXPECT_EQ(paragraph.leftIndent, 0.0) << where;
  EXPECT_EQ(paragraph.rightIndent, 0.0) << where;
  EXPECT_EQ(paragraph.lineSpacing, 1.15) << where;
  EXPECT_TRUE(paragraph.tabSet.empty()) << where;
  EXPECT_FALSE(paragraph.numbered || paragraph.bulleted || paragraph.numberType || paragraph.bulletType || paragraph.listId)
      << where;
  EXPECT_EQ(paragraph.listLevel, 0) << where;
  EXPECT_FALSE(paragraph.resolver) << where;
  EXPECT_EQ(paragraph.family, t("Times New Roman")) << where;
  EXPECT_EQ(paragraph.size, run.size) << where;
  EXPECT_EQ(run.family, t("Times New Roman")) << where;
  EXPECT_FALSE(run.strikethrough || run.isSubscript || run.isSuperscript) << where;
  // The blank page cannot be checked with this helper, because its run has no colour of its own.
  EXPECT_EQ(run.foreground, UDFARGBColor::black()) << where;
  EXPECT_FALSE(run.background || run.resolver) << where;
}

// Visits paragraphs in document order and calls itself for the blocks of each cell, so text in a
// table inside a cell is reached as well. A block that is neither paragraph nor table is passed
// over.
void forEachParagraph(const std::vector<UDFBlock> &blocks, const std::function<void(const UDFParagraph &)> &visit) {
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *paragraph = block.asParagraph())
      visit(*paragraph);
    if (const UDFTable *table = block.asTable())
      for (const UDFTableRow &row : table->rows)
        for (const UDFTableCell &cell : row.cells)
          forEachParagraph(cell.blocks, visit);
  }
}

// The nine templates with legal text, in catalogue order; "blank-a4" is left out because it has no
// table, no tokens and no date. A new legal template must be added here to be covered by the tests
// that loop over this list.
const QStringList &legalIds() {
  static const QStringList ids{"dava-dilekcesi",   "cevap-dilekcesi", "icra-itiraz",          "istinaf-dilekcesi", "suc-duyurusu",
                               "bilirkisi-raporu", "ihtarname",       "arabuluculuk-basvuru", "azilname-yetki"};
  return ids;
}

}

TEST(TemplateLibrary_catalogue, tenRecordsInOrderWithTheirTexts) {
  struct Row {
    const char *id, *titleTR, *titleEN, *subtitleTR, *subtitleEN, *symbol, *category;
  };
  const Row expected[] = {
      {"blank-a4", "Boş A4 Belge", "Blank A4 Document", "Times New Roman 12pt · Standart UYAP kenar boşlukları",
       "Times New Roman 12pt · Standard UYAP margins", "doc", "Genel"},
      {"dava-dilekcesi", "Dava Dilekçesi", "Lawsuit Petition",
       "Mahkeme başlığı, Davacı/Davalı tablosu, açıklamalar ve sonuç-istem",
       "Court heading, Claimant/Defendant block, facts and prayer for relief", "building.columns.fill", "Hukuk"},
      {"cevap-dilekcesi", "Cevap Dilekçesi", "Response Petition",
       "Esas numarası, ilk itirazlar, esasa ilişkin savunma ve deliller",
       "Case docket number, preliminary objections, merits defense & evidence", "text.badge.checkmark", "Hukuk"},
      {"icra-itiraz", "İcra İtiraz Dilekçesi", "Enforcement Objection",
       "İcra Müdürlüğü başlığı, borca/yetkiye itiraz ve takibin durdurulması talebi",
       "Enforcement office heading, debt & jurisdiction objection", "hand.raised.fill", "İcra"},
      {"istinaf-dilekcesi", "İstinaf Başvuru Dilekçesi", "Appellate Petition (İstinaf)",
       "Bölge Adliye Mahkemesi'ne sunulmak üzere istinaf sebepleri ve talep",
       "Regional Court of Justice appeal structure with grounds", "arrow.up.doc.fill", "Kanun Yolu"},
      {"suc-duyurusu", "Suç Duyurusu / Şikayet", "Criminal Complaint",
       "Cumhuriyet Başsavcılığı hitabı, müşteki/şüpheli ve hukuki nitelendirme",
       "Public Prosecutor's Office format with complainant/suspect & evidence", "shield.lefthalf.filled", "Ceza"},
      {"bilirkisi-raporu", "Bilirkişi Raporu", "Expert Witness Report",
       "Dosya bilgileri tablosu, inceleme yöntemi, bulgular ve kanaat bölümü",
       "Case metadata table, methodology, technical findings & opinion", "doc.text.magnifyingglass", "Rapor"},
      {"ihtarname", "İhtarname (Noter / Sözleşme)", "Formal Legal Notice (İhtarname)",
       "Keşideci/Muhatap tablosu, ihtar konusu, süre verilmesi ve hukuki ihtar",
       "Sender/Recipient table, formal demand, deadline notice & legal reservation", "bell.badge.fill", "Noter"},
      {"arabuluculuk-basvuru", "Arabuluculuk Başvuru Formu", "Mediation Application",
       "Arabuluculuk Bürosu başvurusu, uyuşmazlık konusu ve taraf bilgileri",
       "Turkish mandatory mediation office application with dispute summary", "person.2.wave.2.fill", "Arabuluculuk"},
      {"azilname-yetki", "Yetki Belgesi / Tevkil", "Delegation of Authority (Yetki Belgesi)",
       "Avukatlık Kanunu m. 56 uyarınca tevkil yetki belgesi şablonu",
       "Delegation certificate under Turkish Attorneyship Law Art. 56", "checkmark.seal.text.page.fill", "Baro"},
  };
  const auto &catalogue = UDFTemplateLibrary::allTemplates();
  // Fatal, since the loop below indexes expected by the size of the catalogue. Records are
  // compared by position, so a record put in between or moved fails even when its texts are right.
  ASSERT_EQ(catalogue.size(), std::size(expected));
  for (size_t index = 0; index < catalogue.size(); ++index) {
    const UDFDocumentTemplate &entry = catalogue[index];
    const Row &row = expected[index];
    EXPECT_EQ(entry.id, t(row.id)) << index;
    EXPECT_EQ(entry.titleTR, t(row.titleTR)) << row.id;
    EXPECT_EQ(entry.titleEN, t(row.titleEN)) << row.id;
    EXPECT_EQ(entry.subtitleTR, t(row.subtitleTR)) << row.id;
    EXPECT_EQ(entry.subtitleEN, t(row.subtitleEN)) << row.id;
    EXPECT_EQ(entry.sfSymbol, t(row.symbol)) << row.id;
    EXPECT_EQ(entry.category, t(row.category)) << row.id;
    // Other tests call buildAt straight away, so a record without a builder stops here with its
    // id.
    ASSERT_NE(entry.buildAt, nullptr) << row.id;
  }
  // The same address on a second call shows that the list is not built anew. The references handed
  // out by record() point into it and need it to stay.
  EXPECT_EQ(&catalogue, &UDFTemplateLibrary::allTemplates()) << "created once";
}

TEST(TemplateLibrary_catalogue, everyDocumentHasTheLibraryPageSetup) {
  for (const UDFDocumentTemplate &entry : UDFTemplateLibrary::allTemplates()) {
    // Covers the blank page too and uses build(), which takes no moment: nothing checked here
    // depends on the day.
    const UDFDocument document = entry.build();
    const std::string id = entry.id.toStdString();
    EXPECT_EQ(document.formatID, t("1.8")) << id;
    EXPECT_EQ(document.pageFormat.mediaSizeName, t("1")) << id;
    EXPECT_EQ(document.pageFormat.leftMargin, 70.87) << id;
    EXPECT_EQ(document.pageFormat.rightMargin, 56.69) << id;
    EXPECT_EQ(document.pageFormat.topMargin, 56.69) << id;
    EXPECT_EQ(document.pageFormat.bottomMargin, 56.69) << id;
    EXPECT_EQ(document.pageFormat.paperOrientation, UDFPaperOrientation::portrait) << id;
    EXPECT_EQ(document.pageFormat.headerFOffset, 20.0) << id;
    EXPECT_EQ(document.pageFormat.footerFOffset, 20.0) << id;
    EXPECT_FALSE(document.backgroundImage) << id;
    EXPECT_EQ(document.styles, UDFStyleDefinition::defaultStyles()) << id;
    EXPECT_EQ(document.elementsResolver, t("hvl-default")) << id;
    EXPECT_FALSE(document.header || document.footer) << id;
    EXPECT_TRUE(UDFDocumentService::documentProperties(document).isEmpty()) << id;
    // A fresh template carries its XML as text only: there are no stored bytes, no signature and
    // no archive entries until something else adds them.
    EXPECT_FALSE(document.rawContentXMLData || document.signatureData()) << id;
    EXPECT_TRUE(document.archiveEntries().empty()) << id;
    EXPECT_FALSE(document.wasRawXMLFallback) << id;

    UDFDocument unserialized = document;
    // The copy drops its stored XML before it is serialised, so the text to compare with comes
    // from the blocks and settings and cannot be an echo of the stored string.
    unserialized.rawContentXML.reset();
    // Must be fatal and stand before the next line, which reads the optional.
    ASSERT_TRUE(document.rawContentXML) << id;
    EXPECT_EQ(*document.rawContentXML, UDFXMLSerializer::serialize(unserialized)) << id;
  }
}

TEST(TemplateLibrary_catalogue, contentXmlReadsBackToTheSameBody) {
  QTemporaryDir dir;
  for (const UDFDocumentTemplate &entry : UDFTemplateLibrary::allTemplates()) {
    const UDFDocument document = entry.buildAt(fifthOfMarch2026());
    const QByteArray xml = document.rawContentXML->toUtf8();
    const auto parsed = UDFXMLParser::parse(xml);
    ASSERT_TRUE(parsed.ok()) << entry.id.toStdString();
    // The read-back is compared by its text and its number of top-level blocks, not by full
    // equality of the two documents.
    EXPECT_EQ(parsed->plainText(), document.plainText()) << entry.id.toStdString();
    EXPECT_EQ(parsed->blocks.size(), document.blocks.size()) << entry.id.toStdString();

    // An outside reader agrees that the text is well-formed XML.
    const QString path = dir.filePath(entry.id + ".xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml);
    // Closing writes out what is still buffered; xmllint is another process and reads the file
    // from disk.
    file.close();
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    // False when the program cannot be started. The skip ends the whole test at that point, after
    // the parser checks for the template at hand.
    if (!lint.waitForStarted())
      GTEST_SKIP() << "xmllint is not installed";
    // The exit code has a meaning only after the process has ended, so the wait has to come first.
    // With "--noout" xmllint prints no document and returns 0 for well-formed input.
    lint.waitForFinished();
    EXPECT_EQ(lint.exitCode(), 0) << entry.id.toStdString() << lint.readAllStandardError().toStdString();
  }
}

TEST(TemplateLibrary_blank, onePlainEmptyParagraph) {
  const UDFDocument document = UDFTemplateLibrary::makeBlankA4();
  // The catalogue's first record and the direct maker must give equal documents, so the blank page
  // has one definition whichever way it is made.
  EXPECT_EQ(document, UDFTemplateLibrary::allTemplates().front().build());
  ASSERT_EQ(document.blocks.size(), 1u);
  const UDFParagraph *paragraph = document.blocks.front().asParagraph();
  ASSERT_NE(paragraph, nullptr);
  EXPECT_EQ(paragraph->alignment, UDFAlignment::left);
  EXPECT_EQ(paragraph->lineSpacing, 1.15);
  EXPECT_EQ(paragraph->spaceAbove, 0.0);
  EXPECT_EQ(paragraph->spaceBelow, 6.0);
  EXPECT_EQ(paragraph->family, t("Times New Roman"));
  EXPECT_EQ(paragraph->size, 12.0);
  // Even the empty page holds one run. Its text is empty, but it carries the font family and size.
  const UDFTextRun &run = onlyRun(*paragraph);
  EXPECT_TRUE(run.text.isEmpty());
  EXPECT_EQ(run.family, t("Times New Roman"));
  EXPECT_EQ(run.size, 12.0);
  EXPECT_FALSE(run.bold || run.italic || run.underline);
  EXPECT_FALSE(run.foreground) << "the blank page's run leaves its colour to the style";
  EXPECT_TRUE(document.plainText().isEmpty());
  EXPECT_TRUE(scanTokens(document.plainText()).empty());
}

// Pins the exact set of tokens per template, with order and counts. A token added, dropped,
// renamed or moved in a template's text makes this table fail and has to be entered here too.
TEST(TemplateLibrary_tokens, eachTemplateOffersExactlyItsTokens) {
  struct Case {
    const char *id;
    // Top-level blocks only: a table counts as one, however many paragraphs its cells hold.
    size_t blockCount;
    std::vector<TokenCount> tokens;
    // Inner lengths of bracketed texts over 64 characters. They look like tokens to a reader but
    // are not offered for filling, so they are listed apart from the tokens.
    std::vector<qsizetype> overlong;
  };
  // A count of 2 mostly comes from a name that stands in the party table and again in the
  // signature. In "dava-dilekcesi" the token "[Adı Soyadı]" is in the row "VEKİLİ" and in the line
  // "Av. [Adı Soyadı]" near the end.
  const std::vector<Case> cases{
      {"dava-dilekcesi",
       15,
       {{t("[Adı Soyadı / Unvanı]"), 1},
        {t("[XXXXXXXXXXX]"), 1},
        {t("[Açık Tebligat Adresi]"), 1},
        {t("[Adı Soyadı]"), 2},
        {t("[Baro / Sicil No]"), 1},
        {t("[Davalı Adı Soyadı / Unvanı]"), 1},
        {t("[Davalı Adresi]"), 1},
        {t("[Dava konusunun kısa özeti]"), 1},
        {t("[Tutar TL]"), 1}},
       {79, 73}},
      {"cevap-dilekcesi",
       11,
       {{t("[Adı Soyadı / Unvanı]"), 1},
        {t("[Adı Soyadı]"), 2},
        {t("[Davacı Adı Soyadı]"), 1},
        {t("[Görev, yetki, zamanaşımı veya dava şartlarına ilişkin itirazlar.]"), 1},
        {t("[Davacının iddialarına karşı vakıa bazlı savunmalar.]"), 1}},
       {}},
      {"icra-itiraz", 8, {{t("[Adı Soyadı]"), 2}, {t("[XXXXXXXXXXX]"), 1}, {t("[Alacaklı Adı Soyadı / Unvanı]"), 1}}, {}},
      {"istinaf-dilekcesi",
       10,
       {{t("[Adı Soyadı / Unvanı]"), 1},
        {t("[Adı Soyadı]"), 2},
        {t("[Karşı Taraf Adı Soyadı / Unvanı]"), 1},
        {t("[Usule aykırılıklar ve eksik incelemeye ilişkin gerekçeler.]"), 1},
        {t("[Esasa ve maddi hukukun yanlış uygulanmasına ilişkin gerekçeler.]"), 1}},
       {}},
      {"suc-duyurusu",
       9,
       {{t("[Adı Soyadı]"), 2},
        {t("[XXXXXXXXXXX]"), 1},
        {t("[Müşteki Adresi]"), 1},
        {t("[Adı Soyadı / Kimliği Meçhul]"), 1},
        {t("[TCK maddesi / suç tanımı]"), 1}},
       {78}},
      {"bilirkisi-raporu",
       9,
       {{t("[Adı Soyadı — Uzmanlık Alanı / Sicil No]"), 1},
        {t("[Dosya kapsamı, belgeler ve teknik/hesaplama bulguları.]"), 1},
        {t("[Adı Soyadı]"), 1}},
       {65}},
      {"ihtarname",
       7,
       {{t("[KEŞİDECİ AD SOYAD / UNVAN]"), 1},
        {t("[TCKN / VKN]"), 1},
        {t("[VEKİL AD SOYAD]"), 2},
        {t("[BARO VE SİCİL NO]"), 1},
        {t("[MUHATAP AD SOYAD / UNVAN]"), 1},
        {t("[MUHATAP ADRESİ]"), 1},
        {t("[Sözleşme feshi / alacak ödenmesi / tahliye ihtarı özeti]"), 1},
        {t("[SÖZLEŞME TARİHİ]"), 1},
        {t("[SÖZLEŞME KONUSU]"), 1},
        {t("[SÜRE (GÜN)]"), 1},
        {t("[TALEP EDİLEN EDİM / TUTAR]"), 1}},
       {}},
      {"arabuluculuk-basvuru",
       8,
       {{t("[ADLİYE ADI]"), 1},
        {t("[BAŞVURUCU AD SOYAD / UNVAN]"), 1},
        {t("[TCKN / VKN]"), 1},
        {t("[VEKİL AD SOYAD]"), 2},
        {t("[KARŞI TARAF AD SOYAD / UNVAN]"), 1},
        {t("[KARŞI TARAF ADRESİ]"), 1},
        {t("[İş Hukuku / Ticari / Kira / Tüketici Uyuşmazlığı]"), 1},
        {t("[UYUŞMAZLIK KONUSU]"), 1}},
       {72}},
      {"azilname-yetki",
       5,
       {{t("[YETKİ VEREN AVUKAT]"), 2},
        {t("[YETKİ VEREN BARO / SİCİL NO]"), 1},
        {t("[YETKİLENDİRİLEN AVUKAT]"), 2},
        {t("[YETKİLENDİRİLEN BARO / SİCİL NO]"), 1},
        {t("[MÜVEKKİL AD SOYAD / UNVAN]"), 1},
        {t("[NOTER ADI]"), 1},
        {t("[TARİH]"), 1},
        {t("[YEVMİYE NO]"), 1},
        {t("[MAHKEME / İCRA DAİRESİ]"), 1},
        {t("[ESAS NO]"), 1}},
       {}},
  };
  // Holds the table to one row per legal template, so a template added to legalIds() without its
  // tokens is noticed.
  ASSERT_EQ(cases.size(), static_cast<size_t>(legalIds().size()));
  for (const Case &c : cases) {
    const UDFDocument document = buildOn(t(c.id));
    EXPECT_EQ(document.blocks.size(), c.blockCount) << c.id;
    const auto tables = std::count_if(document.blocks.begin(), document.blocks.end(),
                                      [](const UDFBlock &block) { return block.asTable() != nullptr; });
    // Exactly one table per template. The party table test depends on this, as it takes whichever
    // table it meets last.
    EXPECT_EQ(tables, 1) << c.id;
    EXPECT_EQ(scanTokens(document.plainText()), c.tokens) << c.id;
    // Worked example from "arabuluculuk-basvuru": the inner text "TALEP KALEMLERİ (ör. kıdem/ihbar
    // tazminatı, ticari alacak, kira tespiti)" has 72 characters, 8 over the limit, so it appears
    // here as 72 and not among the tokens.
    EXPECT_EQ(overlongBrackets(document.plainText()), c.overlong) << c.id;
  }
}

TEST(TemplateLibrary_tokens, scannerFollowsTheTokenRules) {
  // The test's own scanner must itself hold to the rules the table above relies on.
  const QString inner64(64, QLatin1Char('a'));
  const QString inner65(65, QLatin1Char('a'));
  struct Case {
    QString text;
    std::vector<TokenCount> expected;
  };
  // In the third case "[a]" is too short, "[ b]" just long enough with its space, and the other
  // three have no letter. In the fourth, the inner part of "[[Ad]]" and the plain "[Ad]" add up to
  // 2, while "[ Ad ]" stays a token of its own.
  const std::vector<Case> cases{
      {"[" + inner64 + "]", {{"[" + inner64 + "]", 1}}},
      {"[" + inner65 + "]", {}},
      {"[a] [ b] [123] [...] [12.03.2026]", {{"[ b]", 1}}},
      {"[[Ad]] [Ad] [ Ad ]", {{"[Ad]", 2}, {"[ Ad ]", 1}}},
      {t("[T.C. KİMLİK GİZLENDİ] [IBAN GİZLENDİ] [TELEFON GİZLENDİ] [E-POSTA GİZLENDİ] [IBAN  GİZLENDİ]"),
       {{t("[IBAN  GİZLENDİ]"), 1}}},
      {"[Ad\nSoyad]", {}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(scanTokens(c.text), c.expected) << c.text.toStdString();
}

// The injected day must stand at the very end of one paragraph per template, right after the full
// stop of the request sentence. The report's table is the one other place where it may appear.
TEST(TemplateLibrary_date, requestParagraphEndsWithTheInjectedDay) {
  const QString date = t("05.03.2026");
  for (const QString &id : legalIds()) {
    const UDFDocument document = buildOn(id);
    int requestBlocks = 0;
    for (size_t index = 0; index < document.blocks.size(); ++index) {
      const UDFBlock &block = document.blocks[index];
      // Blocks without the date are skipped, so the checks below fall only on blocks that print
      // it.
      if (!block.plainText().contains(date))
        continue;
      if (const UDFParagraph *paragraph = block.asParagraph()) {
        ++requestBlocks;
        EXPECT_TRUE(paragraph->plainText().endsWith(". " + date)) << id.toStdString();
        EXPECT_EQ(paragraph->alignment, UDFAlignment::justify) << id.toStdString();
      } else {
        // Only the report's file-information grid shows the date besides its request.
        EXPECT_EQ(id, t("bilirkisi-raporu"));
        // Third row, second cell of the grid, the value beside "Rapor Tarihi". The at() calls
        // throw if the grid is smaller, instead of reading past its end.
        EXPECT_EQ(block.asTable()->rows.at(2).cells.at(1).plainText(), date);
      }
    }
    // Counted per template, so both a missing date and a second dated paragraph fail.
    EXPECT_EQ(requestBlocks, 1) << id.toStdString();
  }
}

// The first and the last minute of one day must give equal documents: the hour may not reach the
// content, or two documents made on the same day would differ.
TEST(TemplateLibrary_date, sameDayGivesEqualDocumentsAndAnotherDayDiffers) {
  const QDateTime morning(QDate(2026, 3, 5), QTime(0, 1));
  const QDateTime evening(QDate(2026, 3, 5), QTime(23, 59));
  const QDateTime nextYear(QDate(2027, 12, 31), QTime(12, 0));
  for (const QString &id : legalIds()) {
    const UDFDocument first = buildOn(id, morning);
    EXPECT_EQ(first, buildOn(id, evening)) << id.toStdString();
    // The stored XML is compared on its own as well, so that equal documents with different stored
    // text would still be noticed.
    EXPECT_EQ(first.rawContentXML, buildOn(id, evening).rawContentXML) << id.toStdString();
    const UDFDocument later = buildOn(id, nextYear);
    EXPECT_NE(first.rawContentXML, later.rawContentXML) << id.toStdString();
    EXPECT_TRUE(later.plainText().contains(t("31.12.2027"))) << id.toStdString();
    // The old day must be gone, not merely joined by the new one. This also shows that a build
    // does not reuse the day of an earlier build of the same template.
    EXPECT_FALSE(later.plainText().contains(t("05.03.2026"))) << id.toStdString();
  }
}

TEST(TemplateLibrary_date, dayIsTakenInTheLocalZone) {
  // 23:30 at UTC-10 is already the next day in every zone east of it; the local day of the
  // same moment is what the document must print.
  const QDateTime moment(QDate(2026, 3, 5), QTime(23, 30), Qt::OffsetFromUTC, -10 * 3600);
  // Computed with the zone of the machine that runs the test, so it holds anywhere. The moment is
  // 09:30 UTC on 6 March: at UTC+3 the document must print "06.03.2026", at UTC-10 "05.03.2026".
  const QString expected = moment.toLocalTime().date().toString(QStringLiteral("dd.MM.yyyy"));
  EXPECT_TRUE(buildOn(t("ihtarname"), moment).plainText().contains(". " + expected));
}

TEST(TemplateLibrary_layout, everyBlockHasItsKindAndSpacing) {
  // Each kind stands for one look in lookOf. body and request look the same and differ only in
  // role. signature is a single paragraph with two lines, while the three sig kinds are separate
  // one-line paragraphs, as "dava-dilekcesi" has them.
  enum Kind {
    centred,
    centredItalic,
    title,
    heading,
    headingBoldOnly,
    body,
    request,
    signature,
    sigBold,
    sigRegular,
    sigSmallItalic,
    table
  };
  // Spacing is given per block and not per kind, because the same kind is spaced differently from
  // place to place: a heading has 10 above in one spot and 8 in another. For a table the three
  // numbers are not checked.
  struct BlockLook {
    Kind kind;
    double above, below, firstLine;
  };
  struct Case {
    const char *id;
    std::vector<BlockLook> blocks;
  };
  // One entry per top-level block, in document order. Adding or removing a paragraph in a template
  // shifts the entries after it, so this table, the token table and the fixed lines below have to
  // be changed together.
  const std::vector<Case> cases{
      {"dava-dilekcesi",
       {{centred, 0, 2, 0},
        {centred, 0, 14, 0},
        {table, 0, 0, 0},
        {heading, 10, 6, 0},
        {body, 0, 6, 28},
        {body, 0, 6, 28},
        {heading, 8, 4, 0},
        {body, 0, 6, 0},
        {heading, 8, 4, 0},
        {body, 0, 6, 0},
        {heading, 8, 4, 0},
        {request, 0, 18, 28},
        {sigBold, 0, 2, 0},
        {sigRegular, 0, 2, 0},
        {sigSmallItalic, 0, 6, 0}}},
      {"cevap-dilekcesi",
       {{centred, 0, 10, 0},
        {table, 0, 0, 0},
        {heading, 10, 6, 0},
        {body, 0, 6, 28},
        {heading, 8, 6, 0},
        {body, 0, 6, 28},
        {heading, 8, 6, 0},
        {body, 0, 6, 0},
        {heading, 8, 6, 0},
        {request, 0, 16, 28},
        {signature, 0, 6, 0}}},
      {"icra-itiraz",
       {{centred, 0, 12, 0},
        {table, 0, 0, 0},
        {heading, 10, 6, 0},
        {body, 0, 6, 28},
        {body, 0, 6, 28},
        {heading, 8, 6, 0},
        {request, 0, 18, 28},
        {signature, 0, 6, 0}}},
      {"istinaf-dilekcesi",
       {{centred, 0, 2, 0},
        {centredItalic, 0, 2, 0},
        {centred, 0, 12, 0},
        {table, 0, 0, 0},
        {heading, 10, 6, 0},
        {body, 0, 6, 28},
        {body, 0, 6, 28},
        {heading, 8, 6, 0},
        {request, 0, 18, 28},
        {signature, 0, 6, 0}}},
      {"suc-duyurusu",
       {{centred, 0, 12, 0},
        {table, 0, 0, 0},
        {heading, 10, 6, 0},
        {body, 0, 6, 28},
        {heading, 8, 6, 0},
        {body, 0, 6, 0},
        {heading, 8, 6, 0},
        {request, 0, 18, 28},
        {signature, 0, 6, 0}}},
      {"bilirkisi-raporu",
       {{title, 0, 12, 0},
        {table, 0, 0, 0},
        {headingBoldOnly, 12, 6, 0},
        {body, 0, 6, 24},
        {headingBoldOnly, 8, 6, 0},
        {body, 0, 6, 24},
        {headingBoldOnly, 8, 6, 0},
        {request, 0, 18, 24},
        {signature, 0, 6, 0}}},
      {"ihtarname",
       {{title, 0, 12, 0},
        {table, 0, 0, 0},
        {headingBoldOnly, 10, 6, 0},
        {body, 0, 6, 28},
        {body, 0, 6, 28},
        {request, 0, 18, 28},
        {signature, 0, 6, 0}}},
      {"arabuluculuk-basvuru",
       {{centred, 0, 12, 0},
        {table, 0, 0, 0},
        {heading, 10, 6, 0},
        {body, 0, 6, 28},
        {body, 0, 6, 28},
        {heading, 8, 6, 0},
        {request, 0, 18, 28},
        {signature, 0, 6, 0}}},
      {"azilname-yetki", {{title, 0, 12, 0}, {table, 0, 0, 0}, {heading, 10, 6, 0}, {request, 0, 22, 28}, {signature, 0, 6, 0}}},
  };
  // What a kind decides by itself: alignment, font style and size. Spacing and indent come from
  // BlockLook.
  struct Look {
    UDFAlignment alignment;
    bool bold, italic, underline;
    double size;
  };
  auto lookOf = [](Kind kind) -> Look {
    switch (kind) {
    case centred:
      return {UDFAlignment::center, true, false, false, 12};
    case centredItalic:
      return {UDFAlignment::center, false, true, false, 12};
    case title:
      return {UDFAlignment::center, true, false, false, 14};
    case heading:
      return {UDFAlignment::left, true, false, true, 12};
    case headingBoldOnly:
      return {UDFAlignment::left, true, false, false, 12};
    case body:
    case request:
    // The entry for table only completes the switch; the loop below moves on to the next block
    // before it would ask for a table's look.
    case table:
      return {UDFAlignment::justify, false, false, false, 12};
    case signature:
    case sigBold:
      return {UDFAlignment::right, true, false, false, 12};
    case sigRegular:
      return {UDFAlignment::right, false, false, false, 12};
    case sigSmallItalic:
      return {UDFAlignment::right, false, true, false, 10};
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
  };
  for (const Case &c : cases) {
    const UDFDocument document = buildOn(t(c.id));
    // Fatal, because the loop indexes the document's blocks by the length of the expected list.
    ASSERT_EQ(document.blocks.size(), c.blocks.size()) << c.id;
    for (size_t index = 0; index < c.blocks.size(); ++index) {
      const BlockLook &want = c.blocks[index];
      // Messages count blocks from 1, whereas the table of fixed lines in the next test counts
      // them from 0.
      const std::string where = std::string(c.id) + " block " + std::to_string(index + 1);
      const UDFBlock &block = document.blocks[index];
      // Only the presence and place of the table matter here; its cells are checked by the
      // TemplateLibrary_tables tests.
      if (want.kind == table) {
        EXPECT_NE(block.asTable(), nullptr) << where;
        continue;
      }
      const UDFParagraph *paragraph = block.asParagraph();
      ASSERT_NE(paragraph, nullptr) << where;
      // Checks what all lines share, such as family, colour and line spacing. The expectations
      // after it cover what differs between kinds.
      expectLibraryTextStyle(*paragraph, where);
      const Look look = lookOf(want.kind);
      const UDFTextRun &run = onlyRun(*paragraph);
      EXPECT_EQ(paragraph->alignment, look.alignment) << where;
      EXPECT_EQ(run.bold, look.bold) << where;
      EXPECT_EQ(run.italic, look.italic) << where;
      EXPECT_EQ(run.underline, look.underline) << where;
      EXPECT_EQ(run.size, look.size) << where;
      EXPECT_EQ(paragraph->spaceAbove, want.above) << where;
      EXPECT_EQ(paragraph->spaceBelow, want.below) << where;
      EXPECT_EQ(paragraph->firstLineIndent, want.firstLine) << where;
      // A signature holds its role and its name in one run, parted by a single line feed, as in
      // "Davalı Vekili\nAv. [Adı Soyadı]". The other kinds must stay on one line.
      const int lineFeeds = static_cast<int>(run.text.count(QLatin1Char('\n')));
      EXPECT_EQ(lineFeeds, want.kind == signature ? 1 : 0) << where;
    }
  }
}

TEST(TemplateLibrary_layout, exactTextsOfFixedLines) {
  struct Case {
    const char *id;
    // Counted from 0, with the table included: block 2 of "cevap-dilekcesi" is the first heading,
    // after the court line and the table.
    size_t block;
    const char *text;
  };
  const Case cases[] = {
      {"dava-dilekcesi", 0, "T.C."},
      {"dava-dilekcesi", 1, "... NÖBETÇİ ASLİYE HUKUK MAHKEMESİ SAYIN HAKİMLİĞİNE"},
      {"dava-dilekcesi", 7, "6100 sayılı HMK, 6098 sayılı TBK ve ilgili tüm yasal mevzuat."},
      {"dava-dilekcesi", 12, "Davacı Vekili"},
      {"dava-dilekcesi", 13, "Av. [Adı Soyadı]"},
      {"dava-dilekcesi", 14, "(e-imzalıdır)"},
      {"cevap-dilekcesi", 2, "İLK İTİRAZLARIMIZ VE USULE İLİŞKİN BEYANLAR"},
      {"cevap-dilekcesi", 10, "Davalı Vekili\nAv. [Adı Soyadı]"},
      {"icra-itiraz", 0, "... İCRA MÜDÜRLÜĞÜNE"},
      {"icra-itiraz", 7, "İtiraz Eden (Borçlu)\n[Adı Soyadı]"},
      {"istinaf-dilekcesi", 1, "Gönderilmek Üzere"},
      {"istinaf-dilekcesi", 9, "İstinaf Başvurusunda Bulunan Vekili\nAv. [Adı Soyadı]"},
      {"suc-duyurusu", 0, "... CUMHURİYET BAŞSAVCILIĞINA"},
      {"suc-duyurusu", 8, "Müşteki\n[Adı Soyadı]"},
      {"bilirkisi-raporu", 0, "BİLİRKİŞİ RAPORU"},
      {"bilirkisi-raporu", 6, "3. DEĞERLENDİRME VE SONUÇ"},
      {"ihtarname", 2, "SAYIN MUHATAP,"},
      {"ihtarname", 6, "Keşideci Vekili\nAv. [VEKİL AD SOYAD]"},
      {"arabuluculuk-basvuru", 0, "[ADLİYE ADI] ARABULUCULUK BÜROSUNA"},
      {"arabuluculuk-basvuru", 4, "Talep kalemleri: [TALEP KALEMLERİ (ör. kıdem/ihbar tazminatı, ticari alacak, kira tespiti)]."},
      {"azilname-yetki", 0, "YETKİ BELGESİ"},
      {"azilname-yetki", 4, "Yetki Veren\nAv. [YETKİ VEREN AVUKAT]"},
  };
  for (const Case &c : cases) {
    const UDFDocument document = buildOn(t(c.id));
    // Fatal, so that a template with fewer blocks fails with its id instead of being indexed past
    // its end.
    ASSERT_LT(c.block, document.blocks.size()) << c.id;
    const UDFParagraph *paragraph = document.blocks[c.block].asParagraph();
    ASSERT_NE(paragraph, nullptr) << c.id << " " << c.block;
    // The whole text of the run is compared, so a changed space or full stop fails too.
    EXPECT_EQ(onlyRun(*paragraph).text, t(c.text)) << c.id << " " << c.block;
  }
}

TEST(TemplateLibrary_layout, requestSentencesKeepTheirFixedFragments) {
  struct Case {
    const char *id;
    // Parts that must occur somewhere in the request sentence, in any order. An empty list means
    // that only the closing words are checked.
    std::vector<const char *> fragments;
    const char *closing;
  };
  const Case cases[] = {
      {"dava-dilekcesi", {}, "saygılarımızla arz ve talep ederiz."},
      {"cevap-dilekcesi", {}, "saygılarımızla arz ve talep ederiz."},
      {"icra-itiraz", {"İİK m. 66", "DURDURULMASINA"}, "saygıyla talep ederim."},
      {"istinaf-dilekcesi", {"KALDIRILMASINA"}, "saygılarımızla arz ve talep ederiz."},
      {"suc-duyurusu", {}, "saygılarımla arz ve talep ederim."},
      {"bilirkisi-raporu", {"Takdir Sayın Mahkemeye ait olmak üzere"}, "saygıyla sunulmuştur."},
      {"ihtarname", {"Sayın Noter;"}, "talep ederiz."},
      {"arabuluculuk-basvuru", {}, "saygıyla talep ederiz."},
      {"azilname-yetki",
       {"1136 sayılı Avukatlık Kanunu'nun 56. maddesi", "Av. [YETKİLENDİRİLEN AVUKAT]"},
       "yetkilendirilmiştir."},
  };
  const QString date = t("05.03.2026");
  for (const Case &c : cases) {
    const UDFDocument document = buildOn(t(c.id));
    QString request;
    // The request is recognised by the day at its end. Asking for a paragraph first keeps tables
    // out of the choice.
    for (const UDFBlock &block : document.blocks)
      if (block.asParagraph() && block.plainText().endsWith(date))
        request = block.plainText();
    // Fatal with the template's id: without a dated paragraph the comparisons below would run
    // against an empty string.
    ASSERT_FALSE(request.isEmpty()) << c.id;
    // The closing words carry their own full stop, so together with the space and the day they
    // agree with the ". " that the date test looks for.
    EXPECT_TRUE(request.endsWith(t(c.closing) + " " + date)) << c.id << ": " << request.toStdString();
    for (const char *fragment : c.fragments)
      EXPECT_TRUE(request.contains(t(fragment))) << c.id << ": " << fragment;
  }
  // Fixed fragments of the other long paragraphs.
  EXPECT_TRUE(buildOn("dava-dilekcesi").blocks[9].plainText().startsWith(t("Sözleşme, fatura, ihtarname")));
  EXPECT_TRUE(buildOn("icra-itiraz").blocks[3].plainText().contains(t(".../.../2026")));
  EXPECT_TRUE(buildOn("icra-itiraz").blocks[3].plainText().contains(t("yasal 7 günlük süresi")));
  // These two paragraphs carry their number as typed text. The style check requires them not to be
  // list paragraphs, so nothing else would number them.
  EXPECT_TRUE(buildOn("ihtarname").blocks[3].plainText().startsWith(t("1. ")));
  EXPECT_TRUE(buildOn("ihtarname").blocks[4].plainText().startsWith(t("2. ")));
  const QString mediation = buildOn("arabuluculuk-basvuru").blocks[3].plainText();
  EXPECT_TRUE(mediation.contains(t("6325 sayılı Hukuk Uyuşmazlıklarında Arabuluculuk Kanunu")));
  EXPECT_TRUE(mediation.contains(t("dava şartı / ihtiyari arabuluculuk")));
}

// Covers eight of the nine legal templates. "bilirkisi-raporu" is missing on purpose, as its table
// is a bordered grid with two columns and has a test of its own.
TEST(TemplateLibrary_tables, partyTablesAreBorderlessLabelColonValue) {
  struct Case {
    const char *id;
    std::vector<std::pair<const char *, const char *>> rows;
  };
  const std::vector<Case> cases{
      {"dava-dilekcesi",
       {{"DAVACI", "[Adı Soyadı / Unvanı] (T.C. Kimlik No: [XXXXXXXXXXX])"},
        {"ADRES", "[Açık Tebligat Adresi]"},
        {"VEKİLİ", "Av. [Adı Soyadı] ([Baro / Sicil No])"},
        {"DAVALI", "[Davalı Adı Soyadı / Unvanı]"},
        {"ADRES", "[Davalı Adresi]"},
        {"DAVA KONUSU", "[Dava konusunun kısa özeti]"},
        {"HARCA ESAS DEĞER", "[Tutar TL]"}}},
      {"cevap-dilekcesi",
       {{"DOSYA NO", "2026/... Esas"},
        {"CEVAP VEREN (DAVALI)", "[Adı Soyadı / Unvanı]"},
        {"VEKİLİ", "Av. [Adı Soyadı]"},
        {"DAVACI", "[Davacı Adı Soyadı]"},
        {"KONU", "Dava dilekçesine karşı cevaplarımızın ve delillerimizin sunulmasından ibarettir."}}},
      {"icra-itiraz",
       {{"DOSYA NO", "2026/... Esas"},
        {"İTİRAZ EDEN (BORÇLU)", "[Adı Soyadı] (T.C. Kimlik No: [XXXXXXXXXXX])"},
        {"ALACAKLI", "[Alacaklı Adı Soyadı / Unvanı]"},
        {"KONU", "Ödeme emrine, borca, faize ve tüm fer'ilerine itirazlarımızın sunulması ile takibin "
                 "durdurulması talebidir."}}},
      {"istinaf-dilekcesi",
       {{"DOSYA NO", "2026/... Esas · 2026/... Karar"},
        {"İSTİNAF YOLUNA BAŞVURAN", "[Adı Soyadı / Unvanı]"},
        {"VEKİLİ", "Av. [Adı Soyadı]"},
        {"KARŞI TARAF", "[Karşı Taraf Adı Soyadı / Unvanı]"},
        {"TEBLİĞ TARİHİ", ".../.../2026"},
        {"KONU", "İlk derece mahkemesi kararının istinaf incelemesi sonucunda kaldırılması talebidir."}}},
      {"suc-duyurusu",
       {{"MÜŞTEKİ", "[Adı Soyadı] (T.C. Kimlik No: [XXXXXXXXXXX])"},
        {"ADRES", "[Müşteki Adresi]"},
        {"ŞÜPHELİ", "[Adı Soyadı / Kimliği Meçhul]"},
        {"SUÇ", "[TCK maddesi / suç tanımı]"},
        {"SUÇ TARİHİ", ".../.../2026"}}},
      {"ihtarname",
       {{"KEŞİDECİ", "[KEŞİDECİ AD SOYAD / UNVAN] (T.C. Kimlik / VKN: [TCKN / VKN])"},
        {"VEKİLİ", "Av. [VEKİL AD SOYAD] — [BARO VE SİCİL NO]"},
        {"MUHATAP", "[MUHATAP AD SOYAD / UNVAN]"},
        {"MUHATAP ADRESİ", "[MUHATAP ADRESİ]"},
        {"KONU", "[Sözleşme feshi / alacak ödenmesi / tahliye ihtarı özeti]"}}},
      {"arabuluculuk-basvuru",
       {{"BAŞVURUCU", "[BAŞVURUCU AD SOYAD / UNVAN] (T.C. / VKN: [TCKN / VKN])"},
        {"VEKİLİ", "Av. [VEKİL AD SOYAD]"},
        {"KARŞI TARAF", "[KARŞI TARAF AD SOYAD / UNVAN]"},
        {"KARŞI TARAF ADRESİ", "[KARŞI TARAF ADRESİ]"},
        {"UYUŞMAZLIK TÜRÜ", "[İş Hukuku / Ticari / Kira / Tüketici Uyuşmazlığı]"}}},
      {"azilname-yetki",
       {{"YETKİ VEREN AVUKAT", "Av. [YETKİ VEREN AVUKAT] — [YETKİ VEREN BARO / SİCİL NO]"},
        {"YETKİLENDİRİLEN AVUKAT", "Av. [YETKİLENDİRİLEN AVUKAT] — [YETKİLENDİRİLEN BARO / SİCİL NO]"},
        {"VEKİL EDEN (MÜVEKKİL)", "[MÜVEKKİL AD SOYAD / UNVAN]"},
        {"VEKALETNAME BİLGİSİ", "[NOTER ADI] · [TARİH] · [YEVMİYE NO]"},
        {"İLGİLİ DOSYA / MAHKEME", "[MAHKEME / İCRA DAİRESİ] — [ESAS NO]"}}},
  };
  for (const Case &c : cases) {
    const UDFDocument document = buildOn(t(c.id));
    const UDFTable *table = nullptr;
    // Keeps the last table found, which is the only one, as the token test checks.
    for (const UDFBlock &block : document.blocks)
      if (block.asTable())
        table = block.asTable();
    ASSERT_NE(table, nullptr) << c.id;
    EXPECT_EQ(table->tableName, t("Taraflar")) << c.id;
    EXPECT_EQ(table->columnCount, 3) << c.id;
    // Label, colon and value columns add up to 130 + 18 + 319 = 467, the same total as the
    // report's grid with 160 + 307. A change to one column has to be balanced in another to keep
    // the tables equally wide.
    EXPECT_EQ(table->columnSpans, (std::vector<double>{130, 18, 319})) << c.id;
    EXPECT_EQ(table->border, t("borderNone")) << c.id;
    // Fatal, since the rows are indexed by the length of the expected list. The order of the rows
    // counts too: "ADRES" occurs twice in "dava-dilekcesi", once for each party.
    ASSERT_EQ(table->rows.size(), c.rows.size()) << c.id;
    for (size_t index = 0; index < c.rows.size(); ++index) {
      const UDFTableRow &row = table->rows[index];
      const std::string where = std::string(c.id) + " row " + std::to_string(index + 1);
      // Three optional settings in one check: a row must leave its name, height and border unset.
      EXPECT_FALSE(row.rowName || row.height || row.border) << where;
      EXPECT_EQ(row.rowType, t("dataRow")) << where;
      ASSERT_EQ(row.cells.size(), 3u) << where;
      // Expected texts by column. The colon has a cell to itself, so colons line up below each
      // other whatever the length of the label.
      const QString texts[] = {t(c.rows[index].first), QStringLiteral(":"), t(c.rows[index].second)};
      const UDFAlignment alignments[] = {UDFAlignment::left, UDFAlignment::center, UDFAlignment::left};
      for (size_t column = 0; column < 3; ++column) {
        const UDFTableCell &cell = row.cells[column];
        EXPECT_EQ(cell.colSpan, 1) << where;
        EXPECT_EQ(cell.rowSpan, 1) << where;
        EXPECT_EQ(cell.verticalAlign, UDFCellVerticalAlign::top) << where;
        EXPECT_FALSE(cell.fillColor) << where;
        EXPECT_EQ(cell.border, t("borderNone")) << where;
        EXPECT_EQ(cell.borderStyle, UDFCellBorderStyle::none) << where;
        // Width and colour keep their values although the style is none, so a cell is without a
        // border by its style and not by a zero width.
        EXPECT_EQ(cell.borderWidth, 0.75) << where;
        EXPECT_EQ(cell.borderColor, UDFARGBColor::black()) << where;
        EXPECT_EQ(cell.borderSpec, 0) << where;
        ASSERT_EQ(cell.blocks.size(), 1u) << where;
        const UDFParagraph *paragraph = cell.blocks.front().asParagraph();
        ASSERT_NE(paragraph, nullptr) << where;
        expectLibraryTextStyle(*paragraph, where);
        EXPECT_EQ(paragraph->alignment, alignments[column]) << where;
        EXPECT_EQ(paragraph->spaceAbove, 0.0) << where;
        // Rows stand closer together than the text below them: 3 under a cell's paragraph against
        // 6 under most body paragraphs.
        EXPECT_EQ(paragraph->spaceBelow, 3.0) << where;
        EXPECT_EQ(onlyRun(*paragraph).text, texts[column]) << where;
        // Label and colon are bold, the value in the third column is not.
        EXPECT_EQ(onlyRun(*paragraph).bold, column < 2) << where;
        EXPECT_EQ(onlyRun(*paragraph).size, 12.0) << where;
      }
    }
  }
}

// The placeholder wizard fills a token everywhere it stands: two parties sharing one token
// would get one name. Each row of a template's table asks for tokens no other row asks for.
TEST(TemplateLibrary_tables, everyPartyLineHasTokensOfItsOwn) {
  for (const QString &id : legalIds()) {
    const UDFDocument document = buildOn(id);
    // Started anew for each template, because the same token may well be used in different
    // templates; only rows of one document must not share it.
    QSet<QString> seen;
    for (const UDFBlock &block : document.blocks) {
      if (const UDFTable *table = block.asTable()) {
        for (const UDFTableRow &row : table->rows) {
          // Only the last cell, the value, is scanned. scanTokens lists a token once however often
          // it stands in the cell, so a repeat within one row passes and a repeat in another row
          // fails.
          for (const TokenCount &token : scanTokens(row.cells.back().plainText())) {
            EXPECT_FALSE(seen.contains(token.token)) << id.toStdString() << ": " << token;
            seen.insert(token.token);
          }
        }
      }
    }
  }
  // Filling the first party's token leaves the other party's line waiting for its own.
  const struct {
    const char *id;
    const char *filled;
    const char *otherLabel;
    const char *otherValue;
  } cases[] = {
      {"dava-dilekcesi", "[Adı Soyadı / Unvanı]", "DAVALI", "[Davalı Adı Soyadı / Unvanı]"},
      {"cevap-dilekcesi", "[Adı Soyadı / Unvanı]", "DAVACI", "[Davacı Adı Soyadı]"},
      {"istinaf-dilekcesi", "[Adı Soyadı / Unvanı]", "KARŞI TARAF", "[Karşı Taraf Adı Soyadı / Unvanı]"},
      {"azilname-yetki", "[YETKİ VEREN BARO / SİCİL NO]", "YETKİLENDİRİLEN AVUKAT",
       "Av. [YETKİLENDİRİLEN AVUKAT] — [YETKİLENDİRİLEN BARO / SİCİL NO]"},
  };
  for (const auto &c : cases) {
    // The keys include the brackets, so "[Adı Soyadı / Unvanı]" does not match inside "[Davalı Adı
    // Soyadı / Unvanı]", although the words are part of it.
    const UDFPlaceholderFill filled = UDFPlaceholderEngine::fill(buildOn(t(c.id)), {{t(c.filled), t("Ayşe Yılmaz")}});
    // The filled token stands once in the whole document, so a count of 2 would mean that another
    // line got the first party's data.
    EXPECT_EQ(filled.replacedCount, 1) << c.id;
    // In the plain text a row is one line with its cells parted by tabs, for example "DAVALI",
    // tab, ":", tab, "[Davalı Adı Soyadı / Unvanı]". The split compares whole lines, so extra text
    // in the row fails too.
    const auto line = t(c.otherLabel) + t("\t:\t") + t(c.otherValue);
    EXPECT_TRUE(filled.document.plainText().split(u'\n').contains(line)) << c.id << "\n"
                                                                         << filled.document.plainText().toStdString();
  }
}

// The report is the one template whose table has visible borders, two columns and a shaded label
// column, so it is checked apart from the party tables.
TEST(TemplateLibrary_tables, reportFileInformationIsABorderedShadedGrid) {
  const UDFDocument document = buildOn("bilirkisi-raporu");
  ASSERT_GE(document.blocks.size(), 2u);
  const UDFTable *table = document.blocks[1].asTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->tableName, t("DosyaBilgileri"));
  EXPECT_EQ(table->columnCount, 2);
  EXPECT_EQ(table->columnSpans, (std::vector<double>{160, 307}));
  EXPECT_EQ(table->border, t("borderCell"));
  // The third value is the day injected by buildOn, not a fixed text of the template.
  const std::pair<const char *, const char *> rows[] = {{"Mahkeme / Makam", "... Mahkemesi"},
                                                        {"Esas No", "2026/... Esas"},
                                                        {"Rapor Tarihi", "05.03.2026"},
                                                        {"Bilirkişi", "[Adı Soyadı — Uzmanlık Alanı / Sicil No]"}};
  // Fatal, because the loop below runs over the expected rows and indexes the table with them.
  ASSERT_EQ(table->rows.size(), std::size(rows));
  const UDFARGBColor shade{238, 242, 248, 255};
  for (size_t index = 0; index < std::size(rows); ++index) {
    const UDFTableRow &row = table->rows[index];
    const std::string where = "row " + std::to_string(index + 1);
    // Only the first row has the header type. Its cells look and are checked like those of the
    // other rows: the shade goes by column, not by row type.
    EXPECT_EQ(row.rowType, index == 0 ? t("headerRow") : t("dataRow")) << where;
    EXPECT_FALSE(row.rowName || row.height || row.border) << where;
    ASSERT_EQ(row.cells.size(), 2u) << where;
    for (size_t column = 0; column < 2; ++column) {
      const UDFTableCell &cell = row.cells[column];
      EXPECT_EQ(cell.colSpan, 1) << where;
      EXPECT_EQ(cell.rowSpan, 1) << where;
      EXPECT_EQ(cell.verticalAlign, UDFCellVerticalAlign::top) << where;
      EXPECT_EQ(cell.border, t("borderCell")) << where;
      EXPECT_EQ(cell.borderStyle, UDFCellBorderStyle::solid) << where;
      EXPECT_EQ(cell.borderWidth, 0.75) << where;
      EXPECT_EQ(cell.borderColor, UDFARGBColor::black()) << where;
      EXPECT_EQ(cell.borderSpec, 15) << where;
      // The value column must have no fill at all, which is not the same as a white one.
      EXPECT_EQ(cell.fillColor, column == 0 ? std::optional(shade) : std::nullopt) << where;
      ASSERT_EQ(cell.blocks.size(), 1u) << where;
      const UDFParagraph *paragraph = cell.blocks.front().asParagraph();
      ASSERT_NE(paragraph, nullptr) << where;
      expectLibraryTextStyle(*paragraph, where);
      EXPECT_EQ(paragraph->alignment, UDFAlignment::left) << where;
      // The third spacing used in tables and text: 2 here, 3 in the party tables and 6 under most
      // body paragraphs.
      EXPECT_EQ(paragraph->spaceBelow, 2.0) << where;
      EXPECT_EQ(onlyRun(*paragraph).bold, column == 0) << where;
      EXPECT_EQ(onlyRun(*paragraph).text, t(column == 0 ? rows[index].first : rows[index].second)) << where;
    }
  }
}

// The layout test sees only top-level paragraphs; this one also goes through the cells. It leaves
// out the blank page, whose run has no colour and would fail the shared style.
TEST(TemplateLibrary_tables, everyCellParagraphOfEveryTemplateHasTheLibraryStyle) {
  for (const QString &id : legalIds()) {
    const UDFDocument document = buildOn(id);
    int paragraphs = 0;
    forEachParagraph(document.blocks, [&](const UDFParagraph &paragraph) {
      ++paragraphs;
      expectLibraryTextStyle(paragraph, id.toStdString());
    });
    // Shows that the walk went into the cells. "azilname-yetki" has 5 blocks, of which 4 are
    // paragraphs, and 5 table rows of 3 cells add 15, so 19 is compared with 5. Without the cells
    // the count would be 4 and fail.
    EXPECT_GT(paragraphs, static_cast<int>(document.blocks.size()));
  }
}
