// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StudioTestSupport.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStructuralEdits.h"
#include "app/studio/UDFStudioCommandTable.h"
#include "app/studio/UDFStudioViewState.h"
#include "core/analysis/UDFKVKKFinding.h"
#include "core/model/UDFPageFormat.h"
#include "core/templates/UDFTemplateLibrary.h"
#include "tests/support/TestPaths.h"

#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A tab "A" whose page is on screen with `typed` in it.
UDFDocumentTab *tabWithTypedPage(StudioFixture &f, const QString &typed) {
  // The typed text exists only in the snapshot the bridge will hand out. The tab's own document
  // stays blank until something pulls the page, and that is what lets the tests tell whether a
  // pull took place.
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *a = f.model->activeTab();
  f.bridge.show(*a);
  f.bridge.snapshot = snapshotWithText(typed);
  return a;
}

struct SwitchPath {
  const char *name;
  std::function<void(StudioFixture &)> run;
};

}

TEST(UDFStudioTabs, StartsWithDefaultsAndNoTab) {
  StudioFixture f;
  EXPECT_EQ(f.model->viewState().zoomPercent(), 100);
  EXPECT_FALSE(f.model->viewState().darkPaperMode());
  EXPECT_TRUE(f.model->viewState().showInspector());
  EXPECT_EQ(f.model->viewState().selectedInspectorTab(), UDFInspectorTab::signature);
  EXPECT_TRUE(f.model->tabs().empty());
  EXPECT_EQ(f.model->activeTab(), nullptr);
}

TEST(UDFStudioTabs, StoredZoomIsTakenAsStoredUntilTheNextChange) {
  QTemporaryDir folder;
  {
    // The writer lives in its own block so that it is destroyed before the reader opens the same
    // folder. The value therefore has to come from what was stored.
    UDFStudioViewModel writer(folder.path());
    writer.updateSettings([](UDFAppSettings &s) { s.defaultZoomPercent = 300; });
  }
  UDFStudioViewModel reader(folder.path());
  EXPECT_EQ(reader.viewState().zoomPercent(), 300);
  reader.viewState().adjustZoom(10);
  // A step of 10 up from 300 ends at 200, not 310: the stored value is taken unchecked, but a
  // change brings it back into the allowed range.
  EXPECT_EQ(reader.viewState().zoomPercent(), 200);
}

TEST(UDFStudioTabs, InspectorTabRawValuesAreExact) {
  EXPECT_EQ(UDFInspectorTabs::fromRawValue(u"pageSetup"), UDFInspectorTab::pageSetup);
  // The match is case sensitive, and an unknown value gives nullopt instead of a default tab, so
  // the caller decides what to fall back to.
  EXPECT_EQ(UDFInspectorTabs::fromRawValue(u"pagesetup"), std::nullopt);
}

