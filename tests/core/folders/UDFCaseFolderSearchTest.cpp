// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/folders/UDFCaseFolderService.h"
#include "core/folders/UDFSearchSnippet.h"
#include "core/folders/UDFTurkishTextSearch.h"
#include "tests/core/folders/FolderTestSupport.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <random>

namespace {

// One character, U+2026, and not three dots; the expected snippets are compared character by
// character.
const QString kEllipsis = QStringLiteral("\u2026");

// One progress report as it was received. The defaulted comparison lets a test check the whole
// sequence of reports against a list at once.
struct Call {
  int position;
  int total;
  QString name;
  bool operator==(const Call &) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Call. Without it a failed comparison would print the raw bytes of the struct.
void PrintTo(const Call &call, std::ostream *out) {
  *out << "(" << call.position << ", " << call.total << ", " << call.name.toStdString() << ")";
}

// (relative path, match count) of every hit, in order.
std::vector<std::pair<QString, int>> summary(const UDFCaseSearchResult &result) {
  std::vector<std::pair<QString, int>> rows;
  for (const UDFCaseSearchHit &hit : result.hits) {
    rows.emplace_back(hit.relativePath, hit.matchCount);
  }
  return rows;
}

TEST(CaseFolderSearch_turkishRules, caseFoldingFollowsTurkish) {
  // The letter s followed by a combining cedilla, which is canonically the same as the single
  // character ş. Both spellings must find each other, with and without case sensitivity.
  const QString decomposedSahis = QStringLiteral("s\u0327ahıs");
  const struct {
    QString text;
    QString query;
    bool caseSensitive;
    std::size_t count;
  } cases[] = {
      {"İSTANBUL BAROSU", "istanbul", false, 1},
      {"istanbul barosu", "İSTANBUL", false, 1},
      {"ISPARTA", "ısparta", false, 1},
      {"ISPARTA", "isparta", false, 0},
      {"YETKİ BELGESİ", "YETKI", false, 0},
      {"IŞIK ışık Işık", "ışık", false, 3},
      {"şahıs", "sahıs", false, 0},
      {"sahıs şahıs", "şahıs", false, 1},
      {"Dava dava DAVA", "Dava", false, 3},
      {"Dava dava DAVA", "Dava", true, 1},
      {"İzmir izmir", "İzmir", true, 1},
      {decomposedSahis, "şahıs", false, 1},
      {decomposedSahis, "şahıs", true, 1},
      {"şahıs", decomposedSahis, true, 1},
      {"aaaa", "aa", false, 2},
      {"aaa", "aa", false, 1},
      {"", "dava", false, 0},
      {"dava", "dava", false, 1},
      // Characters the collator ignores match nothing, and the search still ends.
      {"da\u00ADva dava", "\u00AD", false, 0},
  };
  for (const auto &c : cases) {
    UDFTurkishTextSearch search(c.query, c.caseSensitive);
    EXPECT_EQ(search.matches(c.text).size(), c.count)
        << c.text.toStdString() << " / " << c.query.toStdString() << " / " << c.caseSensitive;
  }
}

TEST(CaseFolderSearch_turkishRules, matchRangesAreTextPositions) {
  UDFTurkishTextSearch search("DAVA", false);
  const QString text = "Bu dava, o davaya bağlı.";
  // Pairs of start and length. The second match, at 11, is the beginning of "davaya": a phrase is
  // found inside longer words too.
  EXPECT_EQ(search.matches(text), (std::vector<UDFTurkishTextSearch::Match>{{3, 4}, {11, 4}}));
  // The same search object serves the next text.
  EXPECT_EQ(search.matches("dava").size(), 1u);
}

TEST(CaseFolderSearch_turkishRules, plainTextsFindWhatTheCollatorFinds) {
  // Texts of plain characters take a fast path; a trailing "€" (outside the plain set, and
  // never part of a match here) sends the same text through the collator as the reference.
  const QString alphabet = QStringLiteral("aAıIiİçÇğĞöÖşŞüÜsSdDvV0 \t\n.,-'\"");
  // The fixed seed makes the engine give the same numbers in each run, so a failure can be
  // repeated. The distributions may map them differently in another standard library.
  std::mt19937 rng(1071);
  std::size_t matched = 0;
  for (int round = 0; round < 1500; ++round) {
    QString text;
    // Length 0 is included so that empty text is compared as well.
    const int length = std::uniform_int_distribution<int>(0, 80)(rng);
    for (int k = 0; k < length; ++k) {
      text += alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(rng)];
    }
    QString phrase;
    const int phraseLength = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int k = 0; k < phraseLength; ++k) {
      // Indexes 0 to 21 are the letters of the alphabet, a to V. The digit, white space and
      // punctuation after them stay out of the phrase, which keeps it short and likely to occur in
      // the text.
      phrase += alphabet[std::uniform_int_distribution<int>(0, 21)(rng)];
    }
    for (const bool caseSensitive : {false, true}) {
      UDFTurkishTextSearch search(phrase, caseSensitive);
      const auto plain = search.matches(text);
      // The addition stands at the end, so it does not move any earlier position, and the two
      // lists must agree in starts and lengths, not just in number.
      ASSERT_EQ(plain, search.matches(text + QStringLiteral(" \u20AC")))
          << text.toStdString() << " / " << phrase.toStdString() << " / " << caseSensitive;
      matched += plain.size();
    }
  }
  // Two empty lists are equal too, so the comparison alone could pass without testing much. This
  // makes sure that the random phrases were really found often enough.
  EXPECT_GT(matched, 1000U);
}

