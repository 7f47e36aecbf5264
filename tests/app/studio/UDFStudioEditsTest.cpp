// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StudioTestSupport.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStructuralEdits.h"
#include "app/studio/UDFStudioViewState.h"
#include "core/model/UDFFooter.h"
#include "core/model/UDFHeader.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

UDFDocumentTab *blankTab(StudioFixture &f) {
  finish(f.model->createNewBlankDocument());
  return f.model->activeTab();
}

}

TEST(UDFStudioEdits, TogglingTheHeaderTwiceLeavesNoHeaderTwoRevisionsLater) {
  StudioFixture f;
  UDFDocumentTab *tab = blankTab(f);
  finish(f.model->structuralEdits().toggleActiveHeader());
  ASSERT_TRUE(tab->document().header);
  EXPECT_EQ(tab->document().header->blocks.front().plainText(), QStringLiteral("Document Header"));
  finish(f.model->structuralEdits().toggleActiveHeader());
  EXPECT_FALSE(tab->document().header);
  EXPECT_TRUE(tab->isDirty());
  // A blank tab starts at revision 1 and each toggle adds one, so taking the header away counts as
  // a new load and not as a return to the first: 1, 2, 3.
  EXPECT_EQ(tab->loadRevision(), 3);
  // The raw XML has to follow the model: a removed header must be gone from both.
  EXPECT_FALSE(tab->document().rawContentXML->contains(QStringLiteral("Document Header")));
}

TEST(UDFStudioEdits, HeaderAndFooterTextsFollowTheirRules) {
  StudioFixture f;
  UDFDocumentTab *tab = blankTab(f);
  finish(f.model->structuralEdits().updateActiveHeaderText(QStringLiteral("  Ankara 3. Asliye Hukuk\n")));
  ASSERT_TRUE(tab->document().header);
  EXPECT_EQ(tab->document().header->blocks.front().plainText(), QStringLiteral("Ankara 3. Asliye Hukuk"));
  // Text is trimmed before it is judged, so spaces, a line break and a tab amount to an empty
  // text, and an empty text removes the header.
  finish(f.model->structuralEdits().updateActiveHeaderText(QStringLiteral(" \n\t ")));
  EXPECT_FALSE(tab->document().header);

  // A footer lives while it has a text or a page number spec. An empty text with a spec gives a
  // footer without blocks, a text with no spec gives one block and clears the earlier spec, and
  // with both empty the footer goes.
  finish(f.model->structuralEdits().updateActiveFooter(QString(), QStringLiteral("BSP33_40")));
  ASSERT_TRUE(tab->document().footer);
  EXPECT_TRUE(tab->document().footer->blocks.empty());
  EXPECT_EQ(tab->document().footer->pageNumberSpec, QStringLiteral("BSP33_40"));
  finish(f.model->structuralEdits().updateActiveFooter(QStringLiteral("Sayfa"), std::nullopt));
  ASSERT_TRUE(tab->document().footer);
  EXPECT_EQ(tab->document().footer->blocks.size(), 1u);
  EXPECT_FALSE(tab->document().footer->pageNumberSpec);
  finish(f.model->structuralEdits().updateActiveFooter(QString(), QString()));
  EXPECT_FALSE(tab->document().footer);
}

TEST(UDFStudioEdits, ABackgroundImageIsStoredWithItsNameAndMargins) {
  StudioFixture f;
  UDFDocumentTab *tab = blankTab(f);
  QFile image(f.path(QStringLiteral("filigran.JPG")));
  ASSERT_TRUE(image.open(QIODevice::WriteOnly));
  // The length 26 takes in the 25 characters and the literal's closing zero byte. The expected
  // base64 text is made from the same 26 bytes, so the two literals and their lengths have to
  // change together.
  image.write(QByteArray("\xFF\xD8\xFF\xE0 not really a picture", 26));
  image.close();
  f.prompts.openAnswers = {{image.fileName()}};
  finish(f.model->structuralEdits().presentBackgroundImagePanel());
  ASSERT_TRUE(tab->document().backgroundImage);
  EXPECT_EQ(tab->document().backgroundImage->source, QStringLiteral("filigran.JPG"));
  EXPECT_EQ(tab->document().backgroundImage->base64Data,
            QString::fromLatin1(QByteArray("\xFF\xD8\xFF\xE0 not really a picture", 26).toBase64()));
  EXPECT_DOUBLE_EQ(tab->document().backgroundImage->leftMargin, 42.0);
  EXPECT_EQ(*f.model->toast().toastMessage(), QStringLiteral("Watermark image attached"));

  finish(f.model->structuralEdits().presentBackgroundImagePanel()); // cancelled: no answer left
  // Attaching moved the revision from 1 to 2; a cancelled panel must not add to it.
  EXPECT_EQ(tab->loadRevision(), 2);
  finish(f.model->structuralEdits().removeBackgroundImage());
  EXPECT_FALSE(tab->document().backgroundImage);
}

