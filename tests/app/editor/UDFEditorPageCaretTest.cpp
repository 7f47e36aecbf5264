// SPDX-License-Identifier: LicenseRef-Proprietary
// Where the caret is when a page opens, after a press beside the text and when keys come while
// nothing editable has the focus: typing goes into the document, never past it.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorWebView.h"
#include "core/templates/UDFTemplateLibrary.h"
#include "tests/core/render/RenderFixturesSupport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace EditorPageSupport;

QString caretPageText(const QString &script) { return run(script).toString(); }

QString firstBodyParagraphText() {
  return caretPageText(QStringLiteral("document.querySelector('#udf-body-zone p').textContent"));
}

// Nothing in the page has the focus or a selection, as after a press outside the text.
void leaveNoCaret() {
  run(QStringLiteral("if (document.activeElement) { document.activeElement.blur(); } getSelection().removeAllRanges()"));
}

// A point of the sheet in the view's coordinates: `across` and `down` are fractions of the
// sheet's width and of its top margin.
QPoint pointInTopMargin(double across, double down) {
  const QVariantList box = run(QStringLiteral(
                                   "(function () { var s = document.getElementById('page-sheet').getBoundingClientRect();"
                                   " var z = document.getElementById('udf-body-zone').getBoundingClientRect();"
                                   " return [s.left, s.width, s.top, z.top - s.top]; })()"))
                               .toList();
  if (box.size() != 4) {
    return {};
  }
  return QPoint(int(box[0].toDouble() + across * box[1].toDouble()), int(box[2].toDouble() + down * box[3].toDouble()));
}

void pressAt(const QPoint &point) {
  QWidget *target = view().focusProxy() ? view().focusProxy() : &view();
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
  run(QStringLiteral("0"));
}

void typeIntoPage(const QString &keys) {
  view().setFocus();
  QTest::keyClicks(view().focusProxy(), keys);
  // The keys reach the page on another channel than scripts: wait until they are there.
  EXPECT_TRUE(QTest::qWaitFor([&] { return firstBodyParagraphText().contains(keys.trimmed()); }, 5000))
      << firstBodyParagraphText().toStdString();
}

TEST(EditorPage_caret, aNewDocumentOpensWithTheCaretInItsFirstParagraph) {
  ASSERT_TRUE(load(UDFTemplateLibrary::makeBlankA4()));
  EXPECT_EQ(caretPageText(QStringLiteral("document.activeElement ? document.activeElement.id : ''")),
            QStringLiteral("udf-body-zone"));
  EXPECT_TRUE(run(QStringLiteral("var s = getSelection(); s.rangeCount === 1 && s.isCollapsed &&"
                                 " document.querySelector('#udf-body-zone p').contains(s.anchorNode)"))
                  .toBool());
  typeIntoPage(QStringLiteral("Dava"));
  EXPECT_EQ(firstBodyParagraphText(), QStringLiteral("Dava"));
}

// A press in the top margin puts the caret on the first line, where the press was across it.
TEST(EditorPage_caret, aPressBesideTheTextPlacesTheCaret) {
  ASSERT_TRUE(load(UDFTemplateLibrary::makeBlankA4()));
  leaveNoCaret();
  pressAt(pointInTopMargin(0.5, 0.3));
  typeIntoPage(QStringLiteral("Sayin"));
  EXPECT_EQ(firstBodyParagraphText(), QStringLiteral("Sayin"));

  UDFDocument document;
  document.blocks = {UDFBlock::paragraph(RenderFixtures::textParagraph(u"ilk satır")),
                     UDFBlock::paragraph(RenderFixtures::textParagraph(u"ikinci satır"))};
  ASSERT_TRUE(load(document));
  leaveNoCaret();
  pressAt(pointInTopMargin(0.05, 0.5));
  typeIntoPage(QStringLiteral("X"));
  EXPECT_EQ(firstBodyParagraphText(), QStringLiteral("Xilk satır"));
  leaveNoCaret();
  pressAt(pointInTopMargin(0.9, 0.5));
  typeIntoPage(QStringLiteral("Y"));
  EXPECT_EQ(firstBodyParagraphText(), QStringLiteral("Xilk satırY"));
}

// Spaces typed into a new document go into its first paragraph; the page does not scroll.
TEST(EditorPage_caret, typedSpacesDoNotScrollThePage) {
  UDFDocument document = UDFTemplateLibrary::makeBlankA4();
  for (int i = 0; i < 80; ++i) {
    document.blocks.push_back(UDFBlock::paragraph(RenderFixtures::textParagraph(u"satır")));
  }
  ASSERT_TRUE(load(document));
  const QString before = firstBodyParagraphText();
  view().setFocus();
  QTest::keyClicks(view().focusProxy(), QStringLiteral("   x"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return firstBodyParagraphText() == before + QStringLiteral("   x"); }, 5000))
      << firstBodyParagraphText().toStdString();
  EXPECT_EQ(run(QStringLiteral("document.scrollingElement.scrollTop")).toInt(), 0);

  // Keys that come while nothing editable has the focus type at the start of the body too.
  ASSERT_TRUE(load(document));
  leaveNoCaret();
  view().setFocus();
  QTest::keyClicks(view().focusProxy(), QStringLiteral("  y"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return firstBodyParagraphText() == QStringLiteral("  y") + before; }, 5000))
      << firstBodyParagraphText().toStdString();
  EXPECT_EQ(run(QStringLiteral("document.scrollingElement.scrollTop")).toInt(), 0);
}

}