TEST(CaseFolderSearch_snippet, windowOf52CharactersWithEllipses) {
  const QString x52(52, u'x');
  const QString e60 = QString("e\u0301").repeated(60); // 60 characters of two code units each
  const struct {
    QString text;
    // The start is given in code units while the window is measured in characters. In the case
    // with "é", 120 code units are 60 characters; 52 of them are kept and 8 are cut, hence the
    // ellipsis in front. With exactly 52 characters on both sides nothing is cut and no ellipsis
    // appears.
    qsizetype start;
    QString expected;
  } cases[] = {
      // Ten characters before the match: no leading ellipsis.
      {QString(10, u'a') + "dava" + QString(100, u'b'), 10, QString(10, u'a') + "dava" + QString(52, u'b') + kEllipsis},
      {QString(100, u'a') + "dava" + QString(100, u'b'), 100,
       kEllipsis + QString(52, u'a') + "dava" + QString(52, u'b') + kEllipsis},
      {"kısa dava metni", 5, "kısa dava metni"},
      {x52 + "dava" + x52, 52, x52 + "dava" + x52},
      // Characters, not code units: each "é" is one character written as two.
      {e60 + "dava", 120, kEllipsis + QString("e\u0301").repeated(52) + "dava"},
      // Line breaks and tabs become spaces; a lone carriage return stays; runs are kept.
      {"a\r\nb\nc\td  dava e\rf", 9, "a b c d  dava e\rf"},
      // Horizontal space at both ends goes, also right next to an ellipsis.
      {QString(10, u'y') + QString(52, u' ') + "dava" + QString(50, u' ') + "\t\u00A0" + QString(10, u'z'), 62,
       kEllipsis + "dava" + kEllipsis},
      {"\n\t dava \t\n", 3, "dava"},
  };
  UDFSearchSnippet snippet;
  for (const auto &c : cases) {
    // One object serves text after text, so setText must replace whatever was kept for the
    // previous one before around is called.
    snippet.setText(c.text);
    EXPECT_EQ(snippet.around(c.start, 4), c.expected) << c.text.toStdString();
  }
}