// Every path that shows another tab first pulls the page on screen into its own tab.
TEST(UDFStudioTabs, EveryTabSwitchKeepsTheEditsOfThePageOnScreen) {
  VELK_NEEDS_SAMPLES();
  const std::vector<SwitchPath> paths = {
      {"new blank", [](StudioFixture &f) { finish(f.model->createNewBlankDocument()); }},
      {"template", [](StudioFixture &f) { finish(f.model->createFromTemplate(UDFTemplateLibrary::allTemplates().front())); }},
      {"open", [](StudioFixture &f) { finish(f.model->openSingleFile(f.copySample(QStringLiteral("cover-letter.udf")))); }},
      {"activate an open file",
       [](StudioFixture &f) {
         const QString sample = f.copySample(QStringLiteral("fee-letter.udf"));
         // The id is kept because opening the sample puts another tab in front, after which
         // activeTab() no longer means A.
         const QUuid shown = f.model->activeTab()->id();
         finish(f.model->openSingleFile(sample));
         const auto shownTab = f.model->tab(shown);
         finish(f.model->activateTab(shown));
         // A must be on the page again before the last switch, or there would be nothing to pull
         // from it. The bridge's snapshot still holds the typed text, while the next statement
         // blanks the tab's own document.
         f.bridge.show(*shownTab);
         // Only the last switch can bring the typed text back.
         shownTab->setDocument(UDFTemplateLibrary::makeBlankA4());
         // This is the file already open in the other tab, given with a "./" in its path, so the
         // call takes the route for a file that has a tab.
         finish(f.model->openSingleFile(f.path(QStringLiteral("./fee-letter.udf"))));
       }},
      {"KVKK copy",
       [](StudioFixture &f) {
         finish(f.model->documentOperations().applyKVKKAnonymization(shownDocument(*f.model), {}, std::nullopt));
       }},
      {"scan import",
       [](StudioFixture &f) {
         // The replacement runner answers at once with a blank document, so no real scan is
         // processed.
         f.model->documentOperations().setScanRunner([](const QString &, UDFScanImportMode) {
           return QtFuture::makeReadyFuture(UDFDocumentOperations::ScanResult(UDFTemplateLibrary::makeBlankA4()));
         });
         finish(f.model->documentOperations().importScan(f.path(QStringLiteral("scan.pdf")),
                                                         UDFScanImportMode::embeddedScannedPages));
       }},
  };
  for (const SwitchPath &path : paths) {
    SCOPED_TRACE(path.name);
    StudioFixture f;
    UDFDocumentTab *a = tabWithTypedPage(f, QStringLiteral("typed in A"));
    // The tab is looked up again by its id after the run, so the checks do not rely on a pointer
    // taken before tabs were opened and switched.
    const QUuid aID = a->id();
    path.run(f);
    ASSERT_NE(f.model->tab(aID), nullptr);
    EXPECT_EQ(bodyText(f.model->tab(aID)->document()), QStringLiteral("typed in A"));
    // This proves that the path really switched; a path that left A in front would test nothing.
    EXPECT_NE(f.model->activeTabID(), aID);
  }
}

