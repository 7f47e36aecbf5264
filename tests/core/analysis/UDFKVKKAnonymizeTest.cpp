// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFKVKKAnonymizer.h"

#include "tests/core/analysis/SignedDocumentSupport.h"
#include "tests/support/CarriedEntriesForm.h"

#include <gtest/gtest.h>

namespace {

using namespace ModelTestSupport;

const QString kTckn = QStringLiteral("12345678950");
const QString kTcknMarker = QStringLiteral("[T.C. KİMLİK GİZLENDİ]");
const QString kPhoneMarker = QStringLiteral("[TELEFON GİZLENDİ]");

UDFInlineNode boldRun(const QString &text) { return UDFInlineNode::text(UDFTextRun{.text = text, .bold = true}); }

UDFInlineNode field(const QString &name, const QString &value) {
  return UDFInlineNode::field(UDFField{.name = name, .value = value});
}

const UDFParagraph &paragraphAt(const UDFDocument &document, std::size_t index) {
  return *document.blocks.at(index).asParagraph();
}

QString runText(const UDFParagraph &paragraph, std::size_t index) { return paragraph.inlines.at(index).asText()->text; }

// With nothing to mask the copy's content is the document's; of its container it still keeps
// nothing, as a copy made to be handed out must not: the signature names its signer and the
// properties' verification code fetches the unmasked original.
TEST(KVKK_anonymize, nothingSelectedKeepsTheContentAndNoneOfTheContainer) {
  UDFDocument document = signedDocument({textBlock("TC " + kTckn)});
  document.carriedEntries = {{"sign.sgn", "signature"}, {"documentproperties.xml", "uyapdogrulamakodu=Kx9\n"}};
  document.contentEntry = UDFArchiveEntrySummary::make("content.xml", 1, 1, 1);
  UDFDocument contentOnly = document;
  contentOnly.carriedEntries.clear();
  contentOnly.contentEntry.reset();
  const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(document);
  ASSERT_EQ(findings.size(), 1U);
  const struct {
    const char *name;
    std::vector<UDFKVKKFinding> findings;
    std::optional<QSet<QString>> selected;
  } cases[] = {
      {"no findings", {}, std::nullopt},
      {"empty selection", findings, QSet<QString>{}},
      {"selection of unknown ids", findings, QSet<QString>{"tckn::1"}},
      {"only an empty value", {UDFKVKKFinding{UDFKVKKCategory::email, "", "***", 1}}, std::nullopt},
  };
  for (const auto &c : cases) {
    const UDFKVKKAnonymization result = UDFKVKKAnonymizer::anonymize(document, c.findings, c.selected);
    EXPECT_EQ(result.document, contentOnly) << c.name;
    EXPECT_EQ(result.replacementsApplied, 0) << c.name;
    EXPECT_TRUE(result.remaining.empty()) << c.name;
    EXPECT_EQ(result.leftOut.size(), 2U) << c.name;
  }
}

// Every entry beside content.xml is left out of the copy and named with what it would give away:
// the court's editor's properties by the keys they hold (the verification code and the registry
// number by what they are), an info entry by its fields, a signature, and anything the scan
// cannot read.
TEST(KVKK_anonymize, namesEveryEntryItLeavesOutWithWhatItHolds) {
  UDFDocument document = signedDocument({textBlock("TC " + kTckn)});
  document.carriedEntries = {
      {"sign.sgn", "signature"},
      {"documentproperties.xml", "#Mon Oct 27\nuyapdogrulamakodu=Kx9\\u00E7\nuyapsicil=1234\nbirim=x\n"},
      {"info.xml", "<info><author>Av. A</author><date>1.1.2025</date><title>Dilekçe</title></info>"},
      {"meta/info.xml", "<bilgi/>"},
      {"resimler/logo.png", "\x89PNG"},
  };
  const UDFKVKKAnonymization result = UDFKVKKAnonymizer::anonymize(document, UDFKVKKAnonymizer::scan(document));
  EXPECT_EQ(result.replacementsApplied, 1);
  EXPECT_TRUE(result.document.carriedEntries.empty());
  EXPECT_FALSE(result.document.signatureData().has_value());
  const struct {
    QString tr;
    QString en;
  } expected[] = {
      {"sign.sgn (e-imza ve imzacının kimliği)", "sign.sgn (the e-signature and its signer's identity)"},
      {"documentproperties.xml (birim, UYAP doğrulama kodu, UYAP sicil numarası)",
       "documentproperties.xml (court unit, UYAP verification code, UYAP registry number)"},
      {"info.xml (yazar, tarih, başlık)", "info.xml (author, date, title)"},
      {"meta/info.xml (belge bilgileri)", "meta/info.xml (document information)"},
      {"resimler/logo.png (kişisel veri için taranamayan içerik)",
       "resimler/logo.png (content the scan cannot check for personal data)"},
  };
  ASSERT_EQ(result.leftOut.size(), std::size(expected));
  for (std::size_t i = 0; i < result.leftOut.size(); ++i) {
    EXPECT_EQ(result.leftOut[i].lineTR(), expected[i].tr);
    EXPECT_EQ(result.leftOut[i].lineEN(), expected[i].en);
  }
  EXPECT_EQ(UDFKVKKAnonymizer::leftOutEntries(document), result.leftOut);
}

// The court's editor's properties are named by the keys they hold whichever form Java wrote them
// in: the XML form's entry and comment elements are no keys of their own.
TEST(KVKK_anonymize, namesWhatTheCourtsPropertiesHoldInEitherForm) {
  const struct {
    const char *form;
    CarriedEntriesForm::Entry properties;
  } cases[] = {
      {"text", CarriedEntriesForm::documentProperties()},
      {"XML", CarriedEntriesForm::documentPropertiesInXML()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.form);
    const UDFKVKKLeftOutEntry entry = UDFKVKKLeftOutEntry::of({c.properties.first, c.properties.second});
    EXPECT_EQ(entry.kind, UDFKVKKLeftOutEntry::Kind::documentProperties);
    EXPECT_EQ(entry.lineTR(), "documentproperties.xml (birim, UYAP doğrulama kodu, UYAP sicil numarası)");
    EXPECT_EQ(entry.lineEN(), "documentproperties.xml (court unit, UYAP verification code, UYAP registry number)");
  }
}

TEST(KVKK_anonymize, masksHeaderBodyFooterFieldsAndNestedCells) {
  UDFDocument document = signedDocument({textBlock("Davacı TC: " + kTckn),
                                         tableBlock({row({cell({tableBlock({row({cell({textBlock("iç hücre " + kTckn)})})})})})}),
                                         UDFBlock::paragraph(paragraph({field("tc", kTckn), field(kTckn, "")}))});
  document.header = UDFHeader{{textBlock(kTckn)}};
  UDFFooter footer;
  footer.blocks = {textBlock("Tel 0532 123 45 67")};
  footer.pageNumberSpec = QStringLiteral("1");
  document.footer = footer;

  const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(document);
  ASSERT_EQ(findings.size(), 2U); // the phone number and the identity number
  // Header, body, nested cell, field value, and the empty field's name shown as "{…}".
  EXPECT_EQ(findings[1].occurrences, 5);
  const UDFKVKKAnonymization result = UDFKVKKAnonymizer::anonymize(document, findings);

  EXPECT_EQ(result.replacementsApplied, 5);
  EXPECT_EQ(runText(*result.document.header->blocks[0].asParagraph(), 0), kTcknMarker);
  EXPECT_EQ(runText(paragraphAt(result.document, 0), 0), "Davacı TC: " + kTcknMarker);
  const UDFTable &outer = *result.document.blocks[1].asTable();
  const UDFTable &inner = *outer.rows[0].cells[0].blocks[0].asTable();
  EXPECT_EQ(runText(*inner.rows[0].cells[0].blocks[0].asParagraph(), 0), "iç hücre " + kTcknMarker);
  const UDFParagraph &fields = paragraphAt(result.document, 2);
  EXPECT_EQ(fields.inlines[0].asField()->value, kTcknMarker);
  EXPECT_EQ(fields.inlines[0].asField()->name, "tc");
  EXPECT_EQ(fields.inlines[1].asField()->name, kTckn); // a field's name is never rewritten
  EXPECT_EQ(runText(*result.document.footer->blocks[0].asParagraph(), 0), "Tel " + kPhoneMarker);
  EXPECT_EQ(result.document.footer->pageNumberSpec, footer.pageNumberSpec);

  EXPECT_FALSE(result.document.signatureData().has_value());
  EXPECT_NE(result.document.rawContentXML, document.rawContentXML);
  EXPECT_NE(result.document.rawContentXMLData, document.rawContentXMLData);
  // The empty field shows its name as "{12345678950}" in the plain text: still there.
  ASSERT_EQ(result.remaining.size(), 1U);
  EXPECT_EQ(result.remaining[0].id(), "tckn::" + kTckn);
  EXPECT_EQ(result.remaining[0].occurrences, 1);
}

TEST(KVKK_anonymize, valueSplitAcrossRunsOfOneParagraphIsMasked) {
  const struct {
    const char *name;
    std::vector<QString> runs;
    std::vector<std::pair<QString, bool>> masked; // text and boldness of the runs that remain
  } cases[] = {
      {"half bold", {"TC: 123456", "78950"}, {{"TC: " + kTcknMarker, false}}},
      {"text after the value stays in its run",
       {"TC: 1234", "5678950 ve", " son"},
       {{"TC: " + kTcknMarker, false}, {" ve", true}, {" son", false}}},
      {"over three runs", {"1234", "567", "8950."}, {{kTcknMarker, false}, {".", false}}},
      {"in one run and split", {kTckn + " ve 123", "45678950"}, {{kTcknMarker + " ve " + kTcknMarker, false}}},
  };
  for (const auto &c : cases) {
    UDFParagraph p;
    for (std::size_t k = 0; k < c.runs.size(); ++k) {
      p.inlines.push_back(k % 2 ? boldRun(c.runs[k]) : run(c.runs[k]));
    }
    const UDFDocument document = signedDocument({UDFBlock::paragraph(p)});
    const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(document);
    ASSERT_EQ(findings.size(), 1U) << c.name;
    const UDFKVKKAnonymization result = UDFKVKKAnonymizer::anonymize(document, findings);
    EXPECT_EQ(result.replacementsApplied, findings[0].occurrences) << c.name;
    const UDFParagraph &out = paragraphAt(result.document, 0);
    ASSERT_EQ(out.inlines.size(), c.masked.size()) << c.name;
    for (std::size_t k = 0; k < c.masked.size(); ++k) {
      EXPECT_EQ(runText(out, k), c.masked[k].first) << c.name << " run " << k;
      // Every run that remains keeps its own formatting.
      EXPECT_EQ(out.inlines[k].asText()->bold, c.masked[k].second) << c.name << " run " << k;
    }
    EXPECT_TRUE(result.remaining.empty()) << c.name;
  }
}

// Editors write explicit space elements between runs, also between the digit groups of a
// number: the value is still masked, and the space elements inside it go with it.
TEST(KVKK_anonymize, valueAcrossSpaceElementsIsMasked) {
  const auto space = [](const QString &text) {
    return UDFInlineNode::space(UDFInlineSpace{.text = text, .family = QStringLiteral("Arial"), .size = 11.0});
  };
  const UDFDocument document = signedDocument({UDFBlock::paragraph(
      paragraph({run("Tel: 0532"), space(" "), run("123"), space(""), boldRun("45 67"), space(" "), run("son")}))});
  const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(document);
  ASSERT_EQ(findings.size(), 1U);
  EXPECT_EQ(findings[0].value, "0532 123 45 67");
  const UDFKVKKAnonymization result = UDFKVKKAnonymizer::anonymize(document, findings);
  EXPECT_EQ(result.replacementsApplied, 1);
  EXPECT_TRUE(result.remaining.empty());
  const UDFParagraph &out = paragraphAt(result.document, 0);
  ASSERT_EQ(out.inlines.size(), 3U);
  EXPECT_EQ(runText(out, 0), "Tel: " + kPhoneMarker);
  EXPECT_EQ(*out.inlines[1].asSpace(), (UDFInlineSpace{.text = " ", .family = QStringLiteral("Arial"), .size = 11.0}))
      << "a space element outside the value stays";
  EXPECT_EQ(runText(out, 2), "son");

  // A caller's value that begins with a space begins in a space element, which then holds the
  // marker as a text run in the element's font.
  const UDFDocument spaced = signedDocument({UDFBlock::paragraph(paragraph({run("Tel:"), space(" "), run("0532")}))});
  const UDFKVKKAnonymization leading = UDFKVKKAnonymizer::anonymize(spaced,
                                                                    {UDFKVKKFinding{UDFKVKKCategory::phone, " 0532", "***", 1}});
  EXPECT_EQ(leading.replacementsApplied, 1);
  const UDFParagraph &masked = paragraphAt(leading.document, 0);
  ASSERT_EQ(masked.inlines.size(), 2U);
  EXPECT_EQ(runText(masked, 1), kPhoneMarker);
  EXPECT_EQ(masked.inlines[1].asText()->family, QStringLiteral("Arial"));
  EXPECT_EQ(masked.inlines[1].asText()->size, 11.0);
}

TEST(KVKK_anonymize, valuesMaskingCannotReachAreReturned) {
  const struct {
    const char *name;
    std::vector<UDFBlock> blocks;
  } cases[] = {
      {"across two paragraphs", {textBlock("Tel 0532 123"), textBlock("45 67")}},
      {"across two table cells", {tableBlock({row({cell({textBlock("0532 123")}), cell({textBlock("45 67")})})})}},
      {"across a run and a field", {UDFBlock::paragraph(paragraph({run("0532 123 "), field("no", "45 67")}))}},
  };
  for (const auto &c : cases) {
    const UDFDocument document = signedDocument(c.blocks);
    const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(document);
    ASSERT_EQ(findings.size(), 1U) << c.name;
    const UDFKVKKAnonymization result = UDFKVKKAnonymizer::anonymize(document, findings);
    EXPECT_EQ(result.replacementsApplied, 0) << c.name;
    EXPECT_FALSE(result.document.signatureData().has_value()) << c.name;
    EXPECT_EQ(result.remaining, findings) << c.name;
  }
}

// An element the reader keeps unread (a data-bound form's <data> block) holds personal data as
// the body does: it is found there and masked where it stands as written, or, where a marker
// cannot stand, left and reported.
TEST(KVKK_anonymize, masksInsideKeptElementsOrReportsWhatStays) {
  const struct {
    const char *kept;
    const char *masked; // nothing: left as it was, and reported
  } cases[] = {
      {"<data><tel>0532 123 45 67</tel></data>", "<data><tel>[TELEFON GİZLENDİ]</tel></data>"},
      {"<data tel='0532 123 45 67' ad=\"x\"/>", "<data tel='[TELEFON GİZLENDİ]' ad=\"x\"/>"},
      {"<data><![CDATA[<0532 123 45 67>]]></data>", "<data><![CDATA[<[TELEFON GİZLENDİ]>]]></data>"},
      {"<data><!-- 0532 123 45 67 --></data>", "<data><!-- [TELEFON GİZLENDİ] --></data>"},
      // Written with a character reference, the value is not where a reader sees it.
      {"<data>0532 123 45 6&#55;</data>", nullptr},
      // The marker's bracket before "]>" would end the data with "]]>", which XML forbids.
      {"<data>0532 123 45 67]></data>", nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.kept);
    UDFDocument document = signedDocument({textBlock("Ek veri")});
    document.preservedElements.inTemplate = {{QString::fromUtf8(c.kept), 3}};
    const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(document);
    ASSERT_EQ(findings.size(), 1U);
    EXPECT_EQ(findings.front().value, "0532 123 45 67");
    const UDFKVKKAnonymization result = UDFKVKKAnonymizer::anonymize(document, findings);
    const QString &kept = result.document.preservedElements.inTemplate.at(0).xml;
    if (c.masked) {
      EXPECT_EQ(kept, QString::fromUtf8(c.masked));
      EXPECT_EQ(result.replacementsApplied, 1);
      EXPECT_TRUE(result.remaining.empty());
    } else {
      EXPECT_EQ(kept, QString::fromUtf8(c.kept));
      EXPECT_EQ(result.replacementsApplied, 0);
      EXPECT_EQ(result.remaining, findings);
    }
  }
}

// A form's data element says what its number is, as a label in a sentence would: one named
// for a tax number holds no telephone number, one named for a telephone does.
TEST(KVKK_anonymize, keptElementsNamedForATaxNumberHoldNoPhone) {
  const struct {
    const char *kept;
    std::vector<QString> phones;
  } cases[] = {
      {"<data><vergiNo>5321112233</vergiNo></data>", {}},
      {"<data><vkn>585 001 43 32</vkn></data>", {}},
      {"<data><VKN>5559876543</VKN><cep>0532 123 45 67</cep></data>", {QStringLiteral("0532 123 45 67")}},
      {"<data vergiNo=\"5321112233\" tel=\"3124172411\"/>", {QStringLiteral("3124172411")}},
      {"<data><tel>312 417 24 11</tel></data>", {QStringLiteral("312 417 24 11")}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.kept);
    UDFDocument document = signedDocument({textBlock("Ek veri")});
    document.preservedElements.inTemplate = {{QString::fromUtf8(c.kept), 3}};
    std::vector<QString> phones;
    for (const UDFKVKKFinding &finding : UDFKVKKAnonymizer::scan(document)) {
      EXPECT_EQ(finding.category, UDFKVKKCategory::phone) << finding.value.toStdString();
      phones.push_back(finding.value);
    }
    EXPECT_EQ(phones, c.phones);
  }
}

// A landline written without its 0 after a telephone label is masked where it stands.
TEST(KVKK_anonymize, aLandlineWithoutItsZeroAfterALabelIsMasked) {
  const UDFDocument document = signedDocument({textBlock("Telefon: 312 417 24 11"), textBlock("Dosya 312 417 24 11 sayılı")});
  const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(document);
  ASSERT_EQ(findings.size(), 1U);
  EXPECT_EQ(findings.front().value, "312 417 24 11");
  const UDFKVKKAnonymization masked = UDFKVKKAnonymizer::anonymize(document, findings);
  EXPECT_EQ(runText(paragraphAt(masked.document, 0), 0), "Telefon: " + kPhoneMarker);
  EXPECT_TRUE(masked.remaining.empty());
}

// The digits of a tax number may be those of a mobile number found elsewhere: masking takes
// the mobile number and leaves the tax number after its label, as the scan reads it.
TEST(KVKK_anonymize, aTaxNumberWithTheDigitsOfAMobileNumberStays) {
  const UDFDocument document = signedDocument(
      {textBlock("Cep: 5321112233"), textBlock("Vergi No: 5321112233"), textBlock("Vergi Dairesi: Kadıköy - 5321112233")});
  const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(document);
  ASSERT_EQ(findings.size(), 1U);
  EXPECT_EQ(findings.front().occurrences, 1);
  const UDFKVKKAnonymization masked = UDFKVKKAnonymizer::anonymize(document, findings);
  EXPECT_EQ(masked.replacementsApplied, 1);
  EXPECT_TRUE(masked.remaining.empty());
  EXPECT_EQ(runText(paragraphAt(masked.document, 0), 0), "Cep: " + kPhoneMarker);
  EXPECT_EQ(runText(paragraphAt(masked.document, 1), 0), "Vergi No: 5321112233");
  EXPECT_EQ(runText(paragraphAt(masked.document, 2), 0), "Vergi Dairesi: Kadıköy - 5321112233");
}

// A court's letterhead: every landline is masked and the copy holds none; one that masking
// cannot reach (split between two paragraphs) is reported as left, not passed as clean.
TEST(KVKK_anonymize, landlinesAreMaskedOrReportedAsLeft) {
  const UDFDocument letterhead = signedDocument({textBlock("Tel: (0312) 417 77 77 - 0312 417 77 78"),
                                                 textBlock("Tel/Fax:2519212-2537869-2515170"),
                                                 textBlock("Kadıköy V.D. 585.001.4332")});
  const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(letterhead);
  ASSERT_EQ(findings.size(), 5U);
  const UDFKVKKAnonymization masked = UDFKVKKAnonymizer::anonymize(letterhead, findings);
  EXPECT_EQ(masked.replacementsApplied, 5);
  EXPECT_TRUE(masked.remaining.empty());
  EXPECT_TRUE(UDFKVKKAnonymizer::scan(masked.document).empty());
  EXPECT_EQ(runText(paragraphAt(masked.document, 1), 0), "Tel/Fax:" + kPhoneMarker + "-" + kPhoneMarker + "-" + kPhoneMarker);
  EXPECT_EQ(runText(paragraphAt(masked.document, 2), 0), "Kadıköy V.D. 585.001.4332");

  const UDFDocument split = signedDocument({textBlock("Tel: (0312) 417"), textBlock("77 77")});
  const std::vector<UDFKVKKFinding> splitFindings = UDFKVKKAnonymizer::scan(split);
  ASSERT_EQ(splitFindings.size(), 1U);
  const UDFKVKKAnonymization partly = UDFKVKKAnonymizer::anonymize(split, splitFindings);
  EXPECT_EQ(partly.replacementsApplied, 0);
  EXPECT_EQ(partly.remaining, splitFindings);
}

TEST(KVKK_anonymize, onlySelectedFindingsAreMaskedAndReported) {
  const UDFDocument document = signedDocument({textBlock("ali@example.com " + kTckn), textBlock("0532 123"), textBlock("45 67")});
  const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(document);
  ASSERT_EQ(findings.size(), 3U);
  const QSet<QString> selected{"tckn::" + kTckn, findings[1].id()}; // the phone spans two paragraphs
  ASSERT_EQ(findings[1].category, UDFKVKKCategory::phone);
  const UDFKVKKAnonymization result = UDFKVKKAnonymizer::anonymize(document, findings, selected);
  EXPECT_EQ(runText(paragraphAt(result.document, 0), 0), "ali@example.com " + kTcknMarker);
  EXPECT_EQ(result.replacementsApplied, 1);
  // The unselected e-mail address stays on purpose and is not reported.
  ASSERT_EQ(result.remaining.size(), 1U);
  EXPECT_EQ(result.remaining[0].id(), findings[1].id());
}

TEST(KVKK_anonymize, laterFindingsSeeEarlierMasks) {
  // A caller's own findings in the given order: the second needle overlaps the first marker's
  // source text, so it no longer occurs once the first is masked.
  const UDFDocument document = signedDocument({textBlock("a@b.co ve a@b.co")});
  const std::vector<UDFKVKKFinding> findings{{UDFKVKKCategory::email, "a@b.co", "a***@b.co", 2},
                                             {UDFKVKKCategory::email, "b.co", "***", 2}};
  const UDFKVKKAnonymization result = UDFKVKKAnonymizer::anonymize(document, findings);
  EXPECT_EQ(result.replacementsApplied, 2);
  EXPECT_EQ(runText(paragraphAt(result.document, 0), 0), "[E-POSTA GİZLENDİ] ve [E-POSTA GİZLENDİ]");
}

// Masking is one pass over the text: where two selected values start at one place the one
// given first wins, and a marker already put in is never searched again.
TEST(KVKK_anonymize, onePassFirstGivenWinsAtOnePlace) {
  const UDFDocument document = signedDocument({textBlock("0532 123 45 67 ve 0532 123")});
  const std::vector<UDFKVKKFinding> findings{{UDFKVKKCategory::phone, "0532 123", "", 1},
                                             {UDFKVKKCategory::phone, "0532 123 45 67", "", 1},
                                             {UDFKVKKCategory::email, "GİZLENDİ", "", 1}};
  const UDFKVKKAnonymization result = UDFKVKKAnonymizer::anonymize(document, findings);
  EXPECT_EQ(result.replacementsApplied, 2);
  EXPECT_EQ(runText(paragraphAt(result.document, 0), 0), kPhoneMarker + " 45 67 ve " + kPhoneMarker);
}

TEST(KVKK_scan, documentPlainTextWithHeaderAndFooter) {
  UDFDocument document = body({textBlock(kTckn), textBlock(kTckn)});
  document.header = UDFHeader{{textBlock(kTckn)}};
  const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(document);
  ASSERT_EQ(findings.size(), 1U);
  EXPECT_EQ(findings[0], (UDFKVKKFinding{UDFKVKKCategory::tckn, kTckn, "123******50", 3}));
}

} // namespace
