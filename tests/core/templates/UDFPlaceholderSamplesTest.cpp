// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/templates/UDFPlaceholderEngine.h"

#include "tests/core/analysis/SampleDocumentSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

// Keeps the order of detection, so comparing the result with a list also checks which token came
// first.
QStringList tokensOf(const std::vector<UDFPlaceholderField> &fields) {
  QStringList tokens;
  for (const UDFPlaceholderField &field : fields) {
    tokens.append(field.token);
  }
  return tokens;
}

TEST(PlaceholderSamples_detect, realTemplates) {
  VELK_NEEDS_SAMPLES();
  const struct {
    const char *name;
    QStringList tokens;
    QStringList dateHints;
  } cases[] = {
      {"cover-letter.udf",
       {"[başvuru no]", "[dosya no]", "[dosya türü]", "[düzenleme tarihi]", "[Bugün()]", "[arabulucu adı soyadı]",
        "[arabulucu sicil]"},
       {"[düzenleme tarihi]"}},
      {"fee-letter.udf",
       {"[dosya no]", "[başvuru no]", "[başvurucu]", "[tüm taraflar]", "[taraf sayısı]", "[Bugün()]", "[arabulucu]",
        "[arabulucu sicil]", "[iban]", "[arabulucu telefon]"},
       {}},
  };
  for (const auto &c : cases) {
    const std::vector<UDFPlaceholderField> fields = UDFPlaceholderEngine::detectPlaceholders(sampleDocument(c.name));
    EXPECT_EQ(tokensOf(fields), c.tokens) << c.name;
    QStringList hints;
    for (const UDFPlaceholderField &field : fields) {
      // Each of these tokens stands once in its letter, and none has spaces just inside its
      // brackets. A token such as "[ Ad ]" would fail the next check, since its label is trimmed
      // to "Ad".
      EXPECT_EQ(field.occurrences, 1) << c.name;
      EXPECT_EQ(u'[' + field.label + u']', field.token) << c.name;
      // "[Bugün()]" is found as a token in both letters but is not expected as a date hint; only
      // "[düzenleme tarihi]" is.
      if (field.isDateHint()) {
        hints.append(field.token);
      }
    }
    EXPECT_EQ(hints, c.dateHints) << c.name;
  }
}

TEST(PlaceholderSamples_fill, filledLetterReadsBackWithTheValues) {
  VELK_NEEDS_SAMPLES();
  UDFDocument document = sampleDocument("fee-letter.udf");
  // Gives the document a signature entry, so that the missing signature after the fill is a result
  // of the fill.
  document.carriedEntries.push_back({QStringLiteral("sign.sgn"), QByteArray("signature")});
  // The first value holds its own token. It must go in once and not be filled again, so the count
  // stays at one for each key.
  const UDFPlaceholderFill result = UDFPlaceholderEngine::fill(document,
                                                               {{"[iban]", "TR00 [iban]"}, {"[arabulucu]", "Ayşe Yılmaz"}});
  EXPECT_EQ(result.replacedCount, 2);
  EXPECT_FALSE(result.document.signatureData().has_value());
  ASSERT_TRUE(result.document.rawContentXMLData.has_value());
  // Parses the regenerated bytes instead of looking at the filled blocks, so the values are shown
  // to have reached the stored XML as well.
  const auto reread = UDFXMLParser::parse(*result.document.rawContentXMLData);
  ASSERT_TRUE(reread.ok());
  const QString text = reread.value().plainText();
  EXPECT_TRUE(text.contains(QStringLiteral("IBAN : TR00 [iban]")));
  EXPECT_TRUE(text.contains(QStringLiteral("Arabulucu Ayşe Yılmaz")));
  // Only the inserted value still shows the token.
  const std::vector<UDFPlaceholderField> left = UDFPlaceholderEngine::detectPlaceholders(reread.value());
  EXPECT_FALSE(tokensOf(left).contains("[arabulucu]"));
  EXPECT_TRUE(tokensOf(left).contains("[iban]"));
}

// Every field of the real cover letter is placed, also those whose "[" stands in a run of its
// own; none is left behind and nothing else of the text changes.
TEST(PlaceholderSamples_fill, everyFieldOfTheCoverLetterIsPlaced) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument document = sampleDocument("cover-letter.udf");
  QMap<QString, QString> values;
  QString expected = document.plainText();
  int number = 0;
  for (const UDFPlaceholderField &field : UDFPlaceholderEngine::detectPlaceholders(document)) {
    // Each field gets a different value, "<1>" to "<7>", so two swapped values would show in the
    // text. The values have no square brackets, so a later replace cannot hit an earlier value and
    // the last detection must find nothing.
    values.insert(field.token, QStringLiteral("<%1>").arg(++number));
    expected.replace(field.token, values.value(field.token));
  }
  // Seven distinct tokens must be found first; with none, the checks below would compare an
  // unchanged document with itself.
  ASSERT_EQ(values.size(), 7);
  const UDFPlaceholderFill result = UDFPlaceholderEngine::fill(document, values);
  EXPECT_EQ(result.replacedCount, 7);
  EXPECT_TRUE(result.unplaced.isEmpty()) << result.unplaced.join(", ").toStdString();
  EXPECT_EQ(result.document.plainText(), expected);
  EXPECT_TRUE(UDFPlaceholderEngine::detectPlaceholders(result.document).empty());
}

TEST(PlaceholderSamples_fill, signatureKeptWhenNothingChanged) {
  VELK_NEEDS_SAMPLES();
  // Content that serialises to exactly its stored bytes: a fill that replaces nothing leaves
  // the signed bytes as they were, so the signature still holds.
  UDFDocument document = sampleDocument("cover-letter.udf");
  document.rawContentXML = UDFXMLSerializer::serialize(document);
  // The bytes are made from the string set just before, so both stored forms hold the same content
  // when the fill compares or regenerates them.
  document.rawContentXMLData = document.rawContentXML->toUtf8();
  document.carriedEntries.push_back({QStringLiteral("sign.sgn"), QByteArray("signature")});
  const UDFPlaceholderFill unchanged = UDFPlaceholderEngine::fill(document, {{"[yok]", "x"}});
  EXPECT_EQ(unchanged.replacedCount, 0);
  EXPECT_EQ(unchanged.document, document);
  EXPECT_EQ(unchanged.document.signatureData(), document.signatureData());

  // Stored bytes from another writer: regenerating them changes what the signature covered.
  document.rawContentXMLData = TestPaths::readSample("cover-letter.udf");
  const UDFPlaceholderFill regenerated = UDFPlaceholderEngine::fill(document, {{"[yok]", "x"}});
  EXPECT_EQ(regenerated.replacedCount, 0);
  EXPECT_FALSE(regenerated.document.signatureData().has_value());
  // The fill puts the serialised form in place of the foreign bytes even with nothing replaced.
  // The expected text is the one serialised above, which the document still holds in
  // rawContentXML.
  EXPECT_EQ(regenerated.document.rawContentXMLData, document.rawContentXML->toUtf8());
}

} // namespace
