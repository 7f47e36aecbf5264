// SPDX-License-Identifier: LicenseRef-Proprietary
// The argument rules, JSON printing, label cleaning and output naming, called directly.
#include "cli/VelkCLIApplication.h"
#include "cli/VelkCLIArguments.h"
#include "cli/VelkCLIFiles.h"
#include "cli/VelkCLIOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// An empty optional means that the flag is absent or has nothing after it, which is not the same
// as a value that is an empty string; a caller can tell the two apart.
struct OptionCase {
  QStringList elements;
  const char *flag;
  std::optional<QString> value;
};

TEST(CLI_arguments, optionValueTakesTheElementAfterTheFirstOccurrence) {
  // The flag is matched as a whole element and with its case, so neither "--TO" nor "--to=pdf"
  // counts as "--to". The element after it is taken as it stands, even when it looks like an
  // option: {"--to", "-o", "x"} gives "-o" for "--to". A second "-o" later in the list is ignored.
  const OptionCase cases[] = {
      {{"a.udf", "-o", "x.udf", "-o", "y.udf"}, "-o", QStringLiteral("x.udf")},
      {{"a.udf", "-o"}, "-o", std::nullopt},
      {{"-o", "--json"}, "-o", QStringLiteral("--json")},
      {{"--to", "-o", "x"}, "--to", QStringLiteral("-o")},
      {{"--to", ""}, "--to", QString()},
      {{"--TO", "pdf"}, "--to", std::nullopt},
      {{"a", "--to=pdf"}, "--to", std::nullopt},
      {{}, "-o", std::nullopt},
  };
  for (const OptionCase &c : cases) {
    EXPECT_EQ(VelkCLIArguments(c.elements).optionValue(QString::fromLatin1(c.flag)), c.value)
        << c.elements.join(' ').toStdString();
  }
}

// The short form wins wherever it stands. A trailing "-o" with no value does not hide an earlier
// "--output b", so the result is still "b"; with neither value present there is no output.
TEST(CLI_arguments, outputPrefersDashOAndFallsBackWhenItHasNoValue) {
  EXPECT_EQ(VelkCLIArguments({"--output", "b", "-o", "a"}).outputOption(), QStringLiteral("a"));
  EXPECT_EQ(VelkCLIArguments({"--output", "b", "-o"}).outputOption(), QStringLiteral("b"));
  EXPECT_EQ(VelkCLIArguments({"-o"}).outputOption(), std::nullopt);
}

TEST(CLI_arguments, flagsAnywherePositionalsIncludeOptionValues) {
  // Positionals are found by the leading dash alone, with no knowledge of which options take a
  // value. So "docx", the value of "--to", is kept and comes out as the first positional ahead of
  // "a.udf", while the unknown "-x" is dropped and the empty element stays in its place.
  const VelkCLIArguments args({"--to", "docx", "a.udf", "--json", "-x", "--json", "", "b"});
  EXPECT_TRUE(args.hasFlag(QStringLiteral("--json")));
  EXPECT_FALSE(args.hasFlag(QStringLiteral("--JSON")));
  EXPECT_FALSE(args.hasFlag(QStringLiteral("-json")));
  EXPECT_EQ(args.positionals(), (QStringList{"docx", "a.udf", "", "b"}));
  EXPECT_EQ(args.firstPositional(), QStringLiteral("docx"));
}

struct Captured {
  VelkCLIStatus status;
  std::string out;
  std::string err;
};

// The flush has to come before the captured text is read, or output still held in a buffer would
// be missing from it. Reading also ends each capture, which lets the next call start a new one.
Captured printCaptured(const QJsonValue &value) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const VelkCLIStatus status = VelkCLIOutput::printJSON(value);
  VelkCLIOutput::flush();
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  return {status, out, err};
}

// JSON has no form for NaN or infinity, and Qt's writer puts null in their place, so printing must
// refuse them itself. The cases place the bad number at the top level, in an array after good
// numbers, and in nested objects, so the whole tree has to be searched.
TEST(CLI_printJSON, nonFiniteNumbersFailInsteadOfPrinting) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const QJsonValue cases[] = {
      QJsonObject{{"a", nan}},
      QJsonObject{{"a", 1}, {"b", QJsonArray{1, 2, -inf}}},
      QJsonArray{QJsonObject{{"deep", QJsonObject{{"x", inf}}}}},
  };
  for (const QJsonValue &value : cases) {
    const Captured captured = printCaptured(value);
    EXPECT_EQ(captured.status, VelkCLIStatus::failure);
    // Nothing may reach standard output on failure, not even the part of the value that comes
    // before the bad number.
    EXPECT_EQ(captured.out, "");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(captured.err.rfind("Hata: ", 0), 0u) << captured.err;
    EXPECT_EQ(std::count(captured.err.begin(), captured.err.end(), '\n'), 1);
  }
}