TEST(CaseFolderSearch_folder, countsSnippetsAndHitFields) {
  const CaseFolder folder;
  // Longer than the 52 characters shown beside a match, so the first five matches do not see their
  // neighbours. Their window ends within the gap, whose spaces are trimmed, leaving just the word
  // and the ellipses.
  const QString gap(60, u' ');
  // Matches 2 to 5 give the same snippet; the sixth gives the third snippet; counting goes on.
  folder.writeDocument("bir/iki/on.udf", {("dava" + gap).repeated(5) + "dava son" + QString(" dava").repeated(4)});
  folder.write("imzali.udf", containerOf(contentXMLOfLines({"Dava"}), "imza"));
  folder.writeDocument("yok.udf", {"hiçbir şey"});
  // The white space around the query is removed before the search, and folding lets it find "Dava"
  // in the signed file.
  const auto result = UDFCaseFolderService::searchFolder(folder.root(), "  dava\n", false, true, {});
  ASSERT_TRUE(result.ok());
  // The file without a match counts as scanned although it gives no hit.
  EXPECT_EQ(result->scannedCount, 3);
  ASSERT_EQ(result->hits.size(), 2u);
  const UDFCaseSearchHit &ten = result->hits[0];
  EXPECT_EQ(ten.filePath, folder.path("bir/iki/on.udf"));
  EXPECT_EQ(ten.fileName, "on.udf");
  EXPECT_EQ(ten.relativePath, "bir/iki/on.udf");
  // Five matches before gaps, one before "son" and four after it. Those last four have at most 24
  // characters of text between the gap and themselves, so their windows show the same text as the
  // sixth and add no new snippet.
  EXPECT_EQ(ten.matchCount, 10);
  EXPECT_EQ(ten.snippets,
            (QStringList{"dava" + kEllipsis, kEllipsis + "dava" + kEllipsis, kEllipsis + "dava son dava dava dava dava"}));
  EXPECT_FALSE(ten.isSigned);
  const UDFCaseSearchHit &signedHit = result->hits[1];
  EXPECT_EQ(signedHit.relativePath, "imzali.udf");
  EXPECT_EQ(signedHit.matchCount, 1);
  // The snippet shows the word as the document has it, not as the query was typed.
  EXPECT_EQ(signedHit.snippets, QStringList{"Dava"});
  EXPECT_TRUE(signedHit.isSigned);
}

TEST(CaseFolderSearch_folder, hitsByCountThenNumericPath) {
  const CaseFolder folder;
  folder.writeDocument("a.udf", {"ret"});
  folder.writeDocument("dosya 10.udf", {"ret ret ret"});
  folder.writeDocument("dosya 2.udf", {"ret ret ret"});
  folder.writeDocument("z.udf", {"ret ret ret ret"});
  // Cannot be opened. The search skips it without an error, but it still counts as scanned: five
  // files in the folder itself, six with alt/b.udf.
  folder.write("bozuk.udf", "PK\x03\x04 bozuk");
  folder.writeDocument("alt/b.udf", {"ret ret"});
  const struct {
    bool recursive;
    int scanned;
    // More matches come first, and equal counts are ordered by path with numbers compared by
    // value, so "dosya 2" stands before "dosya 10". By plain character order it would be the other
    // way round.
    std::vector<std::pair<QString, int>> hits;
  } cases[] = {
      {false, 5, {{"z.udf", 4}, {"dosya 2.udf", 3}, {"dosya 10.udf", 3}, {"a.udf", 1}}},
      {true, 6, {{"z.udf", 4}, {"dosya 2.udf", 3}, {"dosya 10.udf", 3}, {"alt/b.udf", 2}, {"a.udf", 1}}},
  };
  for (const auto &c : cases) {
    const auto result = UDFCaseFolderService::searchFolder(folder.root(), "RET", false, c.recursive, {});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->scannedCount, c.scanned) << c.recursive;
    EXPECT_EQ(summary(*result), c.hits) << c.recursive;
  }
}

