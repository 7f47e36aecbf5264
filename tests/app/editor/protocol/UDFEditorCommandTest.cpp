// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorCommand.h"
#include "app/editor/UDFEditorScriptText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

using Kind = UDFEditorCommand::Kind;

// Pins down the exact text that editor commands hand to the page, as calls on its VelkUDF object;
// no page is run. A factory builds a command and script() turns it into one call, compared whole,
// so spacing and quote style count. Image commands pass two further gates: insertImageFile checks
// raw bytes and their type before a command exists, while isSendable judges a finished command,
// even one made straight from base64 text.
TEST(EditorCommand_script, everyCaseAsOneCall) {
  // Fixed names stand in single quotes, text values in double quotes. Numbers are fitted to the
  // call: line spacing gets two decimals (1.5 becomes 1.50), an image width loses its fraction
  // (180.9 becomes 180). An empty cell fill is still sent, as an empty string.
  const struct {
    UDFEditorCommand command;
    const char *script;
  } cases[] = {
      {UDFEditorCommand::fontFamily(QStringLiteral("Arial")), R"(VelkUDF.setFontFamily("Arial"))"},
      {UDFEditorCommand::fontSize(14), "VelkUDF.setFontSize(14)"},
      {UDFEditorCommand::fontSize(-3), "VelkUDF.setFontSize(-3)"},
      {UDFEditorCommand::textColor(QStringLiteral("#C00000")), R"(VelkUDF.exec('foreColor', "#C00000"))"},
      {UDFEditorCommand::highlightColor(QStringLiteral("#FFFF00")), R"(VelkUDF.exec('hiliteColor', "#FFFF00"))"},
      {UDFEditorCommand::align(UDFAlignment::justify), "VelkUDF.setAlignment(3)"},
      {UDFEditorCommand::lineSpacing(1.15), "VelkUDF.setLineSpacing(1.15)"},
      {UDFEditorCommand::lineSpacing(1.5), "VelkUDF.setLineSpacing(1.50)"},
      {UDFEditorCommand::lineSpacing(1.0), "VelkUDF.setLineSpacing(1.00)"},
      {UDFEditorCommand::lineSpacing(2), "VelkUDF.setLineSpacing(2.00)"},
      {UDFEditorCommand::toggleBulletList(UDFBulletType::ellipse), R"(VelkUDF.toggleList('bulleted', "BULLET_TYPE_ELLIPSE"))"},
      {UDFEditorCommand::toggleBulletList(UDFBulletType::diamondOutline),
       R"(VelkUDF.toggleList('bulleted', "BULLET_TYPE_DIAMOND_2"))"},
      {UDFEditorCommand::toggleBulletList(UDFBulletType::rectangleOutline),
       R"(VelkUDF.toggleList('bulleted', "BULLET_TYPE_RECTANGLE_D"))"},
      {UDFEditorCommand::toggleNumberedList(UDFNumberType::numberDot),
       R"(VelkUDF.toggleList('numbered', "NUMBER_TYPE_NUMBER_DOT"))"},
      {UDFEditorCommand::insertTable(3, 2, true), "VelkUDF.insertTable(3, 2, true)"},
      {UDFEditorCommand::insertTable(1, 1, false), "VelkUDF.insertTable(1, 1, false)"},
      {UDFEditorCommand::tableAddRow(true), "VelkUDF.tableAction('addRowBelow')"},
      {UDFEditorCommand::tableAddRow(false), "VelkUDF.tableAction('addRowAbove')"},
      {UDFEditorCommand::tableAddColumn(true), "VelkUDF.tableAction('addColRight')"},
      {UDFEditorCommand::tableAddColumn(false), "VelkUDF.tableAction('addColLeft')"},
      {UDFEditorCommand::tableCellFill(QString()), R"(VelkUDF.tableAction('cellFill', ""))"},
      {UDFEditorCommand::insertImage(QStringLiteral("QUJD"), QStringLiteral("image/png"), 220.0),
       R"(VelkUDF.insertImage("QUJD", "image/png", 220))"},
      {UDFEditorCommand::insertImage(QStringLiteral("QUJD"), QStringLiteral("image/png"), 180.9),
       R"(VelkUDF.insertImage("QUJD", "image/png", 180))"},
      {UDFEditorCommand::insertField(QStringLiteral("Ad"), QString()), R"(VelkUDF.insertField("Ad", ""))"},
      {UDFEditorCommand::transformCase(QStringLiteral("title")), R"(VelkUDF.transformCase("title"))"},
      {UDFEditorCommand::find(QStringLiteral("dava"), true), R"(VelkUDF.find("dava", true))"},
      {UDFEditorCommand::replaceCurrent(QStringLiteral("a"), QStringLiteral("b")), R"(VelkUDF.replaceCurrent("a", "b"))"},
      {UDFEditorCommand::replaceAll(QStringLiteral("a"), QStringLiteral("b")), R"(VelkUDF.replaceAll("a", "b"))"},
      {UDFEditorCommand::plain(Kind::bold), "VelkUDF.exec('bold')"},
      {UDFEditorCommand::plain(Kind::italic), "VelkUDF.exec('italic')"},
      {UDFEditorCommand::plain(Kind::underline), "VelkUDF.exec('underline')"},
      {UDFEditorCommand::plain(Kind::strikethrough), "VelkUDF.exec('strikeThrough')"},
      {UDFEditorCommand::plain(Kind::subscriptText), "VelkUDF.exec('subscript')"},
      {UDFEditorCommand::plain(Kind::superscriptText), "VelkUDF.exec('superscript')"},
      {UDFEditorCommand::plain(Kind::increaseIndent), "VelkUDF.adjustIndent(18)"},
      {UDFEditorCommand::plain(Kind::decreaseIndent), "VelkUDF.adjustIndent(-18)"},
      {UDFEditorCommand::plain(Kind::tableDeleteRow), "VelkUDF.tableAction('deleteRow')"},
      {UDFEditorCommand::plain(Kind::tableDeleteColumn), "VelkUDF.tableAction('deleteCol')"},
      {UDFEditorCommand::plain(Kind::tableDelete), "VelkUDF.tableAction('deleteTable')"},
      {UDFEditorCommand::plain(Kind::tableToggleBorders), "VelkUDF.tableAction('toggleBorders')"},
      {UDFEditorCommand::plain(Kind::insertPageBreak), "VelkUDF.insertPageBreak()"},
      {UDFEditorCommand::plain(Kind::clearFormatting), "VelkUDF.exec('removeFormat')"},
      {UDFEditorCommand::plain(Kind::undo), "VelkUDF.exec('undo')"},
      {UDFEditorCommand::plain(Kind::redo), "VelkUDF.exec('redo')"},
      {UDFEditorCommand::plain(Kind::markSaved), "VelkUDF.markSaved()"},
  };
  // A set, because some kinds have several rows and must count once. The count expected below is
  // markSaved's value plus one, so a new kind goes before markSaved and needs a row here.
  std::set<int> kinds;
  for (const auto &c : cases) {
    EXPECT_EQ(c.command.script().toStdString(), c.script);
    kinds.insert(static_cast<int>(c.command.kind()));
  }
  // Every kind, the last one included.
  EXPECT_EQ(kinds.size(), std::size_t(Kind::markSaved) + 1);
}

// The literal has to be good JavaScript and good JSON at once. U+2028 and U+2029 may stand raw in
// JSON but ended the line in older JavaScript strings, so they are escaped; a single quote needs
// nothing inside double quotes.
TEST(EditorCommand_jsString, escapesWhatWouldBreakTheCall) {
  const struct {
    QString text;
    const char *literal;
  } cases[] = {
      {QString(), R"("")"},
      {QStringLiteral("a\"b"), R"("a\"b")"},
      {QStringLiteral("a\\b"), R"("a\\b")"},
      {QStringLiteral("a\nb\tc\r"), R"("a\nb\tc\r")"},
      {QStringLiteral("a'b"), R"("a'b")"},
      {QString::fromUtf16(u"a\u2028b\u2029c"), R"("a\u2028b\u2029c")"},
      {QString::fromUtf16(u"İğüş"), "\"İğüş\""},
  };
  for (const auto &c : cases) {
    const QString literal = UDFEditorScriptText::jsString(c.text);
    EXPECT_EQ(literal.toStdString(), c.literal);
    // What a JSON reader makes of it is the text itself.
    const QJsonArray back = QJsonDocument::fromJson((QLatin1Char('[') + literal + QLatin1Char(']')).toUtf8()).array();
    // The brackets were added because fromJson takes an array or object as a document. If parsing
    // fails, the array is empty and at(0) reads as an empty string, so a broken literal shows up
    // as lost text.
    EXPECT_EQ(back.at(0).toString(), c.text);
  }
  EXPECT_EQ(
      UDFEditorScriptText::jsonForScriptElement({{QStringLiteral("a"), QString::fromUtf16(u"</script>\u2028")}}).toStdString(),
      R"({"a":"\u003c/script>\u2028"})");
}

// Converting NaN, an infinity or a number beyond the integer's range is undefined in C++, so such
// widths must be caught before the fraction is dropped. 1e300 is finite, so a check for finiteness
// alone would let it through.
TEST(EditorCommand_image, widthsWithoutAWholeNumberTakeTheDefault) {
  for (const double width : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e300}) {
    EXPECT_EQ(UDFEditorCommand::insertImage(QStringLiteral("QUJD"), QStringLiteral("image/png"), width).script(),
              QStringLiteral(R"(VelkUDF.insertImage("QUJD", "image/png", 220))"));
  }
}

TEST(EditorCommand_image, filesOver25MBAreRefused) {
  // Plain x characters are accepted as a PNG: size and declared type decide, not the content.
  const QByteArray atLimit(UDFEditorCommand::kMaxImageBytes, 'x');
  const auto accepted = UDFEditorCommand::insertImageFile(atLimit, QStringLiteral("image/png"), 220);
  ASSERT_TRUE(accepted.ok());
  // The base64 text of the largest accepted file must also fit the limit isSendable applies, or
  // the two gates would disagree.
  EXPECT_TRUE(accepted->isSendable());

  const auto refused = UDFEditorCommand::insertImageFile(atLimit + 'x', QStringLiteral("image/png"), 220);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), UDFEditorImageError::tooLarge);
  // The message spells out the limit, so it has to change together with kMaxImageBytes.
  EXPECT_EQ(describe(refused.error()), QStringLiteral("The image is larger than 25 MB."));

  const auto notAnImage = UDFEditorCommand::insertImageFile("abc", QStringLiteral("text/html\" onload=\"x"), 220);
  ASSERT_FALSE(notAnImage.ok());
  EXPECT_EQ(notAnImage.error(), UDFEditorImageError::unsupportedType);

  // Commands made from text are checked before they reach the page.
  const QString overLimit(UDFEditorCommand::kMaxImageBytes / 3 * 4 + 8, QLatin1Char('A'));
  // Three bytes become four base64 characters. With a limit of 10, the length would be 10 / 3 * 4
  // + 8 = 20, while 10 bytes encode to 16. Adding 8 covers a padded last group and one more, and
  // keeps the length a multiple of four.
  EXPECT_FALSE(UDFEditorCommand::insertImage(overLimit, QStringLiteral("image/png"), 220).isSendable());
  // A quote is outside the base64 alphabet. insertImage returns a command whatever its text, so it
  // is isSendable that has to catch this.
  EXPECT_FALSE(UDFEditorCommand::insertImage(QStringLiteral("QU\"JD"), QStringLiteral("image/png"), 220).isSendable());
  EXPECT_FALSE(UDFEditorCommand::insertImage(QStringLiteral("QUJD"), QStringLiteral("image/png\""), 220).isSendable());
}

}