// From the moment an operation may bring another document to the front until it is done, the
// page holds what is typed for the document that ends up there: the page left is asked about its
// content while the front is changing, and the front settles at the end, whether another document
// came, the operation failed or it was called off. What brings no other document changes nothing.
TEST(UDFStudioTabs, EveryWayToAnotherDocumentHoldsTheKeysForItUntilItIsInFront) {
  VELK_NEEDS_SAMPLES();
  using Run = std::function<void(StudioFixture &, UDFDocumentTab & other)>;
  // Rows with changesFront set to true expect the hold and the release even when no other document
  // arrives, as with an unreadable file or a cancelled dialog. The two rows with false leave the
  // front tab where it is and expect no call at all.
  const struct {
    const char *name;
    Run run;
    bool changesFront;
  } cases[] = {
      {"Ctrl+N", [](StudioFixture &f, UDFDocumentTab &) { finish(f.model->createNewBlankDocument()); }, true},
      {"a template",
       [](StudioFixture &f, UDFDocumentTab &) {
         finish(f.model->createFromTemplate(UDFTemplateLibrary::allTemplates().front()));
       },
       true},
      {"a file opened",
       [](StudioFixture &f, UDFDocumentTab &) {
         finish(f.model->openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"))));
       },
       true},
      {"a file that cannot be read",
       [](StudioFixture &f, UDFDocumentTab &) { finish(f.model->openSingleFile(f.path(QStringLiteral("yok.udf")))); }, true},
      {"Ctrl+O",
       [](StudioFixture &f, UDFDocumentTab &) {
         f.prompts.openAnswers = {QStringList{f.copySample(QStringLiteral("cover-letter.udf"))}};
         finish(f.model->presentOpenPanel());
       },
       true},
      {"Ctrl+O cancelled",
       [](StudioFixture &f, UDFDocumentTab &) {
         // An empty list of files is how a cancelled open dialog answers.
         f.prompts.openAnswers = {QStringList{}};
         finish(f.model->presentOpenPanel());
       },
       true},
      {"a tab's click", [](StudioFixture &f, UDFDocumentTab &other) { finish(f.model->activateTab(other.id())); }, true},
      {"Ctrl+Tab",
       [](StudioFixture &f, UDFDocumentTab &) {
         UDFStudioCommandTable::command(UDFStudioCommand::ID::nextTab).run(*f.model);
         // Running the command returns nothing to wait on, unlike the other rows, so the test
         // waits up to five seconds until both the hold and the release have been recorded.
         EXPECT_TRUE(QTest::qWaitFor([&f] { return f.bridge.frontChanges.size() >= 2; }, 5000));
       },
       true},
      {"the tab in front closed", [](StudioFixture &f, UDFDocumentTab &) { finish(f.model->requestCloseActiveTab()); }, true},
      {"its closing cancelled",
       [](StudioFixture &f, UDFDocumentTab &) {
         f.model->activeTab()->setDirty(true);
         // The tab is dirty, so closing it asks, and answer 2 cancels. The front must settle all
         // the same, or the page would go on holding keys for a document that never comes.
         f.prompts.alertAnswers = {2};
         finish(f.model->requestCloseActiveTab());
       },
       true},
      {"a KVKK copy",
       [](StudioFixture &f, UDFDocumentTab &) {
         finish(f.model->documentOperations().applyKVKKAnonymization(shownDocument(*f.model), {}, std::nullopt));
       },
       true},
      {"the tab in front clicked",
       [](StudioFixture &f, UDFDocumentTab &) { finish(f.model->activateTab(*f.model->activeTabID())); }, false},
      {"a tab behind closed", [](StudioFixture &f, UDFDocumentTab &other) { finish(f.model->requestCloseTab(other.id())); },
       false},
  };
  for (const auto &each : cases) {
    SCOPED_TRACE(each.name);
    StudioFixture f;
    finish(f.model->createNewBlankDocument());
    // The first tab created becomes the one behind, because the helper on the next line opens a
    // second one in front. Ctrl+Tab and closing the front tab therefore both have somewhere to go.
    UDFDocumentTab *other = f.model->activeTab();
    tabWithTypedPage(f, QStringLiteral("typed in A"));
    // Opening the two tabs changed the front as well. Both records are cleared so that what is
    // checked below belongs to the operation alone.
    f.bridge.frontChanges.clear();
    f.bridge.frontChangingWhenAsked.reset();
    each.run(f, *other);
    if (!each.changesFront) {
      EXPECT_TRUE(f.bridge.frontChanges.empty());
      continue;
    }
    // There must be exactly one hold followed by one release. Ctrl+O shows a dialog and then opens
    // a file, and the two steps together still have to give true, false and not two pairs.
    EXPECT_EQ(f.bridge.frontChanges, std::vector<bool>({true, false}));
    // The value stays empty when the page was not asked for its content during the run, and then
    // there is no order to check.
    if (f.bridge.frontChangingWhenAsked) {
      EXPECT_TRUE(*f.bridge.frontChangingWhenAsked) << "the page left was asked before the keys were held";
    }
  }
}

TEST(UDFStudioTabs, ASwitchStaysWhenThePageOnScreenCannotBeRead) {
  StudioFixture f;
  UDFDocumentTab *a = tabWithTypedPage(f, QStringLiteral("typed in A"));
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *b = f.model->activeTab();
  ASSERT_NE(b, a);
  f.bridge.show(*b);
  // With no snapshot to give, the bridge fails the read. Leaving B now could lose what was typed
  // there, so the switch returns false, B stays in front and an error is shown.
  f.bridge.snapshot.reset();
  EXPECT_FALSE(finish(f.model->activateTab(a->id())));
  EXPECT_EQ(f.model->activeTab(), b);
  EXPECT_TRUE(f.model->toast().toastIsError());
}

TEST(UDFStudioTabs, ASyncOfATabNotOnScreenPullsNothing) {
  StudioFixture f;
  UDFDocumentTab *a = tabWithTypedPage(f, QStringLiteral("typed in A"));
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *b = f.model->activeTab();
  f.bridge.show(*a); // the web view has not followed yet
  // The count is taken after the setup, which may have asked for snapshots itself, so the
  // comparison covers just this sync.
  const int requests = f.bridge.snapshotRequests;
  EXPECT_EQ(finish(f.model->syncActiveDocumentFromEditor(b->id())), UDFStudioViewModel::EditorSync::nothingToPull);
  EXPECT_EQ(f.bridge.snapshotRequests, requests);
  // B is still empty: the text of A, which the page was showing, did not land in the active tab.
  EXPECT_EQ(bodyText(b->document()), QString());
}

TEST(UDFStudioTabs, APageOfAnEarlierRevisionSpeaksForNoTab) {
  StudioFixture f;
  UDFDocumentTab *a = tabWithTypedPage(f, QStringLiteral("typed in A"));
  finish(f.model->structuralEdits().toggleActiveHeader());
  // Toggling the header raised the revision from 1 to 2, while the page was last shown at 1. The
  // tab id still matches, so the revision alone tells that this page is out of date.
  ASSERT_EQ(a->loadRevision(), 2);
  EXPECT_EQ(finish(f.model->syncActiveDocumentFromEditor(a->id())), UDFStudioViewModel::EditorSync::nothingToPull);
  // The change counted its document already; the page of the revision before has nothing to add.
  const qint64 words = a->liveWordCount();
  const qint64 chars = a->liveCharCount();
  // The numbers differ from the current counts on purpose, so accepting the stale message would
  // show in both checks.
  f.model->handleEditorContentChanged({a->id(), 1}, words + 7, chars + 20);
  EXPECT_EQ(a->liveWordCount(), words);
  EXPECT_EQ(a->liveCharCount(), chars);
}

TEST(UDFStudioTabs, ContentMessagesMarkTheTabThePageShows) {
  StudioFixture f;
  UDFDocumentTab *a = tabWithTypedPage(f, QStringLiteral("x"));
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *b = f.model->activeTab();
  // B is active, but the message carries the id and current revision of A. Messages are assigned
  // by that identity and not by which tab is in front, so a late one still marks the right
  // document.
  f.model->handleEditorContentChanged({a->id(), a->loadRevision()}, 3, 11);
  EXPECT_TRUE(a->isDirty());
  EXPECT_EQ(a->liveWordCount(), 3);
  EXPECT_FALSE(b->isDirty());
}

TEST(UDFStudioTabs, ASnapshotLandsInTheTabItWasAskedForEvenWhenAnotherBecameActive) {
  StudioFixture f;
  UDFDocumentTab *a = tabWithTypedPage(f, QStringLiteral("typed in A"));
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *b = f.model->activeTab();
  // Deferring starts after B exists, because creating B pulls the page of A first and would
  // otherwise wait for a snapshot nobody resolves.
  f.bridge.deferSnapshots = true;
  auto pull = f.model->syncActiveDocumentFromEditor(a->id());
  // The answer arrives while B is active, and the text differs from the earlier "typed in A", so
  // the check below can tell this pull from the one made when B was created.
  f.bridge.resolveSnapshot(snapshotWithText(QStringLiteral("late A")));
  EXPECT_EQ(finish(std::move(pull)), UDFStudioViewModel::EditorSync::applied);
  EXPECT_EQ(bodyText(a->document()), QStringLiteral("late A"));
  EXPECT_EQ(bodyText(b->document()), QString());
  EXPECT_FALSE(a->isDirty()); // pulling is not an edit
}

TEST(UDFStudioTabs, SelectionIsPublishedOnlyWhenItChanges) {
  StudioFixture f;
  UDFDocumentTab *a = tabWithTypedPage(f, QStringLiteral("x"));
  int published = 0;
  QObject::connect(f.model.get(), &UDFStudioViewModel::selectionStateChanged, f.model.get(), [&published] { ++published; });
  UDFEditorSelectionState state;
  f.model->handleSelectionStateChanged({a->id(), 1}, state);
  // A default state equals the one the model starts with, so the first report changes nothing and
  // is not announced.
  EXPECT_EQ(published, 0);
  // The word count is part of the comparison, so a report that differs in nothing else is still
  // published.
  state.wordCount = 4;
  f.model->handleSelectionStateChanged({a->id(), 1}, state);
  EXPECT_EQ(published, 1);
}

namespace {

// The caret in a bold cell of a table, as the page of `tab` reports it.
UDFEditorSelectionState boldCellCaret() {
  UDFEditorSelectionState state;
  state.bold = true;
  state.inTable = true;
  state.fontFamily = QStringLiteral("Arial");
  return state;
}

}

// Another page on screen has no caret until the user puts one there: the formatting and the
// table tools of the page left go at once, and a late report of that page does not bring them
// back.
TEST(UDFStudioTabs, ShowingAnotherPageDropsTheCaretOfThePageLeft) {
  // The first three paths bring another tab to the page. The last keeps the same tab but raises
  // its load revision, which makes it a new page as far as the caret is concerned.
  const std::vector<SwitchPath> paths = {
      {"activate", [](StudioFixture &f) { finish(f.model->activateTab(f.model->tabs().front()->id())); }},
      {"new blank", [](StudioFixture &f) { finish(f.model->createNewBlankDocument()); }},
      {"close", [](StudioFixture &f) { finish(f.model->requestCloseActiveTab()); }},
      {"reload of the same tab", [](StudioFixture &f) { finish(f.model->structuralEdits().toggleActiveHeader()); }},
  };
  for (const SwitchPath &path : paths) {
    SCOPED_TRACE(path.name);
    StudioFixture f;
    tabWithTypedPage(f, QStringLiteral("A"));
    UDFDocumentTab *b = tabWithTypedPage(f, QStringLiteral("B"));
    // The identity is copied before the path runs. Afterwards it names either a tab that is no
    // longer in front or an earlier revision of the same tab, and it serves below as the sender of
    // the late report.
    const UDFEditorPageIdentity pageOfB{b->id(), b->loadRevision()};
    f.model->handleSelectionStateChanged(pageOfB, boldCellCaret());
    ASSERT_TRUE(f.model->selectionState().inTable);
    // Counting begins after the first report, so the single signal expected below is the drop back
    // to the default state.
    int published = 0;
    QObject::connect(f.model.get(), &UDFStudioViewModel::selectionStateChanged, f.model.get(), [&published] { ++published; });

    path.run(f);
    EXPECT_EQ(f.model->selectionState(), UDFEditorSelectionState{});
    EXPECT_EQ(published, 1);
    f.model->handleSelectionStateChanged(pageOfB, boldCellCaret());
    EXPECT_EQ(f.model->selectionState(), UDFEditorSelectionState{}) << "a report of the page left";

    // The page now shown speaks for the caret again.
    const UDFDocumentTab *shown = f.model->activeTab();
    // The same caret is accepted once it comes with the id and revision of the page now shown, so
    // the rejection above was due to the sender and not the content.
    f.model->handleSelectionStateChanged({shown->id(), shown->loadRevision()}, boldCellCaret());
    EXPECT_TRUE(f.model->selectionState().inTable);
  }
}

TEST(UDFStudioTabs, ClosingChoosesTheNeighbour) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  for (int i = 0; i < 3; ++i) {
    finish(f.model->createNewBlankDocument());
  }
  // The pointers are collected once, in strip order. After a tab is closed its entry is no longer
  // used, and its id is read before the close begins.
  const std::vector<UDFDocumentTab *> tabs = f.model->tabs();
  finish(f.model->activateTab(tabs[1]->id()));
  finish(f.model->requestCloseTab(tabs[1]->id()));
  // Closing the middle of three tabs moves to the right-hand one. When that is closed in turn
  // nothing stands to its right, so the choice falls to the left, and closing the last tab leaves
  // no active id.
  EXPECT_EQ(f.model->activeTab(), tabs[2]);
  finish(f.model->requestCloseTab(tabs[2]->id()));
  EXPECT_EQ(f.model->activeTab(), tabs[0]);
  finish(f.model->requestCloseTab(tabs[0]->id()));
  EXPECT_FALSE(f.model->activeTabID());
  EXPECT_TRUE(f.model->tabs().empty());
}

