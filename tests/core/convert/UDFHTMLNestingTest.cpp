// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/html/UDFHTMLNesting.h"
#include "core/container/limits.h"
#include "core/convert/UDFDocumentConverter.h"

#include <gtest/gtest.h>

namespace {

TEST(HTMLNesting_limited, tagsBelowTheLimitGoAndTextStays) {
  const struct {
    const char *html;
    const char *expected;
  } cases[] = {
      {"<div><div>a</div></div>", "<div><div>a</div></div>"},
      {"<div><div><div>a<b>b</b><br>c</div>d</div>e</div>f", "<div><div>ab<br>cd</div>e</div>f"},
      // Elements whose end tag a page may leave out, and void ones, do not count.
      {"<ul><li>a<li>b<li>c<li>d</ul>", "<ul><li>a<li>b<li>c<li>d</ul>"},
      {"<p>a<p>b<p>c<img src=x><hr>", "<p>a<p>b<p>c<img src=x><hr>"},
      {"<div><div/><div/><div/></div>", "<div><div/><div/><div/></div>"},
      // Beyond the limit even those lose their tags.
      {"<table><tr><td><table><tr><td><table><tr><td>x</table></table></table>",
       "<table><tr><td><table><tr><td>x</table></table>"},
      // Markup inside quotes, comments, scripts and styles is no markup.
      {"<div title=\"<div><div>\"><div a='>'>x</div></div>", "<div title=\"<div><div>\"><div a='>'>x</div></div>"},
      {"<!-- <div><div><div> --><div>x</div>", "<!-- <div><div><div> --><div>x</div>"},
      {"<style>a<b{}</style><script>if (a<b) {}</script><div>x</div>",
       "<style>a<b{}</style><script>if (a<b) {}</script><div>x</div>"},
      {"a < b <3 <!DOCTYPE html></ >", "a < b <3 <!DOCTYPE html></ >"},
      // More end tags than start tags, and a tag cut off by the end of the text.
      {"</div></div><div><div><div>x</div></div></div>", "</div></div><div><div>x</div></div>"},
      {"<div><div><div>x<span title=\"", "<div><div>x"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(UDFHTMLNesting::limited(QString::fromUtf8(c.html), 2).toStdString(), c.expected) << c.html;
  }
}

// Qt's rich-text engine needs tens of seconds for ten thousand nested tables; after the limit
// the import is quick and keeps every word.
TEST(HTMLImport_hostile, tenThousandNestedElementsKeepTheirText) {
  for (const char *open : {"<table><tr><td>", "<ul><li>", "<div>", "<blockquote>", "<span>"}) {
    const QByteArray html = "<html><body>" + QByteArray(open).repeated(10'000) + "derin metin</body></html>";
    const auto imported = UDFDocumentConverter::importData(html, QStringLiteral("html"));
    ASSERT_TRUE(imported.ok()) << open;
    EXPECT_TRUE(imported->document.plainText().contains(QStringLiteral("derin metin"))) << open;
  }
  const QString shallow = QStringLiteral("<div>").repeated(UDFLimits::kHtmlMaxNestingDepth) + QStringLiteral("x");
  EXPECT_EQ(UDFHTMLNesting::limited(shallow, UDFLimits::kHtmlMaxNestingDepth), shallow);
}

}
