// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorHTMLShell.h"

#include "core/model/UDFDocument.h"
#include "tests/core/render/RenderFixturesSupport.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Builds editor pages from small documents and checks the HTML as text, without loading it in a
// web engine. The tests change one part of a document or one argument of buildHTML, then search
// the page or cut pieces out of it with a pattern. The pieces that matter most are the settings
// block, which carries the values of one page, and the script, which must stay the same for all
// pages because the content policy admits it by its hash.
QString captured(const QString &page, const char *pattern) {
  // Without this option a dot stops at a line break, and a script of several lines would not be
  // captured.
  const QRegularExpression re(QString::fromLatin1(pattern), QRegularExpression::DotMatchesEverythingOption);
  // A pattern that finds nothing gives an empty string, the same as an empty group.
  return re.match(page).captured(1);
}

// The bare tag skips the settings block, whose tag has attributes. The match is greedy and runs to
// the last closing tag, so the script has to be the last one in the page.
QString scriptOf(const QString &page) { return captured(page, "<script>(.*)</script>"); }

QString settingsOf(const QString &page) {
  // Stops at the first closing tag, as a browser does, so a raw closing tag inside a value would
  // cut the settings short.
  return captured(page, R"re(<script type="application/json" id="velkudf-page-settings">(.*?)</script>)re");
}

UDFDocument documentWithFamily(const QString &family) {
  UDFDocument document;
  UDFStyleDefinition style = RenderFixtures::timesStyle();
  style.family = family;
  document.styles = {style};
  return document;
}

// The zoom is a percentage held between 50 and 200, then divided by 100 and written with three
// decimals: 125 gives 1.250, 30 gives 0.500 and 250 gives 2.000.
TEST(EditorHTMLShell_values, scaleFromZoom) {
  const struct {
    int zoom;
    const char *scale;
  } cases[] = {{0, "0.500"},   {30, "0.500"},  {49, "0.500"},  {50, "0.500"}, {100, "1.000"},
               {125, "1.250"}, {199, "1.990"}, {200, "2.000"}, {250, "2.000"}};
  for (const auto &c : cases) {
    EXPECT_EQ(captured(UDFEditorHTMLShell::buildHTML(UDFDocument{}, c.zoom, false), R"(transform: scale\(([0-9.]+)\))"),
              QLatin1String(c.scale))
        << c.zoom;
  }
}

TEST(EditorHTMLShell_values, sheetSizeAndBodyMinimum) {
  UDFDocument a4;
  a4.pageFormat.topMargin = a4.pageFormat.bottomMargin = 70.87;
  const QString a4Page = UDFEditorHTMLShell::buildHTML(a4, 100, false);
  EXPECT_TRUE(a4Page.contains(QLatin1String("width: 595.28pt;")));
  EXPECT_TRUE(a4Page.contains(QLatin1String("min-height: 841.89pt;")));
  EXPECT_TRUE(a4Page.contains(QLatin1String("padding: 70.87pt 56.69pt 70.87pt 70.87pt;")));
  // The body gets the sheet height less both margins and a further 60: 841.89 - 70.87 - 70.87 - 60
  // = 640.15.
  EXPECT_TRUE(a4Page.contains(QLatin1String("min-height: 640.15pt;")));

  UDFDocument a5;
  a5.pageFormat.setPaperSize(UDFPaperSize::a5);
  a5.pageFormat.paperOrientation = UDFPaperOrientation::landscape;
  a5.pageFormat.topMargin = a5.pageFormat.bottomMargin = 200;
  const QString a5Page = UDFEditorHTMLShell::buildHTML(a5, 100, false);
  EXPECT_TRUE(a5Page.contains(QLatin1String("width: 595.28pt;")));
  EXPECT_TRUE(a5Page.contains(QLatin1String("min-height: 419.53pt;")));
  // Here the same sum is 419.53 - 200 - 200 - 60 = -40.47, so the floor of 240 takes over.
  EXPECT_TRUE(a5Page.contains(QLatin1String("min-height: 240.00pt;")));
}