TEST(UDFStudioTabs, ClosingADirtyTabAsksAndCancelKeepsIt) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  // Nothing here marks the tab dirty: one made from a template counts as unsaved from the start,
  // so closing it asks.
  finish(f.model->createFromTemplate(UDFTemplateLibrary::allTemplates().front()));
  UDFDocumentTab *dirty = f.model->activeTab();
  // Answer 2 cancels and keeps the tab, while answer 1 further down lets it close.
  f.prompts.alertAnswers = {2};
  finish(f.model->requestCloseTab(dirty->id()));
  EXPECT_EQ(f.model->tabs().size(), 1u);
  f.prompts.alertAnswers = {1};
  finish(f.model->requestCloseTab(dirty->id()));
  EXPECT_TRUE(f.model->tabs().empty());
}

namespace {

struct DocumentOperation {
  const char *name;
  std::function<void(StudioFixture &)> run;
};

// Operations that read or replace the shown tab's document.
const std::vector<DocumentOperation> &documentOperations() {
  static const std::vector<DocumentOperation> operations = {
      {"placeholder fill",
       [](StudioFixture &f) {
         finish(f.model->documentOperations().applyPlaceholderFill(shownDocument(*f.model),
                                                                   {{QStringLiteral("[Dosya No]"), QStringLiteral("2026/7")}}));
       }},
      {"KVKK copy",
       [](StudioFixture &f) {
         finish(f.model->documentOperations().applyKVKKAnonymization(shownDocument(*f.model), {}, std::nullopt));
       }},
      {"page format",
       [](StudioFixture &f) {
         finish(f.model->structuralEdits().updateActivePageFormat([](UDFPageFormat &p) { p.leftMargin = 90; }));
       }},
      {"header", [](StudioFixture &f) { finish(f.model->structuralEdits().toggleActiveHeader()); }},
  };
  return operations;
}

}

