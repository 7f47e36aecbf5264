// SPDX-License-Identifier: LicenseRef-Proprietary
// What imports report they left out: the HTML reader, plain text, and every importable format
// through the one import path.
#include "core/container/limits.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/html/UDFHTMLStyledTextReader.h"
#include "tests/support/ImportWarningKinds.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

using Kind = UDFImportWarning::Kind;
using ImportWarningKinds::kindsOf;

const char kPixel[] =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

TEST(HTMLImport_warnings, picturesTablesAndDeepNestingOnceEach) {
  const QByteArray picture = QByteArray("<img src=\"") + kPixel + "\">";
  const QByteArray table = "<table><tr><td>a</td><td>b</td></tr></table>";
  const QByteArray deep = QByteArray("<div>").repeated(UDFLimits::kHtmlMaxNestingDepth + 1) + "derin";
  const struct {
    const char *what;
    QByteArray html;
    std::vector<Kind> expected;
  } cases[] = {
      {"text, formatting, lists and line breaks",
       "<h1 style=\"text-align:center\">Başlık</h1><p>a <b>b</b><br>c</p><ol><li>bir</li></ol><ul><li>iki</li></ul>",
       {}},
      {"nesting up to the limit", QByteArray("<div>").repeated(UDFLimits::kHtmlMaxNestingDepth) + "x", {}},
      {"two pictures", "<p>önce " + picture + " sonra " + picture + "</p>", {Kind::imageDropped}},
      {"a table", "<p>önce</p>" + table + table, {Kind::tableFlattened}},
      {"deep nesting", deep, {Kind::deepNestingFlattened}},
      {"in the order met", "<p>" + picture + "</p>" + table, {Kind::imageDropped, Kind::tableFlattened}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(kindsOf(UDFHTMLStyledTextReader::read(c.html).warnings), c.expected) << c.what;
  }
  const QByteArray letter = TestPaths::readFile(TestPaths::sourceDir() + "/tests/fixtures/convert/libreoffice-letter.html");
  EXPECT_EQ(kindsOf(UDFHTMLStyledTextReader::read(letter).warnings), std::vector<Kind>{Kind::tableFlattened});
}

// Each format's warnings reach the caller of the one import path, with the document.
TEST(ConverterImport_warnings, everyFormatThroughTheTable) {
  const QByteArray docx = TestPaths::readFile(TestPaths::sourceDir() + "/tests/fixtures/docx/libreoffice-dropped.docx");
  const QByteArray udf = TestPaths::readFile(TestPaths::sample(QStringLiteral("cover-letter.udf")));
  ASSERT_FALSE(docx.isEmpty());
  ASSERT_FALSE(udf.isEmpty());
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
      {"html", "<p>düz</p>", {}},
      {"htm", QByteArray("<p><img src=\"") + kPixel + "\"></p>", {Kind::imageDropped}},
      {"rtf", R"({\rtf1 a\par})", {}},
      {"rtf", R"({\rtf1 a{\pict\pngblip 00}\par})", {Kind::imageDropped}},
      {"docx", docx, {Kind::notesDropped, Kind::commentsDropped, Kind::mergedCellsSplit}},
      {"udf", udf, {}},
  };
  for (const auto &c : cases) {
    const auto imported = UDFDocumentConverter::importData(c.bytes, QString::fromLatin1(c.extension));
    ASSERT_TRUE(imported.ok()) << c.extension << ": " << imported.error().describe().toStdString();
    std::vector<Kind> kinds = kindsOf(imported->warnings);
    std::vector<Kind> expected = c.expected;
    std::sort(kinds.begin(), kinds.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kinds, expected) << c.extension << ": " << c.bytes.left(40).toStdString();
    EXPECT_FALSE(imported->document.blocks.empty()) << c.extension;
  }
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
    ASSERT_TRUE(text.has_value()) << int(kind);
    EXPECT_FALSE(text->contains(QLatin1Char('\n'))) << int(kind);
    texts.insert(*text);
  }
  EXPECT_EQ(texts.size(), kinds.size());
}

}
