// SPDX-License-Identifier: LicenseRef-Proprietary
// A paste of another program's clipboard: the one reader with what a paste differs in (the
// paragraph it goes into, the document's lists, the clipboard's fragment and pictures), and the
// blocks as the renderer writes them for the page.
#include "HTMLReadingSupport.h"

#include "core/container/limits.h"
#include "core/convert/html/UDFHTMLPaste.h"
#include "core/convert/html/UDFHTMLReader.h"
#include "core/model/UDFStyleDefinition.h"
#include "core/render/UDFHTMLRenderer.h"
#include "tests/support/ImportWarningKinds.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace HTMLReadingSupport;
using Kind = UDFImportWarning::Kind;
using ImportWarningKinds::kindsOf;

UDFHTMLPasteContext intoArialTen() {
  UDFHTMLPasteContext context;
  context.family = QStringLiteral("Arial");
  context.size = 10.0;
  context.lineSpacing = 1.5;
  context.spaceAbove = 2.0;
  context.spaceBelow = 6.0;
  context.textWidth = 400.0;
  context.firstListId = 5;
  return context;
}

// What the markup states comes from the markup, alignment included; what it does not, from the
// paragraph the paste goes into; the pasted lists count on their own after the document's.
TEST(HTMLPaste_context, theMarkupsOwnElseTheParagraphsItGoesInto) {
  const UDFHTMLReading reading = UDFHTMLPaste::read(
      QStringLiteral("<p>düz</p><p align=center style='font-size:14pt;margin-bottom:0'>orta</p>"
                     "<ol><li>bir</li></ol><ul><li>iki</li></ul><table><tr><td>hücre</td></tr></table>"),
      {}, intoArialTen());
  QStringList lines;
  for (const UDFParagraph *p : paragraphsOf(reading.blocks)) {
    lines << p->plainText() + QStringLiteral(": ") + layoutOf(*p) + QStringLiteral(" :: ") +
                 runsOf(*p, QStringLiteral("Arial"), 10);
  }
  EXPECT_EQ(lines.join(u'\n').toStdString(),
            "düz: left left 0 first 0 hanging 0 right 0 above 2 below 6 lines 1.5 tabs [] :: düz\n"
            "orta: center left 0 first 0 hanging 0 right 0 above 2 below 0 lines 1.5 tabs [] :: orta{14}\n"
            "bir: left left 0 first 0 hanging 0 right 0 above 2 below 6 lines 1.5 tabs [] NUMBER_TYPE_NUMBER_DOT#5.0 :: bir\n"
            "iki: left left 0 first 0 hanging 0 right 0 above 2 below 6 lines 1.5 tabs [] BULLET_TYPE_ELLIPSE#6.0 :: iki");
  const UDFTable &table = *tablesOf(reading.blocks).front();
  EXPECT_EQ(table.columnSpans, std::vector<double>{400.0}) << "the document's text width";
  EXPECT_EQ(layoutOf(*table.rows[0].cells[0].blocks[0].asParagraph()).toStdString(),
            "left left 0 first 0 hanging 0 right 0 above 2 below 6 lines 1.5 tabs []");

  // The page gets exactly the renderer's markup of those blocks.
  UDFStyleDefinition style;
  style.family = QStringLiteral("Arial");
  style.size = 10.0;
  const UDFHTMLPasted pasted = UDFHTMLPaste::render(
      QStringLiteral("<p>düz</p><p align=center style='font-size:14pt;margin-bottom:0'>orta</p>"
                     "<ol><li>bir</li></ol><ul><li>iki</li></ul><table><tr><td>hücre</td>"
                     "</tr></table>"),
      {}, intoArialTen());
  EXPECT_EQ(pasted.markup, UDFHTMLRenderer::renderBlocksHTML(reading.blocks, style, true));
  EXPECT_TRUE(pasted.markup.contains(QStringLiteral("data-udf-list-id=\"5\"")));
}

// Text whose markup states no font takes the face of the text at the caret, as typed text does,
// where the page names one; what the markup states, and the paragraph's own values, stay theirs.
TEST(HTMLPaste_context, unstatedTextTakesTheFaceAtTheCaret) {
  const QString html = QStringLiteral("<p><b>önemle</b> ve <span style='font-family:Georgia'>saygıyla</span> "
                                      "<span style='font-size:14pt'>arz</span></p><h1>Başlık</h1>");
  const struct {
    const char *what;
    std::optional<QString> family;
    std::optional<double> size;
    const char *runs;
  } cases[] = {
      {"the caret's face", QStringLiteral("Calibri"), 11.0,
       "önemle{b Calibri 11}| ve {Calibri 11}|saygıyla{Georgia 11}| {Calibri 11}|arz{Calibri 14}\nBaşlık{b Calibri 22}"},
      {"the caret's size alone", std::nullopt, 11.0, "önemle{b 11}| ve {11}|saygıyla{Georgia 11}| {11}|arz{14}\nBaşlık{b 22}"},
      {"no text at the caret", std::nullopt, std::nullopt, "önemle{b}| ve |saygıyla{Georgia}| |arz{14}\nBaşlık{b 20}"},
  };
  for (const auto &c : cases) {
    UDFHTMLPasteContext context = intoArialTen();
    context.textFamily = c.family;
    context.textSize = c.size;
    const UDFHTMLReading reading = UDFHTMLPaste::read(html, {}, context);
    QStringList lines;
    for (const UDFParagraph *p : paragraphsOf(reading.blocks)) {
      EXPECT_EQ(p->family.value_or(QString()), QStringLiteral("Arial")) << c.what;
      EXPECT_EQ(p->size.value_or(0), 10.0) << c.what;
      lines << runsOf(*p, QStringLiteral("Arial"), 10);
    }
    EXPECT_EQ(lines.join(u'\n').toStdString(), c.runs) << c.what;
  }
}

