// SPDX-License-Identifier: LicenseRef-Proprietary
// What imports report they left out: plain text, and every importable format through the one
// import path.
#include "core/convert/UDFDocumentConverter.h"
#include "tests/support/ImportWarningKinds.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

using Kind = UDFImportWarning::Kind;
using ImportWarningKinds::kindsOf;

// Each format's warnings reach the caller of the one import path, with the document.
TEST(ConverterImport_warnings, everyFormatThroughTheTable) {
  VELK_NEEDS_SAMPLES();
  const QByteArray docx = TestPaths::readFile(TestPaths::sourceDir() + "/tests/fixtures/docx/libreoffice-dropped.docx");
  const QByteArray udf = TestPaths::readFile(TestPaths::sample(QStringLiteral("cover-letter.udf")));
  // An unreadable file comes back with no bytes, and stopping here tells that apart from an import
  // that fails on good bytes.
  ASSERT_FALSE(docx.isEmpty());
  ASSERT_FALSE(udf.isEmpty());
  // Each row lists the kinds one import must report. The control character row has two of them,
  // NUL and 0x01, yet expects a single entry, while tab and CR LF in the first row count as none.
  // Its length of 5 is needed because a QByteArray made from a bare literal ends at the first NUL,
  // which would leave just "a". The literal is split before "c" because a hex escape takes in
  // every hex digit after it.
  const struct {
    const char *extension;
    QByteArray bytes;
    std::vector<Kind> expected;
  } cases[] = {
      {"txt", "Birinci satır\r\n\tİkinci satır", {}},
      {"txt",
       QByteArray("a\0b\x01"
                  "c",
                  5),
       {Kind::controlCharactersReplaced}},
      {"md", "# Başlık\n\x1b[31m", {Kind::controlCharactersReplaced}},
      {"md", "# Başlık\n* madde", {}},
      {"html", "<p>düz</p><table><tr><td>hücre</td></tr></table>", {}},
      {"htm", "<p><img src=\"http://127.0.0.1:9/x.png\"></p>", {Kind::linkedImageDropped}},
      {"rtf", R"({\rtf1 a\par})", {}},
      {"rtf", R"({\rtf1 a{\pict\pngblip 00}\par})", {Kind::imageDropped}},
      {"docx", docx, {Kind::notesDropped, Kind::commentsDropped, Kind::mergedCellsSplit}},
      {"udf", udf, {}},
  };
  for (const auto &c : cases) {
    const auto imported = UDFDocumentConverter::importData(c.bytes, QString::fromLatin1(c.extension));
    // Stops the whole test, later rows included, because the lines below read through the result.
    ASSERT_TRUE(imported.ok()) << c.extension << ": " << imported.error().describe().toStdString();
    std::vector<Kind> kinds = kindsOf(imported->warnings);
    std::vector<Kind> expected = c.expected;
    // Sorting both sides leaves the order of warnings open, but comparing vectors still catches a
    // kind that is missing, extra or repeated.
    std::sort(kinds.begin(), kinds.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kinds, expected) << c.extension << ": " << c.bytes.left(40).toStdString();
    EXPECT_FALSE(imported->document.blocks.empty()) << c.extension;
  }
  // The warning's name speaks of replacing, but the imported model must still hold the 0x01
  // itself: three characters go in and the same three come out of plainText().
  const auto controls = UDFDocumentConverter::importData(QByteArray("a\x01"
                                                                    "b"),
                                                         QStringLiteral("txt"));
  ASSERT_TRUE(controls.ok());
  EXPECT_EQ(controls->document.plainText(), QStringLiteral("a\x01"
                                                           "b"))
      << "the model keeps what the file held";
}

// velkudf prints each warning as one line of its own.
TEST(ImportWarning_text, everyKindHasItsOwnLine) {
  // Equal texts collapse in the set, so two kinds sharing one wording leave it one short of the
  // list of kinds.
  std::set<QString> texts;
  const std::vector<Kind> kinds = ImportWarningKinds::allKinds();
  for (const Kind kind : kinds) {
    const QString text = UDFImportWarning{kind}.describe();
    EXPECT_FALSE(text.isEmpty()) << int(kind);
    EXPECT_FALSE(text.contains(QLatin1Char('\n'))) << int(kind);
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), kinds.size());
}

// The window's English interface lists an import's warnings in English, each in a line of its own.
TEST(ImportWarning_text, everyKindHasItsOwnEnglishLine) {
  std::set<QString> texts;
  const std::vector<Kind> kinds = ImportWarningKinds::allKinds();
  for (const Kind kind : kinds) {
    const std::optional<QString> text = UDFImportWarning{kind}.describeInEnglish();
    // The English text is optional, and the lines below dereference it, so a kind without one ends
    // the test here.
    ASSERT_TRUE(text.has_value()) << int(kind);
    EXPECT_FALSE(text->contains(QLatin1Char('\n'))) << int(kind);
    texts.insert(*text);
  }
  EXPECT_EQ(texts.size(), kinds.size());
}

}
