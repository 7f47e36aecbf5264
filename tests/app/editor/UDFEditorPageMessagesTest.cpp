// SPDX-License-Identifier: LicenseRef-Proprietary
// The page's own messages, as the application receives them through the web channel.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorWebView.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace EditorPageSupport;

// The counts as the whole body's rendered text gives them, read afresh.
std::pair<qint64, qint64> renderedCounts() {
  const QVariantList counts = run(QStringLiteral(
      "var t = document.getElementById('udf-body-zone').innerText; var s = t.trim();"
      " [s.length ? s.split(/\\s+/).length : 0, t.length]")).toList();
  return {counts.value(0).toLongLong(), counts.value(1).toLongLong()};
}

std::pair<qint64, qint64> nextContentCounts() {
  messages() = {};
  run(QStringLiteral("document.dispatchEvent(new Event('input'))"));
  EXPECT_TRUE(QTest::qWaitFor([] { return !messages().content.empty(); }, 5000));
  return messages().content.empty() ? std::pair<qint64, qint64>{-1, -1} : messages().content.back();
}

TEST(EditorPage_messages, burstOfTypingGivesOneContentMessage) {
  ASSERT_TRUE(loadBodyMarkup(QStringLiteral("<p class=\"udf-p\">  abc  defghi  </p>")));
  view().setFocus();
  select(QStringLiteral("#udf-body-zone p"), 0);
  QTest::keyClicks(view().focusProxy(), QStringLiteral("vwxyz"));
  ASSERT_TRUE(QTest::qWaitFor([] { return !messages().content.empty(); }, 5000));
  wait(300);
  ASSERT_EQ(messages().content.size(), 1u);
  EXPECT_EQ(messages().content.front(), (std::pair<qint64, qint64>{3, 20}));
  ASSERT_FALSE(messages().selections.empty());
  EXPECT_EQ(messages().selections.back().wordCount, 3);
  EXPECT_EQ(messages().selections.back().charCount, 20);
}

TEST(EditorPage_messages, countsAsTheRenderedTextGivesThem) {
  // Blank text, the example of two words in fifteen characters, markers, tables, breaks.
  const QString markups[] = {
      QString(),
      QStringLiteral("<p class=\"udf-p\">  abc  defghi  </p>"),
      QStringLiteral("<p class=\"udf-p\" data-udf-numbered=\"true\"><span class=\"udf-list-marker\" data-udf-marker=\"true\" "
                     "contenteditable=\"false\">1. </span>bir</p><p class=\"udf-p\"><br></p><p class=\"udf-p\">iki üç</p>"),
      QStringLiteral("<p class=\"udf-p\">a</p><table class=\"udf-table\"><tbody><tr><td><p class=\"udf-p\">x</p></td>"
                     "<td><p class=\"udf-p\">y</p><p class=\"udf-p\">z</p></td></tr></tbody></table>"
                     "<div class=\"udf-page-break\" data-udf-page-break=\"true\" contenteditable=\"false\"></div>"
                     "<p class=\"udf-p\"><br></p><p class=\"udf-p\">son<br>satır</p>"),
      QStringLiteral("gevşek <b>metin</b><div>blok</div>"),
  };
  for (const QString &markup : markups) {
    ASSERT_TRUE(loadBodyMarkup(markup));
    EXPECT_EQ(nextContentCounts(), renderedCounts()) << markup.toStdString();
  }
  for (const char *file : {"court-minutes.udf", "authority-table-image.udf", "fee-letter.udf"}) {
    ASSERT_TRUE(load(sample(QString::fromLatin1(file))));
    EXPECT_EQ(nextContentCounts(), renderedCounts()) << file;
    // After an edit in one paragraph the counts follow.
    run(QStringLiteral("var p = document.querySelector('#udf-body-zone p'); p.appendChild(document.createTextNode(' ek söz'));"
                       " p.parentNode.insertBefore(document.createElement('p'), p).className = 'udf-p';"));
    EXPECT_EQ(nextContentCounts(), renderedCounts()) << file;
  }
}

TEST(EditorPage_messages, selectionReportsTheCaretsFormatting) {
  ASSERT_TRUE(loadBodyMarkup(QStringLiteral(
      "<p class=\"udf-p\" style=\"text-align: center\" data-udf-line-spacing=\"1.5\" data-udf-bulleted=\"true\">"
      "<b><span style=\"font-family: 'Arial'; font-size: 14pt\">kalın</span></b></p>"
      "<table class=\"udf-table\"><tbody><tr><td><p class=\"udf-p\">hücre</p></td></tr></tbody></table>")));
  select(QStringLiteral("#udf-body-zone span"), 2);
  ASSERT_TRUE(QTest::qWaitFor([] { return !messages().selections.empty(); }, 5000));
  const UDFEditorSelectionState state = messages().selections.back();
  EXPECT_TRUE(state.bold);
  EXPECT_FALSE(state.italic);
  EXPECT_EQ(state.alignment, UDFAlignment::center);
  EXPECT_EQ(state.fontFamily, QLatin1String("Arial"));
  EXPECT_EQ(state.fontSize, 14);
  EXPECT_EQ(state.lineSpacing, 1.5);
  EXPECT_TRUE(state.bulleted);
  EXPECT_FALSE(state.inTable);

  messages() = {};
  select(QStringLiteral("#udf-body-zone td p"), 1);
  ASSERT_TRUE(QTest::qWaitFor([] { return !messages().selections.empty(); }, 5000));
  EXPECT_TRUE(messages().selections.back().inTable);
  EXPECT_FALSE(messages().selections.back().bold);
}

}