TEST(EditorHTMLShell_zones, labelsZonesAndBadgeFollowTheDocument) {
  UDFDocument bare;
  const QString barePage = UDFEditorHTMLShell::buildHTML(bare, 100, false);
  EXPECT_TRUE(barePage.contains(QLatin1String("<div id=\"udf-body-zone\" contenteditable=\"true\" spellcheck=\"true\">")));
  // The badge is searched with the end of its tag, so that a style rule naming the class does not
  // count as a badge.
  for (const char *absent :
       {"id=\"udf-header-zone\"", "id=\"udf-footer-zone\"", "udf-page-number-badge\">", "ÜSTBİLGİ", "ALTBİLGİ"}) {
    EXPECT_FALSE(barePage.contains(QString::fromUtf8(absent))) << absent;
  }
  EXPECT_TRUE(barePage.contains(QLatin1String("<body class=\"\">")));

  UDFDocument withZones;
  // A header or footer that is set but holds no blocks still gets its zone, empty and editable.
  withZones.header = UDFHeader{};
  withZones.footer = UDFFooter{};
  const QString zonesPage = UDFEditorHTMLShell::buildHTML(withZones, 100, true);
  EXPECT_TRUE(zonesPage.contains(QString::fromUtf8("<div class=\"udf-zone-label\">ÜSTBİLGİ</div><div id=\"udf-header-zone\" "
                                                   "contenteditable=\"true\" spellcheck=\"true\"></div>")));
  EXPECT_TRUE(zonesPage.contains(QString::fromUtf8("style=\"margin-top:14pt\">ALTBİLGİ</div><div id=\"udf-footer-zone\"")));
  EXPECT_FALSE(zonesPage.contains(QLatin1String("udf-page-number-badge\">")));
  EXPECT_TRUE(zonesPage.contains(QLatin1String("<body class=\"dark-paper\">")));

  // A footer alone shows no badge; it appears once the footer has a page number spec.
  withZones.footer->pageNumberSpec = QStringLiteral("BSP32_2120");
  EXPECT_TRUE(UDFEditorHTMLShell::buildHTML(withZones, 100, false)
                  .contains(QString::fromUtf8("<div class=\"udf-page-number-badge\">— Sayfa 1 —</div>\n</div>")));
}

TEST(EditorHTMLShell_background, onlyValidBase64BecomesABackground) {
  UDFDocument document;
  document.backgroundImage = UDFBackgroundImage{};
  EXPECT_FALSE(UDFEditorHTMLShell::buildHTML(document, 100, false).contains(QLatin1String("background-image")));
  document.backgroundImage->base64Data = QStringLiteral("iVBORw0KGgo=");
  EXPECT_TRUE(UDFEditorHTMLShell::buildHTML(document, 100, false)
                  .contains(QLatin1String("background-image: url('data:image/png;base64,iVBORw0KGgo=');")));
  // Starts with good base64, then closes the URL and the rule to add one of its own. The whole
  // value is dropped, not cut back to its good start.
  document.backgroundImage->base64Data = QStringLiteral("iVBO');} body{display:none} x{('");
  EXPECT_FALSE(UDFEditorHTMLShell::buildHTML(document, 100, false).contains(QLatin1String("background-image")));
}