TEST(CaseFolderSearch_folder, progressComesBeforeEachFileIsRead) {
  const CaseFolder folder;
  for (const QString name : {"1.udf", "2.udf", "3.udf"}) {
    // The phrase is absent at first, so a search that read the files in advance would find
    // nothing.
    folder.writeDocument(name, {"boş"});
  }
  std::vector<Call> calls;
  // Each file is rewritten to hold the phrase when its turn is announced: only a search that
  // reads the file after the callback finds it.
  const UDFFolderProgress progress = [&](int position, int total, const QString &name) {
    calls.push_back({position, total, name});
    // The reported name can be used as a path here because the files lie directly in the root of
    // the folder.
    folder.writeDocument(name, {"bulundu"});
  };
  const auto result = UDFCaseFolderService::searchFolder(folder.root(), "bulundu", false, false, progress);
  ASSERT_TRUE(result.ok());
  // The total is known from the first call on, so the files are listed before any of them is
  // searched.
  EXPECT_EQ(calls, (std::vector<Call>{{1, 3, "1.udf"}, {2, 3, "2.udf"}, {3, 3, "3.udf"}}));
  EXPECT_EQ(result->hits.size(), 3u);
}

// A stop asked for while the second file is announced ends the search and the audit before
// that file is read: the first file's result only.
TEST(CaseFolderSearch_folder, stopRequestEndsBeforeTheNextFile) {
  const CaseFolder folder;
  for (const QString name : {"1.udf", "2.udf", "3.udf"}) {
    folder.writeDocument(name, {"bulundu"});
  }
  // The search and the audit take the same stop request and must treat it alike, so both are run
  // against the same files.
  for (const bool audit : {false, true}) {
    int announced = 0;
    const UDFFolderProgress progress = [&](int position, int, const QString &) { announced = position; };
    // Turns true once the second file has been announced. It therefore has to be asked between the
    // announcement and the reading of the file; asked just before the announcement, it would let
    // the second file through.
    const UDFFolderStopRequest stop = [&] { return announced >= 2; };
    if (audit) {
      const auto items = UDFCaseFolderService::batchVerifyFolder(folder.root(), false, progress, stop);
      // A stopped run still succeeds and hands over what it has so far; stopping is not reported
      // as an error.
      ASSERT_TRUE(items.ok());
      ASSERT_EQ(items->size(), 1u);
      EXPECT_EQ(items->front().fileName, "1.udf");
    } else {
      const auto result = UDFCaseFolderService::searchFolder(folder.root(), "bulundu", false, false, progress, stop);
      ASSERT_TRUE(result.ok());
      ASSERT_EQ(result->hits.size(), 1u);
      EXPECT_EQ(result->hits.front().fileName, "1.udf");
    }
    // The third file must not even be announced.
    EXPECT_EQ(announced, 2) << audit;
  }
}

TEST(CaseFolderSearch_folder, blankQueryEmptyFolderAndMissingFolder) {
  const CaseFolder folder;
  folder.makeFolder("bos");
  int calls = 0;
  const UDFFolderProgress progress = [&](int, int, const QString &) { ++calls; };
  for (const bool recursive : {false, true}) {
    // The folder does not exist, yet the result is an empty success: a query of white space is
    // answered before the folder is looked at. The same folder with a real query is an error
    // further down.
    const auto blank = UDFCaseFolderService::searchFolder(folder.path("yok"), " \n\t ", false, recursive, progress);
    ASSERT_TRUE(blank.ok());
    EXPECT_EQ(*blank, UDFCaseSearchResult{});
    const auto empty = UDFCaseFolderService::searchFolder(folder.path("bos"), "dava", false, recursive, progress);
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(*empty, UDFCaseSearchResult{});
    // A folder that is not there is an error, not a successful search of nothing.
    const auto missing = UDFCaseFolderService::searchFolder(folder.path("yok"), "dava", false, recursive, progress);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().describe(), folder.path("yok") + ": No such file or directory");
  }
  // None of the calls reached a file, so progress was not reported.
  EXPECT_EQ(calls, 0);
}