TEST(UDFStudioTabs, EveryDocumentOperationStartsFromWhatThePageShows) {
  for (const DocumentOperation &operation : documentOperations()) {
    SCOPED_TRACE(operation.name);
    StudioFixture f;
    UDFDocumentTab *a = tabWithTypedPage(f, QStringLiteral("typed in A [Dosya No]"));
    operation.run(f);
    // The changed tab, or the copy the operation opened beside it.
    const QString result = bodyText(f.model->activeTab()->document());
    // Only the start is compared, because the placeholder fill rewrites the rest: "typed in A
    // [Dosya No]" becomes "typed in A 2026/7".
    EXPECT_TRUE(result.startsWith(QStringLiteral("typed in A"))) << result.toStdString();
    // The tab the text was typed in must hold it too, even when the result went into a copy.
    EXPECT_TRUE(bodyText(a->document()).startsWith(QStringLiteral("typed in A")));
    EXPECT_FALSE(f.model->toast().toastIsError());
  }
}

TEST(UDFStudioTabs, NoDocumentOperationGoesOnWhenThePageCannotBeRead) {
  for (const DocumentOperation &operation : documentOperations()) {
    SCOPED_TRACE(operation.name);
    StudioFixture f;
    UDFDocumentTab *a = tabWithTypedPage(f, QStringLiteral("typed in A [Dosya No]"));
    // This is the blank document from before any pull, kept as a copy so that any change to the
    // tab shows up in the comparison.
    const UDFDocument before = a->document();
    f.bridge.snapshot.reset();
    operation.run(f);
    // A second tab would mean that an operation had opened its copy from text that was out of
    // date.
    EXPECT_EQ(f.model->tabs().size(), 1u);
    EXPECT_EQ(a->document(), before);
    // The revision still being 1 shows that the page was not told to load again, which would have
    // replaced what the user typed there.
    EXPECT_EQ(a->loadRevision(), 1);
    // The message is optional and is dereferenced on the next line, so the test has to stop here
    // if there is none.
    ASSERT_TRUE(f.model->toast().toastMessage());
    EXPECT_EQ(*f.model->toast().toastMessage(), QStringLiteral("The editor page could not be read; nothing was changed."));
  }
}
