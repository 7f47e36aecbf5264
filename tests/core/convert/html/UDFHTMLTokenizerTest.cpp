// SPDX-License-Identifier: LicenseRef-Proprietary
// The markup of other programs read as browsers read it: tags that do not close or nest,
// attributes without quotes, text that looks like markup, comments of every form, and character
// references, broken ones included.
#include "core/convert/html/UDFHTMLTokenizer.h"
#include "core/convert/html/UDFHTMLEntities.h"

#include <gtest/gtest.h>

namespace {

// The tokens as "<p a=b>", "</p>", 'text' (adjacent texts joined), "!comment".
std::string tokensOf(const QString &html) {
  QStringList out;
  UDFHTMLTokenizer tokenizer(html);
  bool lastWasText = false;
  while (std::optional<UDFHTMLToken> token = tokenizer.next()) {
    switch (token->kind) {
    case UDFHTMLToken::Kind::startTag: {
      QString tag = u'<' + token->name;
      for (const auto &[name, value] : token->attributes) {
        tag += u' ' + name + u'=' + value;
      }
      out << tag + (token->selfClosing ? QStringLiteral("/>") : QStringLiteral(">"));
      break;
    }
    case UDFHTMLToken::Kind::endTag:
      out << QStringLiteral("</") + token->name + u'>';
      break;
    case UDFHTMLToken::Kind::text:
      if (lastWasText) {
        out.back().insert(out.back().size() - 1, token->text);
      } else {
        out << u'\'' + token->text + u'\'';
      }
      break;
    case UDFHTMLToken::Kind::comment:
      out << u'!' + token->text;
      break;
    }
    lastWasText = token->kind == UDFHTMLToken::Kind::text;
  }
  return out.join(u' ').toStdString();
}

TEST(HTMLTokenizer_tokens, asBrowsersReadThem) {
  const struct {
    const char *html;
    const char *tokens;
  } cases[] = {
      {"<p class=x id=\"y\">a &amp; b</p>", "<p class=x id=y> 'a & b' </p>"},
      {"<P CLASS='Baslik'>x", "<p class=Baslik> 'x'"},
      {"<td width=50% nowrap valign = top>", "<td width=50% nowrap= valign=top>"},
      {"<p a=1 A=2>", "<p a=1>"},
      {"<a href=\"?x=1&copy=2&amp;y\">", "<a href=?x=1&copy=2&y>"},
      {"<img src=\"a.png\"/><br/><p title='x>y'>", "<img src=a.png/> <br/> <p title=x>y>"},
      // A "<" that starts no tag is text; "</ >" and a declaration are comments.
      {"a < b <3 </ > <!DOCTYPE html>", "'a < b <3 ' !  ' ' !DOCTYPE html"},
      // Raw text runs to its element's end tag, whatever it holds.
      {"<style>p>b{}</p></style><p>", "<style> 'p>b{}</p>' </style> <p>"},
      {"<script>if (a<b) {}</scripts></SCRIPT >x", "<script> 'if (a<b) {}</scripts>' </script> 'x'"},
      {"<title>a &amp; b</title>", "<title> 'a &amp; b' </title>"},
      // Comments of every length; Word's conditional markup is a comment too.
      {"<!-->x<!--->y<!-- a -- b -->z<!-- open", "! 'x' ! 'y' ! a -- b  'z' ! open"},
      {"<![if !supportLists]>1.<![endif]>", "![if !supportLists] '1.' ![endif]"},
      // A tag cut off by the end of the text is no tag, nor is what follows it.
      {"<p style=\"a\">x<span title=\"unclosed", "<p style=a> 'x'"},
      {"x<span", "'x'"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(tokensOf(QString::fromUtf8(c.html)), c.tokens) << c.html;
  }
}

TEST(HTMLEntities_decoded, referencesAsBrowsersReadThem) {
  const struct {
    const char *text;
    bool inAttribute;
    const char *decoded;
  } cases[] = {
      {"&lt;&gt;&amp;&quot;&apos;", false, "<>&\"'"},
      {"a&nbsp;b", false, "a\u00A0b"},
      {"&Ccedil;&ouml;&#287;&#x130;&scedil;&Uuml;", false, "ÇöğİşÜ"},
      // The C1 controls read as Windows-1252 does.
      {"&#128;&#150;", false, "€–"},
      // What cannot stand in text reads as the replacement character, however long the number.
      {"&#0;&#xD800;&#1114112;&#99999999999999999999;", false, "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"&#65&#x42;", false, "AB"},
      // Old pages leave the semicolon out of the common ones.
      {"&amp &lt3 &copy", false, "& <3 &copy"},
      {"&ampx", false, "&x"},
      {"&ampx", true, "&ampx"},
      {"?a=1&lt=2", true, "?a=1&lt=2"},
      {"&unknown; & &#; &#x; &", false, "&unknown; & &#; &#x; &"},
      {"&averyveryverylongname;", false, "&averyveryverylongname;"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(UDFHTMLEntities::decoded(QString::fromUtf8(c.text), c.inAttribute).toStdString(), c.decoded) << c.text;
  }
}

}
