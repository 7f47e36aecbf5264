// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StudioTestSupport.h"

#include "app/studio/InspectorHeaderFooterUIState.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFInspectorTexts.h"
#include "app/studio/UDFPageSetupChoices.h"
#include "core/format/UDFXMLSerializer.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <clocale>

namespace {

// Checks what the inspector shows for a document: margin texts and steps, the XML excerpt, header
// and footer drafts, signature labels and file sizes. Most checks are tables of inputs and
// expected results run through stateless functions; the drafts test instead moves one drafts
// object through successive states of a tab. graphemeCount measures the excerpt independently of
// the code under test: the finder starts at 0 and returns each later boundary, the end of the text
// included, then -1, so the number of positive results is the number of graphemes.
int graphemeCount(const QString &text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int count = 0;
  while (finder.toNextBoundary() > 0) {
    ++count;
  }
  return count;
}

}

// The margin texts keep a point where a Turkish locale would write a comma.
TEST(UDFInspectorState, MarginTextsAlwaysUseAPoint) {
  QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
  // Both Qt's default locale and the C library's are switched, since number formatting can go
  // through either. setlocale returns null where tr_TR is not installed; the test then still runs
  // under the Qt locale alone, and the failure message leaves out the suffix.
  const char *cLocale = std::setlocale(LC_NUMERIC, "tr_TR.UTF-8");
  // Points become centimetres at 72 to the inch: 5 pt is 5 / 72 * 2.54 = 0.176, shown as 0.2.
  const std::vector<std::pair<double, QString>> cases = {
      {70.87, QStringLiteral("70.9 pt (2.5 cm)")}, {56.69, QStringLiteral("56.7 pt (2.0 cm)")},
      {5, QStringLiteral("5.0 pt (0.2 cm)")},      {200, QStringLiteral("200.0 pt (7.1 cm)")},
      {150, QStringLiteral("150.0 pt (5.3 cm)")},
  };
  for (const auto &[points, text] : cases) {
    EXPECT_EQ(UDFInspectorTexts::marginText(points), text) << points << (cLocale ? " under tr_TR" : "");
  }
}

