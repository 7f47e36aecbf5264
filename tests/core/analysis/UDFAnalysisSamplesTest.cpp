// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFDiffEngine.h"
#include "core/analysis/UDFKVKKAnonymizer.h"
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"

#include "tests/core/analysis/SampleDocumentSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using Kind = UDFDiffLineKind;

// Expected kind and line numbers of one report line. An added line has no left number, a removed
// line no right number.
struct Step {
  Kind kind;
  std::optional<int> left;
  std::optional<int> right;
};

TEST(DiffSamples_compare, olderAndNewerRealLetters) {
  VELK_NEEDS_SAMPLES();
  const auto U = Kind::unchanged;
  const auto A = Kind::added;
  const auto R = Kind::removed;
  // A named constant keeps the tables short and converts to the empty optional in each Step.
  const std::nullopt_t none = std::nullopt;
  const struct {
    const char *older;
    const char *newer;
    std::vector<Step> steps;
  } cases[] = {
      {"cover-letter.older.udf",
       "cover-letter.udf",
       {{U, 1, 1},
        {U, 2, 2},
        {U, 3, 3},
        {U, 4, 4},
        {A, none, 5},
        {A, none, 6},
        {A, none, 7},
        {R, 5, none},
        {R, 6, none},
        {R, 7, none},
        {U, 8, 8},
        {A, none, 9},
        {A, none, 10},
        {R, 9, none},
        {R, 10, none}}},
      {"fee-letter.older.udf",
       "fee-letter.udf",
       {{U, 1, 1},
        {A, none, 2},
        {A, none, 3},
        {R, 2, none},
        {R, 3, none},
        {U, 4, 4},
        {U, 5, 5},
        {U, 6, 6},
        {U, 7, 7},
        {U, 8, 8},
        {U, 9, 9},
        {A, none, 10},
        {A, none, 11},
        {R, 10, none},
        {R, 11, none}}},
  };
  for (const auto &c : cases) {
    const UDFDocument older = sampleDocument(c.older);
    const UDFDocument newer = sampleDocument(c.newer);
    const UDFDiffReport report = UDFDiffEngine::compare(older, c.older, newer, c.newer);
    // Fatal, since the loop below indexes the report by the length of the expected steps.
    ASSERT_EQ(report.lines.size(), c.steps.size()) << c.older;
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
      EXPECT_EQ(report.lines[k].kind, c.steps[k].kind) << c.older << " line " << k;
      EXPECT_EQ(report.lines[k].leftLineNumber, c.steps[k].left) << c.older << " line " << k;
      EXPECT_EQ(report.lines[k].rightLineNumber, c.steps[k].right) << c.older << " line " << k;
    }
    EXPECT_TRUE(report.hasChanges());
    // A document against itself has no changes.
    EXPECT_FALSE(UDFDiffEngine::compare(newer, "a", newer, "b").hasChanges()) << c.newer;
  }
  const UDFDiffReport cover = UDFDiffEngine::compare(sampleDocument("cover-letter.older.udf"), "eski",
                                                     sampleDocument("cover-letter.udf"), "yeni");
  EXPECT_EQ(cover.lines[13].text, QStringLiteral("Nuri ÖZYILDIRIM"));
  EXPECT_EQ(cover.lines[12].text, QStringLiteral("Sicil No: [arabulucu sicil]"));
}

// Follows a letter through scan, anonymize, the stored XML and a second scan, so a value surviving
// in any of these forms would be noticed.
TEST(KVKKSamples_anonymize, realLetterWithAnIbanAndAPhoneNumber) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument document = sampleDocument("fee-letter.older.udf");
  const std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(document);
  ASSERT_EQ(findings.size(), 2U);
  // The third field is a masked form for display: the ends of the value stay readable and the
  // middle becomes dots.
  EXPECT_EQ(findings[0], (UDFKVKKFinding{UDFKVKKCategory::iban, "TR56 0001 5001 5800 7303 2416 48", "TR56 0 •••• •••• 6 48", 1}));
  EXPECT_EQ(findings[1], (UDFKVKKFinding{UDFKVKKCategory::phone, "0532 156 42 90", "0532 ••• •• 90", 1}));

  const UDFKVKKAnonymization result = UDFKVKKAnonymizer::anonymize(document, findings);
  // One replacement for each of the two findings, both of which occur once.
  EXPECT_EQ(result.replacementsApplied, 2);
  EXPECT_TRUE(result.remaining.empty());
  // The changed content no longer matches an old signature, so none may be carried along.
  EXPECT_FALSE(result.document.signatureData().has_value());
  ASSERT_TRUE(result.document.rawContentXML.has_value());
  // The raw XML must be rebuilt from the changed document; a copy of the old one would still hold
  // the values that were just replaced.
  EXPECT_EQ(*result.document.rawContentXML, UDFXMLSerializer::serialize(result.document));
  EXPECT_EQ(result.document.rawContentXMLData, result.document.rawContentXML->toUtf8());
  // The stored content.xml, read back, holds the markers and none of the values.
  const auto reread = UDFXMLParser::parse(*result.document.rawContentXMLData);
  ASSERT_TRUE(reread.ok());
  const QString text = reread.value().plainText();
  EXPECT_TRUE(text.contains(QStringLiteral("IBAN : [IBAN GİZLENDİ]")));
  EXPECT_TRUE(text.contains(QStringLiteral("İletişim:  [TELEFON GİZLENDİ]")));
  // The markers themselves must not look like personal data, or a second pass would find them
  // again.
  EXPECT_TRUE(UDFKVKKAnonymizer::scan(reread.value()).empty());
}

// Every real sample but the older fee letter (above) holds no personal data: the patterns
// find nothing in their numbers, dates, amounts and addresses.
TEST(KVKKSamples_scan, templatesHoldNoPersonalData) {
  VELK_NEEDS_SAMPLES();
  for (const char *name :
       {"cover-letter.udf", "fee-letter.udf", "cover-letter.older.udf", "cover-letter.v26.udf", "court-minutes.udf",
        "authority-table-image.udf", "broken-overlapping-offsets.udf", "broken-uncovered-text.udf"}) {
    // The file name is added to the failure message because the loop checks several samples in one
    // test.
    EXPECT_TRUE(UDFKVKKAnonymizer::scan(sampleDocument(name)).empty()) << name;
  }
}

} // namespace