TEST(UDFStudioEdits, AnImageChosenAfterItsTabWasLeftOrClosedGoesNowhere) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  UDFDocumentTab *first = blankTab(f);
  QFile image(f.path(QStringLiteral("filigran.png")));
  ASSERT_TRUE(image.open(QIODevice::WriteOnly));
  image.write(QByteArray("\x89PNG not really a picture"));
  image.close();
  // Open panels now stay unanswered until resolveOpen, which leaves room to switch or close tabs
  // while the image is still being chosen.
  f.prompts.deferOpens = true;

  UDFDocumentTab *second = blankTab(f);
  // The id is copied because the pointer is not to be used once its tab is closed; after that the
  // tab can only be looked up by id.
  const QUuid secondID = second->id();
  auto left = f.model->structuralEdits().presentBackgroundImagePanel();
  ASSERT_TRUE(finish(f.model->activateTab(first->id())));
  f.prompts.resolveOpen({image.fileName()});
  finish(std::move(left));
  EXPECT_FALSE(first->document().backgroundImage);
  EXPECT_FALSE(second->document().backgroundImage);
  EXPECT_EQ(first->loadRevision(), 1);

  ASSERT_TRUE(finish(f.model->activateTab(secondID)));
  auto closed = f.model->structuralEdits().presentBackgroundImagePanel();
  finish(f.model->requestCloseTab(secondID));
  ASSERT_EQ(f.model->tab(secondID), nullptr);
  f.prompts.resolveOpen({image.fileName()});
  finish(std::move(closed));
  EXPECT_FALSE(first->document().backgroundImage);
  EXPECT_FALSE(first->isDirty());
}

TEST(UDFStudioEdits, ViewControlsClampAndStoreAndCommandsNeedAPage) {
  StudioFixture f;
  // Zoom is held between 50 and 200: 40 becomes 50, 250 becomes 200, and values within are kept.
  // The setting stores the clamped value, not the one asked for.
  for (const auto &[asked, shown] : std::vector<std::pair<int, int>>{{40, 50}, {250, 200}, {200, 200}, {120, 120}}) {
    f.model->viewState().setZoom(asked);
    EXPECT_EQ(f.model->viewState().zoomPercent(), shown);
    EXPECT_EQ(f.model->settings().defaultZoomPercent, shown);
  }
  f.model->viewState().toggleDarkPaperMode();
  f.model->viewState().toggleDarkPaperMode();
  EXPECT_FALSE(f.model->settings().darkPaperReadingMode);
  f.model->executeEditorCommand(UDFEditorCommand::plain(UDFEditorCommand::Kind::bold));
  EXPECT_EQ(f.bridge.executed.size(), 1u);
  // A command needs a bridge to go to: without one it is dropped, so the count stays at 1.
  f.model->setActiveEditorBridge(nullptr);
  f.model->executeEditorCommand(UDFEditorCommand::plain(UDFEditorCommand::Kind::bold));
  EXPECT_EQ(f.bridge.executed.size(), 1u);
  finish(f.model->presentInsertImagePanel());
  EXPECT_TRUE(f.prompts.openPanelsAsked.empty()) << "no document, no panel";
}

// Replace All says how many places it replaced in the active tab's page, and that it found
// none; a count from the page of another tab says nothing.
TEST(UDFStudioEdits, ReplaceAllSaysHowManyPlacesItReplaced) {
  StudioFixture f;
  UDFDocumentTab *tab = blankTab(f);
  const UDFEditorPageIdentity page{tab->id(), tab->loadRevision()};
  Q_EMIT f.bridge.replacedAll(page, 3);
  ASSERT_TRUE(f.model->toast().toastMessage());
  EXPECT_EQ(*f.model->toast().toastMessage(), QStringLiteral("Replaced 3 occurrences."));
  EXPECT_FALSE(f.model->toast().toastIsError());
  Q_EMIT f.bridge.replacedAll(page, 0);
  EXPECT_EQ(*f.model->toast().toastMessage(), QStringLiteral("Nothing was found to replace."));
  // The random id matches no tab, so its count of 5 is ignored and the line from the count of zero
  // before it stays.
  Q_EMIT f.bridge.replacedAll(UDFEditorPageIdentity{QUuid::createUuid(), 0}, 5);
  EXPECT_EQ(*f.model->toast().toastMessage(), QStringLiteral("Nothing was found to replace."));
}