// A step never leaves 10–150, and a margin beyond it only steps back inside.
TEST(UDFInspectorState, MarginStepsStayWithinTheRange) {
  struct Case {
    double from;
    bool up;
    bool steps;
    double to;
  };
  // A step is 4 points, clamped to the range: 148 up would be 152 and stops at 150, 5 up would be
  // 9 and lands on 10, and 200 down goes straight to 150. Where steps is false, the 0 in to is a
  // filler that is not compared.
  const std::vector<Case> cases = {
      {70, true, true, 74},  {70, false, true, 66}, {148, true, true, 150}, {12, false, true, 10},   {150, true, false, 0},
      {10, false, false, 0}, {5, true, true, 10},   {5, false, false, 0},   {200, false, true, 150}, {200, true, false, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(UDFPageSetupChoices::canStep(c.from, c.up), c.steps) << c.from << (c.up ? " up" : " down");
    if (c.steps) {
      EXPECT_DOUBLE_EQ(UDFPageSetupChoices::steppedMargin(c.from, c.up), c.to) << c.from;
    }
  }
}

TEST(UDFInspectorState, TheShownXMLStopsAfterTwelveThousandGraphemes) {
  // "e" with a combining acute and a flag are one user-perceived character each.
  const QString unit = QStringLiteral("e\u0301\U0001F1F9\U0001F1F7a");
  QString text;
  for (int i = 0; i < 5000; ++i) {
    text += unit;
  }
  // One unit is three graphemes in seven UTF-16 code units, so the text has 15000 graphemes and
  // the cut falls after 4000 units, at 28000 code units. A limit counted in code units or code
  // points would give a different length.
  const QString shown = UDFInspectorTexts::firstGraphemes(text, UDFInspectorTexts::kShownXMLGraphemes);
  EXPECT_EQ(graphemeCount(shown), 12000);
  EXPECT_TRUE(text.startsWith(shown));
  EXPECT_EQ(UDFInspectorTexts::firstGraphemes(QStringLiteral("kısa"), 12000), QStringLiteral("kısa"));

  // Without text read from a file the serializer's is shown; with one, that text as it was.
  UDFDocument document;
  document.blocks.push_back(modelParagraph(QStringLiteral("Dava")));
  EXPECT_EQ(UDFInspectorTexts::shownXML(document), UDFXMLSerializer::serialize(document));
  // The doubled space would not survive parsing and writing again, so equality shows that the text
  // is passed through untouched.
  document.rawContentXML = QStringLiteral("<?xml version=\"1.0\"?><template  format_id=\"1.8\"/>");
  EXPECT_EQ(UDFInspectorTexts::shownXML(document), *document.rawContentXML);
}

// Loading the drafts reads the document and changes nothing in it.
TEST(UDFInspectorState, DraftsAreLoadedFromTheDocument) {
  UDFDocument document;
  document.header = UDFHeader{{modelParagraph(QStringLiteral("A")), UDFBlock::pageBreak(), modelParagraph(QStringLiteral("B"))}};
  UDFFooter footer;
  footer.blocks = {modelParagraph(QStringLiteral("Alt")), modelParagraph(QStringLiteral("bilgi"))};
  footer.pageNumberSpec = QStringLiteral("BSP33_40");
  document.footer = footer;
  UDFDocumentTab tab(QUuid::createUuid(), QStringLiteral("a.udf"), {}, document, false);

  InspectorHeaderFooterUIState drafts;
  EXPECT_EQ(drafts.pageNumberCode(), QStringLiteral("BSP32_40"));
  // The spies must be attached before syncFrom to see its signals. The code starts at BSP32_40 and
  // the document holds BSP33_40, so the load is a real change.
  QSignalSpy header(&drafts, &InspectorHeaderFooterUIState::headerDraftChanged);
  QSignalSpy codeChanges(&drafts, &InspectorHeaderFooterUIState::pageNumberCodeChanged);
  drafts.syncFrom(tab);
  // Blocks are joined with a space, and the page break adds its own marker with a line feed on
  // each side, which leaves the spaces around those line feeds.
  EXPECT_EQ(drafts.headerDraft(), QStringLiteral("A \n--- SAYFA SONU ---\n B"));
  EXPECT_EQ(drafts.footerDraft(), QStringLiteral("Alt bilgi"));
  EXPECT_EQ(drafts.pageNumberCode(), QStringLiteral("BSP33_40"));
  EXPECT_EQ(drafts.syncedTabID(), tab.id());
  EXPECT_EQ(header.count(), 1);
  EXPECT_EQ(codeChanges.count(), 1);
  EXPECT_EQ(tab.document(), document);
  EXPECT_FALSE(tab.isDirty());

  // A footer without a page number, then no footer and no header at all: empty drafts.
  document.footer->pageNumberSpec.reset();
  tab.setDocument(document);
  drafts.syncFrom(tab);
  // A missing number gives an empty code, not the BSP32_40 a new drafts object starts with.
  EXPECT_EQ(drafts.pageNumberCode(), QString());
  EXPECT_EQ(drafts.footerDraft(), QStringLiteral("Alt bilgi"));
  tab.setDocument(UDFDocument{});
  drafts.syncFrom(tab);
  EXPECT_EQ(drafts.headerDraft(), QString());
  EXPECT_EQ(drafts.footerDraft(), QString());
  EXPECT_EQ(drafts.pageNumberCode(), QString());
}

TEST(UDFInspectorState, SignatureStatusesAndSizesReadAsTheUserExpects) {
  struct Case {
    UDFSignatureStatus status;
    QString symbol;
    UDFInspectorTexts::StatusTone tone;
    QString english;
    QString turkish;
  };
  using Tone = UDFInspectorTexts::StatusTone;
  const std::vector<Case> cases = {
      {UDFSignatureStatus::unsigned_, QStringLiteral("doc.badge.ellipsis"), Tone::muted, QStringLiteral("Unsigned Document"),
       QStringLiteral("İmzasız Belge")},
      {UDFSignatureStatus::verifiedTrusted, QStringLiteral("checkmark.seal.fill"), Tone::success,
       QStringLiteral("Verified E-Signature"), QStringLiteral("Doğrulanmış E-İmza")},
      {UDFSignatureStatus::cryptographicallyValidUntrustedRoot, QStringLiteral("checkmark.shield.fill"), Tone::success,
       QStringLiteral("Integrity Verified (Local CA)"), QStringLiteral("Bütünlük Doğrulandı (e-İmza)")},
      {UDFSignatureStatus::invalidOrTampered, QStringLiteral("xmark.octagon.fill"), Tone::danger,
       QStringLiteral("Invalid / Tampered Signature!"), QStringLiteral("Geçersiz / Değiştirilmiş İmza!")},
      {UDFSignatureStatus::malformed, QStringLiteral("exclamationmark.triangle.fill"), Tone::warning,
       QStringLiteral("Malformed Signature"), QStringLiteral("Bozuk İmza Yapısı")},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(UDFInspectorTexts::signatureStatusSymbol(c.status), c.symbol);
    // The symbol names the failing row, as two statuses share the success tone.
    EXPECT_EQ(UDFInspectorTexts::signatureStatusTone(c.status), c.tone) << c.symbol.toStdString();
    EXPECT_EQ(UDFInspectorTexts::signatureStatusTitle(c.status, VelkLanguage::en), c.english);
    EXPECT_EQ(UDFInspectorTexts::signatureStatusTitle(c.status, VelkLanguage::tr), c.turkish);
  }

  const std::vector<std::tuple<qint64, QString, QString>> sizes = {
      {0, QStringLiteral("0 bytes"), QStringLiteral("0 bayt")},
      {842, QStringLiteral("842 bytes"), QStringLiteral("842 bayt")},
      {12400, QStringLiteral("12 KB"), QStringLiteral("12 KB")},
      {1400000, QStringLiteral("1.4 MB"), QStringLiteral("1,4 MB")},
  };
  // Units are decimal: 1400000 bytes is 1.4 MB, where steps of 1024 would give 1.3. Kilobytes are
  // rounded to whole numbers, 12.4 to 12. Unlike the margin texts, sizes follow the language, so
  // Turkish writes 1,4.
  for (const auto &[bytes, english, turkish] : sizes) {
    EXPECT_EQ(UDFInspectorTexts::byteCount(bytes, VelkLanguage::en), english);
    EXPECT_EQ(UDFInspectorTexts::byteCount(bytes, VelkLanguage::tr), turkish);
  }
}