// A clipboard that marks its fragment gives that alone, in the formatting of the elements around
// it; a header before the markup, and a file's marks, are no text of the paste.
TEST(HTMLPaste_fragment, onlyTheMarkedFragment) {
  const QString clipboard = QStringLiteral("Version:0.9\nStartHTML:0000000105\n<html><body><p>önce</p>"
                                           "<div style='text-align:right'><b><!--StartFragment-->seçili <i>metin</i>"
                                           "<p>ikinci</p><!--EndFragment--></b>sonra</div></body></html>");
  const UDFHTMLReading pasted = UDFHTMLPaste::read(clipboard, {}, UDFHTMLPasteContext{});
  ASSERT_EQ(pasted.blocks.size(), 2U);
  EXPECT_EQ(runsOf(*pasted.blocks[0].asParagraph()).toStdString(), "seçili {b}|metin{b i}");
  EXPECT_EQ(pasted.blocks[0].asParagraph()->alignment, UDFAlignment::right);
  EXPECT_EQ(pasted.blocks[1].asParagraph()->plainText(), QStringLiteral("ikinci"));
  EXPECT_EQ(linesOf(readAsImport(clipboard).blocks).join(u'|').toStdString(),
            "Version:0.9 StartHTML:0000000105|önce|seçili metin|ikinci|sonra")
      << "a file is read whole";
  // Marks out of order mark nothing.
  EXPECT_EQ(linesOf(UDFHTMLPaste::read(QStringLiteral("<p>a<!--EndFragment--></p><p>b<!--StartFragment--></p>"), {}, {}).blocks)
                .join(u'|')
                .toStdString(),
            "a|b");
}

// Pictures by address: the clipboard's own pictures take their place when there is one for each;
// a picture in a local file, as a word processor's clipboard names its copies, is read when it is
// a picture and not too large; nothing else, and never from a network.
TEST(HTMLPaste_pictures, theClipboardsPicturesAndLocalFilesNeverTheNetwork) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto writeFile = [&](const QString &name, const QByteArray &bytes, qint64 size = -1) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    if (size >= 0) {
      file.resize(size);
    }
    return QUrl::fromLocalFile(file.fileName()).toString();
  };
  const QString picture = writeFile(QStringLiteral("clip_image001.png"), png(8, 4));
  const QString text = writeFile(QStringLiteral("gizli.png"), "Kimlik no: 12345678901");
  const QString large = writeFile(QStringLiteral("buyuk.png"), png(8, 4), UDFLimits::kHtmlMaxLocalPictureBytes + 1);
  QTcpServer listener;
  ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
  const QString web = QStringLiteral("http://127.0.0.1:%1/resim.png").arg(listener.serverPort());

  const struct {
    const char *what;
    QString html;
    std::vector<QByteArray> pictures;
    const char *runs;
    qint64 leftOut;
  } cases[] = {
      {"the clipboard's picture for the web's",
       QStringLiteral("<p>a<img src='%1'></p>").arg(web),
       {png(2, 2)},
       "a|<img image/png -×->",
       0},
      {"pictures that do not match the addresses",
       QStringLiteral("<p>a<img src='%1'><img src='%1'></p>").arg(web),
       {png(2, 2)},
       "a",
       2},
      {"a local picture",
       QStringLiteral("<p>a<img src='%1' width=16 height=8></p>").arg(picture),
       {},
       "a|<img image/png 12×6>",
       0},
      {"a local file that is no picture", QStringLiteral("<p>a<img src='%1'></p>").arg(text), {}, "a", 1},
      {"a local picture too large", QStringLiteral("<p>a<img src='%1'></p>").arg(large), {}, "a", 1},
      {"a picture of the web", QStringLiteral("<p>a<img src='%1'></p>").arg(web), {}, "a", 1},
      {"pictures without markup",
       QString(),
       {png(3, 3), QByteArray("GIF89a"), png(1, 1)},
       "<img image/png -×->|<img image/png -×->",
       1},
  };
  for (const auto &c : cases) {
    const UDFHTMLReading pasted = UDFHTMLPaste::read(c.html, c.pictures, UDFHTMLPasteContext{});
    ASSERT_EQ(pasted.blocks.size(), 1U) << c.what;
    EXPECT_EQ(runsOf(*pasted.blocks.front().asParagraph()).toStdString(), c.runs) << c.what;
    EXPECT_EQ(pasted.picturesLeftOut, c.leftOut) << c.what;
  }
  const UDFHTMLReading local = UDFHTMLPaste::read(QStringLiteral("<img src='%1'>").arg(picture), {}, UDFHTMLPasteContext{});
  EXPECT_EQ(local.blocks.front().asParagraph()->inlines.front().asImage()->base64Data, QString::fromLatin1(png(8, 4).toBase64()));
  // An import reads only what its file holds.
  const UDFHTMLReading imported = readAsImport(QStringLiteral("<p>a<img src='%1'></p>").arg(picture));
  EXPECT_EQ(imported.picturesLeftOut, 1);
  EXPECT_EQ(kindsOf(imported.warnings), std::vector<Kind>{Kind::linkedImageDropped});
  EXPECT_FALSE(listener.waitForNewConnection(200)) << "nothing was fetched";
}

}