// The family is cleaned in two ways. In the cases here the style sheet keeps letters, digits,
// spaces and hyphens; the settings drop only quotes and backslashes and escape the rest, so the
// name stays closer to what the document holds.
TEST(EditorHTMLShell_fontFamily, cannotLeaveItsStringInStyleOrSettings) {
  const struct {
    QString family;
    const char *css;
    const char *settings;
  } cases[] = {
      {QStringLiteral("Times New Roman"), "Times New Roman", R"("Times New Roman")"},
      {QStringLiteral("A'r\"i\\al"), "Arial", R"("Arial")"},
      {QStringLiteral("'\"\\"), "", R"("")"},
      {QStringLiteral("X</style><script>alert(1)</script>"), "Xstylescriptalert1script",
       R"("X\u003c/style>\u003cscript>alert(1)\u003c/script>")"},
      {QStringLiteral("X<!--<script>"), "X--script", R"("X\u003c!--\u003cscript>")"},
      {QStringLiteral("Arial\n;alert(1)//"), "Arialalert1", R"("Arial\n;alert(1)//")"},
      {QString::fromUtf16(u"A\u2028B\u2029C"), "ABC", R"("A\u2028B\u2029C")"},
  };
  for (const auto &c : cases) {
    const QString page = UDFEditorHTMLShell::buildHTML(documentWithFamily(c.family), 100, false);
    EXPECT_EQ(captured(page, R"(html, body \{.*?font-family: '([^']*)')").toStdString(), c.css);
    const QString settings = settingsOf(page);
    // The pattern takes a backslash together with the character after it, so an escaped quote
    // would not end the capture early.
    EXPECT_EQ(captured(settings, R"re("defaultFamily":("(?:[^"\\]|\\.)*"))re").toStdString(), c.settings);
    // The settings are one JSON object that gives the family back as it was cleaned.
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(settings.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << c.css;
    EXPECT_EQ(json.object().value(QLatin1String("defaultFamily")).toString(),
              QString(c.family).remove(QLatin1Char('\'')).remove(QLatin1Char('"')).remove(QLatin1Char('\\')));
    // One script runs, after the one block of settings, and nothing the family holds ends or
    // changes either: no "<" stands in the settings.
    EXPECT_FALSE(settings.contains(QLatin1Char('<')));
    // The bare tag belongs to the page script. The next count, without the closing bracket, also
    // takes in the settings tag, which makes two.
    EXPECT_EQ(page.count(QLatin1String("<script>")), 1);
    EXPECT_EQ(page.count(QLatin1String("<script")), 2);
    EXPECT_EQ(page.count(QLatin1String("</script>")), 2);
  }
}

TEST(EditorHTMLShell_settings, carryWhatDiffersFromPageToPageOutsideTheScript) {
  UDFDocument document = documentWithFamily(QStringLiteral("Arial"));
  document.styles.front().size = 11.456;
  document.blocks.resize(3);
  document.footer = UDFFooter{};
  document.footer->blocks.resize(2);
  // The load name and the last flag are given here but not to the page compared at the end, so
  // neither may find its way into the script.
  const QString page = UDFEditorHTMLShell::buildHTML(document, 100, false, QStringLiteral("load-7"), true);
  const QJsonObject settings = QJsonDocument::fromJson(settingsOf(page).toUtf8()).object();
  // The size as the style sheet gives the page, to the hundredth of a point.
  EXPECT_EQ(settings.value(QLatin1String("defaultSize")).toDouble(), 11.46);
  EXPECT_TRUE(page.contains(QLatin1String("font-size: 11.46pt;")));
  // Every zone the page may hold is counted, by the id the page looks it up by.
  const QJsonObject counts = settings.value(QLatin1String("loadedBlockCounts")).toObject();
  // The document has no header, yet its count must be there as 0; the default of -1 tells a
  // missing entry from a zero.
  EXPECT_EQ(counts.value(QLatin1String("udf-header-zone")).toInt(-1), 0);
  EXPECT_EQ(counts.value(QLatin1String("udf-body-zone")).toInt(-1), 3);
  EXPECT_EQ(counts.value(QLatin1String("udf-footer-zone")).toInt(-1), 2);
  // The script is the same for every page, so that its hash is taken once, when it is built.
  EXPECT_EQ(scriptOf(page), scriptOf(UDFEditorHTMLShell::buildHTML(UDFDocument{}, 100, false)));
}

TEST(EditorHTMLShell_policy, allowsExactlyThePageScript) {
  const QString page = UDFEditorHTMLShell::buildHTML(RenderFixtures::richDocument(), 100, false);
  const QString policy = captured(page, R"re(http-equiv="Content-Security-Policy" content="([^"]*)")re");
  // A browser hashes the exact text between the script tags, so even one changed space gives
  // another hash and the script is refused. The settings block is data that is not run and needs
  // no hash.
  const QByteArray hash = QCryptographicHash::hash(scriptOf(page).toUtf8(), QCryptographicHash::Sha256).toBase64();
  EXPECT_EQ(policy, QLatin1String("default-src 'none'; style-src 'unsafe-inline'; script-src 'sha256-") +
                        QString::fromLatin1(hash) + QLatin1String("'; img-src data:; base-uri 'none'; form-action 'none';"));
  // A policy that admits scripts by hash does not run handlers written as attributes, so the page
  // script has to attach its own.
  EXPECT_FALSE(page.contains(QLatin1String("onclick")));
  EXPECT_FALSE(page.contains(QLatin1String("unsafe-inline'; img")));
}

}