// The real samples hold Turkish capitals (İ, I) and letters with cedilla and breve; the
// expected counts are those of the plain texts folded by Turkish rules.
TEST(CaseFolderSearch_samples, turkishWordsInEveryCaseForm) {
  VELK_NEEDS_SAMPLES();
  // The path of one known sample gives the folder that holds them, which is then searched without
  // its subfolders.
  const QString samples = QFileInfo(TestPaths::sample("cover-letter.udf")).absolutePath();
  // Shared by two queries that differ in case and surrounding white space, which must lead to the
  // same hits.
  const std::vector<std::pair<QString, int>> istanbul{{"broken-overlapping-offsets.udf", 2}, {"broken-uncovered-text.udf", 2}};
  const struct {
    QString query;
    bool caseSensitive;
    // Case sensitivity changes the counts and with them the order. "Arabuluculuk" as written
    // occurs once in cover-letter.udf and twice in fee-letter.udf, so the fee letters lead;
    // folded, both have four and the path decides. "KADIKOY" finds nothing because O and Ö are
    // different letters.
    std::vector<std::pair<QString, int>> hits;
  } cases[] = {
      {"istanbul", false, istanbul},
      {" İSTANBUL\n", false, istanbul},
      {"istanbul", true, {}},
      {"YETKI", false, {}},
      {"KADIKOY", false, {}},
      {"KADIKÖY", false, {{"broken-overlapping-offsets.udf", 2}}},
      {"Arabuluculuk",
       true,
       {{"fee-letter.older.udf", 2},
        {"fee-letter.udf", 2},
        {"cover-letter.older.udf", 1},
        {"cover-letter.udf", 1},
        {"cover-letter.v26.udf", 1}}},
      {"ARABULUCULUK",
       false,
       {{"cover-letter.older.udf", 4},
        {"cover-letter.udf", 4},
        {"cover-letter.v26.udf", 4},
        {"fee-letter.older.udf", 4},
        {"fee-letter.udf", 4}}},
  };
  for (const auto &c : cases) {
    const auto result = UDFCaseFolderService::searchFolder(samples, c.query, c.caseSensitive, false, {});
    ASSERT_TRUE(result.ok());
    // Counted from the folder, so a new sample does not break this line. The hit lists above would
    // need a new row if that sample held one of the words.
    EXPECT_EQ(result->scannedCount, QDir(samples).entryList({"*.udf"}, QDir::Files).size());
    EXPECT_EQ(summary(*result), c.hits) << c.query.toStdString();
  }
}

TEST(CaseFolderSearch_json, sixKeysRoundTripAndEveryKeyRequired) {
  const UDFCaseSearchHit hit{"/dava/alt/a.udf", "a.udf", "alt/a.udf", 2, {"…bir…", "iki"}, true};
  const QJsonObject json = hit.toJson();
  // QJsonObject keeps its keys sorted, so both this list and the compact text below have a fixed
  // order that does not depend on how toJson inserts them.
  EXPECT_EQ(json.keys(), (QStringList{"fileName", "filePath", "isSigned", "matchCount", "relativePath", "snippets"}));
  EXPECT_EQ(QJsonDocument(json).toJson(QJsonDocument::Compact),
            QByteArray(R"({"fileName":"a.udf","filePath":"/dava/alt/a.udf","isSigned":true,"matchCount":2,)"
                       R"("relativePath":"alt/a.udf","snippets":["…bir…","iki"]})"));
  EXPECT_EQ(UDFCaseSearchHit::fromJson(json), hit);
  // The full path identifies a hit, since the same file name can occur in several subfolders.
  EXPECT_EQ(hit.id(), hit.filePath);
  for (const QString &key : json.keys()) {
    // Each round changes its own copy, so exactly one key is missing or wrong at a time and a
    // failure points to that key.
    QJsonObject missing = json;
    missing.remove(key);
    EXPECT_FALSE(UDFCaseSearchHit::fromJson(missing)) << key.toStdString();
    QJsonObject wrong = json;
    // An array is the wrong type for five of the keys. For snippets the array itself is right but
    // its element is a number, so this also requires the elements to be checked as strings.
    wrong.insert(key, QJsonValue(QJsonArray{1}));
    EXPECT_FALSE(UDFCaseSearchHit::fromJson(wrong)) << key.toStdString();
  }
}

}