TEST(CLI_printJSON, finiteValuesPrintSortedParseableJSONAndOneLineBreak) {
  const Captured captured = printCaptured(QJsonObject{{"z", 1.5}, {"a", QJsonArray{}}, {"m", "ğ/ü"}});
  EXPECT_EQ(captured.status, VelkCLIStatus::success);
  EXPECT_TRUE(captured.err.empty());
  ASSERT_FALSE(captured.out.empty());
  EXPECT_EQ(captured.out.back(), '\n');
  EXPECT_NE(captured.out[captured.out.size() - 2], '\n');
  const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray::fromStdString(captured.out));
  EXPECT_EQ(parsed.object().value("m").toString(), QStringLiteral("ğ/ü"));
  // The keys are inserted as z, a, m and must be printed as a, m, z.
  EXPECT_LT(captured.out.find("\"a\""), captured.out.find("\"m\""));
  EXPECT_LT(captured.out.find("\"m\""), captured.out.find("\"z\""));
}

TEST(CLI_printable, dropsC0DelAndC1ButKeepsOtherText) {
  // Characters are removed, not replaced by a space: "a\tb\nc\rd" and DEL become "abcd". Without
  // its escape character, "[31m" stays as plain text. C1 covers U+0080 to U+009F, so U+00A0, the
  // no-break space just past it, is kept. One literal is split before "2J" because a hex escape
  // would otherwise take in the digit 2.
  const struct {
    QString in;
    QString out;
  } cases[] = {
      {QString::fromUtf8("Ali\x1b[31mVeli"), QStringLiteral("Ali[31mVeli")},
      {QString::fromUtf8("a\tb\nc\rd\x7f"), QStringLiteral("abcd")},
      {QString::fromUtf8("x\xc2\x9b"
                         "2J\xc2\x80\xc2\x9fy"),
       QStringLiteral("x2Jy")},
      {QString::fromUtf8("Şükrü Öztürk\xc2\xa0(NBSP)"), QString::fromUtf8("Şükrü Öztürk\xc2\xa0(NBSP)")},
      {QString(), QString()},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(VelkCLIOutput::printable(c.in), c.out);
  }
}

TEST(CLI_files, replacingTheLastExtension) {
  // Only a dot inside the file name counts, so "dir.v2/report" gains an extension and its folder
  // is left alone. A leading dot starts a name, not an extension, hence "/k/.udf.udf". The new
  // extension comes without its dot and may hold one itself.
  const struct {
    const char *path;
    const char *extension;
    const char *result;
  } cases[] = {
      {"a/report.udf", "md", "a/report.md"},
      {"report", "txt", "report.txt"},
      {"dir.v2/report", "udf", "dir.v2/report.udf"},
      {"x/report.tar.udf", "kvkk.udf", "x/report.tar.kvkk.udf"},
      {"dilekce.udf", "imzali.udf", "dilekce.imzali.udf"},
      {"/k/.udf", "udf", "/k/.udf.udf"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(VelkCLIFiles::replacingExtension(QString::fromUtf8(c.path), QString::fromUtf8(c.extension)),
              QString::fromUtf8(c.result));
  }
}

// Only the commands that render PDF get a Gui application; every other run, an HTML import
// included, must work where no display (and no Gui platform plugin) is available.
TEST(CLI_application, guiOnlyForPdfCommands) {
  // PDF is the format when "--to" is missing, and its value is compared without regard to case.
  // The command decides first: "sign" with "--to pdf" needs no Gui, nor does a PDF given as input.
  const struct {
    QStringList arguments;
    bool gui;
    bool pdf;
  } cases[] = {
      {{"export", "a.udf"}, true, true},
      {{"export", "a.udf", "--to", "PDF"}, true, true},
      {{"export", "a.udf", "--to", "Rtf"}, false, false},
      {{"export", "a.udf", "--to", "txt"}, false, false},
      {{"export", "a.udf", "--to", "html"}, false, false},
      {{"export", "a.udf", "--to", "docx"}, false, false},
      {{"batch-export", "klasor"}, true, true},
      {{"batch-export", "klasor", "--to", "Pdf"}, true, true},
      {{"batch-export", "klasor", "--to", "docx"}, false, false},
      {{"batch-export", "klasor", "--to", "rtf"}, false, false},
      {{"convert", "mektup.HTML"}, false, false},
      {{"convert", "mektup.htm", "-o", "m.udf"}, false, false},
      {{"convert", "mektup.rtf"}, false, false},
      {{"convert", "mektup.docx"}, false, false},
      {{"convert", "html"}, false, false},
      {{"inspect", "a.pdf"}, false, false},
      {{"scan-to-udf", "tarama.pdf"}, false, false},
      {{"sign", "a.udf", "--to", "pdf"}, false, false},
      {{}, false, false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(VelkCLIApplication::needsGui(c.arguments), c.gui) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(VelkCLIApplication::mayRenderPDF(c.arguments), c.pdf) << c.arguments.join(' ').toStdString();
  }
}

}
