// SPDX-License-Identifier: LicenseRef-Proprietary
// What the window's views bind to: one tab signal per fact, the tab strip's list model, the
// find bar's texts, the commands' states and tool tips, and the page-number-only change.
#include "StudioTestSupport.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFDocumentTabListModel.h"
#include "app/studio/UDFStructuralEdits.h"
#include "app/studio/UDFStudioCommandTable.h"
#include "app/studio/UDFStudioViewState.h"
#include "core/model/UDFFooter.h"
#include "core/render/UDFEditorSnapshotPayload.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Which of the tab's signals fired while `change` ran.
std::set<std::string> signalsFiredBy(UDFDocumentTab &tab, const std::function<void(UDFDocumentTab &)> &change) {
  // The spies connect before the change runs and are read right after it, so a signal emitted
  // later from the event loop is not seen. They sit behind unique_ptr because a QSignalSpy is a
  // QObject and cannot be copied or moved into the map.
  std::map<std::string, std::unique_ptr<QSignalSpy>> spies;
  spies["title"] = std::make_unique<QSignalSpy>(&tab, &UDFDocumentTab::titleChanged);
  spies["filePath"] = std::make_unique<QSignalSpy>(&tab, &UDFDocumentTab::filePathChanged);
  spies["dirty"] = std::make_unique<QSignalSpy>(&tab, &UDFDocumentTab::dirtyChanged);
  spies["counts"] = std::make_unique<QSignalSpy>(&tab, &UDFDocumentTab::countsChanged);
  spies["document"] = std::make_unique<QSignalSpy>(&tab, &UDFDocumentTab::documentChanged);
  spies["loadRevision"] = std::make_unique<QSignalSpy>(&tab, &UDFDocumentTab::loadRevisionChanged);
  spies["signature"] = std::make_unique<QSignalSpy>(&tab, &UDFDocumentTab::signatureChanged);
  change(tab);
  // A set keeps no counts, so a signal that fired twice looks the same here as one that fired
  // once.
  std::set<std::string> fired;
  for (const auto &[name, spy] : spies) {
    if (!spy->isEmpty()) {
      fired.insert(name);
    }
  }
  return fired;
}

}

TEST(UDFStudioStateSignals, EachTabChangeSaysWhatChangedAndNothingElse) {
  StudioFixture f;
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab &tab = *f.model->activeTab();
  // The lambda in the table captures this document by reference, so it has to outlive the loop
  // that runs the cases.
  const UDFDocument other = UDFDocument{};
  // The rows run in order on one tab, and each starts from the state the row before left. That is
  // why the second setLiveCounts(7, 40) and the second setDirty(true) expect an empty set: the
  // value is already there. Moving or removing a row can change what its neighbours should expect.
  const std::vector<std::pair<std::function<void(UDFDocumentTab &)>, std::set<std::string>>> cases = {
      {[](UDFDocumentTab &t) { t.setLiveCounts(7, 40); }, {"counts"}},
      {[](UDFDocumentTab &t) { t.setLiveCounts(7, 40); }, {}},
      {[](UDFDocumentTab &t) { t.setDirty(true); }, {"dirty"}},
      {[](UDFDocumentTab &t) { t.setDirty(true); }, {}},
      {[](UDFDocumentTab &t) { t.setTitle(QStringLiteral("Dilekce.udf")); }, {"title"}},
      {[](UDFDocumentTab &t) { t.setFilePath(QStringLiteral("/tmp/Dilekce.udf")); }, {"filePath"}},
      {[&other](UDFDocumentTab &t) { t.setDocument(other); }, {"document"}},
      {[](UDFDocumentTab &t) { t.setSignatureReport(t.signatureReport()); }, {"signature"}},
      {[](UDFDocumentTab &t) { t.raiseLoadRevision(); }, {"loadRevision"}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(signalsFiredBy(tab, cases[i].first), cases[i].second) << "case " << i;
  }
  // A content message of the page moves the counts and the dirty mark, never the page.
  f.bridge.show(tab);
  // The dirty mark has been set since the third row of the table, so this message can only move
  // the counts, from 7 and 40 to 8 and 45. The revision is read when the message is sent, because
  // the last row raised it and a message with the earlier one would be ignored.
  const std::set<std::string> typed = signalsFiredBy(tab, [&](UDFDocumentTab &t) {
    f.model->handleEditorContentChanged({t.id(), t.loadRevision()}, 8, 45);
  });
  EXPECT_EQ(typed, (std::set<std::string>{"counts"}));
}

TEST(UDFStudioStateSignals, TheTabListFollowsOpeningClosingAndEachTabsFacts) {
  StudioFixture f;
  // With no bridge set there is no page to read before a switch or a close, so the list is tested
  // on its own.
  f.model->setActiveEditorBridge(nullptr);
  UDFDocumentTabListModel list(*f.model);
  // The tester follows the model's signals and checks the model's consistency as rows come and go.
  // It must exist before the first insertion, and in Fatal mode a violation ends the test program.
  QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
  QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
  QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);

  for (int i = 0; i < 3; ++i) {
    finish(f.model->createNewBlankDocument());
  }
  ASSERT_EQ(list.rowCount(), 3);
  EXPECT_EQ(inserted.count(), 3);
  EXPECT_EQ(list.data(list.index(1), Qt::DisplayRole).toString(), QStringLiteral("Untitled 2.udf"));
  // The document created last is in front, so with three rows the active one is row 2.
  EXPECT_TRUE(list.data(list.index(2), UDFDocumentTabListModel::ActiveRole).toBool());
  EXPECT_FALSE(list.data(list.index(0), UDFDocumentTabListModel::ActiveRole).toBool());

  UDFDocumentTab *middle = list.tabAt(1);
  changed.clear();
  middle->setDirty(true);
  // The assertion stops the test here because the next lines index into the first recorded signal.
  // Its arguments are the top left index, the bottom right index and the list of changed roles.
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
  // Naming the single role lets a view refresh the dirty mark without asking for the title or the
  // active state again.
  EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{UDFDocumentTabListModel::DirtyRole});
  EXPECT_TRUE(list.data(list.index(1), UDFDocumentTabListModel::DirtyRole).toBool());
  changed.clear();
  middle->setLiveCounts(99, 500);
  EXPECT_EQ(changed.count(), 0) << "a key in the page redraws no chip";

  finish(f.model->activateTab(middle->id()));
  EXPECT_TRUE(list.data(list.index(1), UDFDocumentTabListModel::ActiveRole).toBool());
  EXPECT_FALSE(list.data(list.index(2), UDFDocumentTabListModel::ActiveRole).toBool());

  // The middle tab was marked dirty above, so closing it asks first, and answer 1 lets the close
  // go through.
  f.prompts.alertAnswers = {1};
  finish(f.model->requestCloseTab(middle->id()));
  ASSERT_EQ(list.rowCount(), 2);
  EXPECT_EQ(removed.count(), 1);
  // The close has to arrive as one removed row. A reset would also leave two rows, but it makes
  // attached views drop their selection and scroll position.
  EXPECT_EQ(reset.count(), 0);
  // Rows 0, 1 and 2 held Untitled 1, 2 and 3. With row 1 gone, Untitled 3 moves up into its place
  // and, as the right-hand neighbour, becomes the active tab.
  EXPECT_EQ(list.data(list.index(1), Qt::DisplayRole).toString(), QStringLiteral("Untitled 3.udf"));
  EXPECT_TRUE(list.data(list.index(1), UDFDocumentTabListModel::ActiveRole).toBool());
}

TEST(UDFStudioStateSignals, FindTextsAndTheFindBarSwitchAnnounceOnlyRealChanges) {
  StudioFixture f;
  QSignalSpy find(&f.model->viewState(), &UDFStudioViewState::findQueryChanged);
  QSignalSpy replace(&f.model->viewState(), &UDFStudioViewState::replaceQueryChanged);
  QSignalSpy bar(&f.model->viewState(), &UDFStudioViewState::findBarChanged);
  f.model->viewState().setFindQuery(QStringLiteral("dava"));
  // The repeated call passes the value already stored, so the count of this signal stays at 1
  // below. The second setShowFindBar(true) checks the same for the switch.
  f.model->viewState().setFindQuery(QStringLiteral("dava"));
  f.model->viewState().setReplaceQuery(QStringLiteral("DAVA"));
  f.model->viewState().setShowFindBar(true);
  f.model->viewState().setShowFindBar(true);
  EXPECT_EQ(f.model->viewState().findQuery(), QStringLiteral("dava"));
  EXPECT_EQ(f.model->viewState().replaceQuery(), QStringLiteral("DAVA"));
  EXPECT_EQ(find.count(), 1);
  EXPECT_EQ(replace.count(), 1);
  EXPECT_EQ(bar.count(), 1);
  f.model->viewState().toggleFindBar();
  EXPECT_FALSE(f.model->viewState().showFindBar());
  EXPECT_EQ(bar.count(), 2);
}

// Choosing where the page number stands must keep the footer's words the user typed in the page.
TEST(UDFStudioStateSignals, ThePageNumberPositionKeepsTheFooterTypedInThePage) {
  StudioFixture f;
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *tab = f.model->activeTab();
  // The tab's document starts with one footer text and the page is then given another. The
  // numbering change must read the page before it edits the footer, or the old words would
  // survive.
  finish(f.model->structuralEdits().updateActiveFooter(QStringLiteral("Eski altbilgi"), std::nullopt));
  f.bridge.show(*tab);
  f.bridge.snapshot = snapshotWithFooter(QStringLiteral("Metin"), QStringLiteral("Sayfada yazılan altbilgi"));
  finish(f.model->structuralEdits().updateActivePageNumbering(QStringLiteral("BSP32_40")));
  ASSERT_TRUE(tab->document().footer);
  EXPECT_EQ(tab->document().footer->pageNumberSpec, QStringLiteral("BSP32_40"));
  ASSERT_EQ(tab->document().footer->blocks.size(), 1u);
  EXPECT_EQ(tab->document().footer->blocks.front().plainText(), QStringLiteral("Sayfada yazılan altbilgi"));

  // No number and no words: no footer; a number alone makes one.
  f.bridge.show(*tab);
  f.bridge.snapshot = snapshotWithFooter(QStringLiteral("Metin"), {});
  finish(f.model->structuralEdits().updateActivePageNumbering(std::nullopt));
  EXPECT_FALSE(tab->document().footer);
  // Showing the tab again gives the page the tab's current revision, since a page of an earlier
  // one is not pulled. The snapshot set above, with its empty footer, is still in use, so the
  // number alone makes the footer and no blocks come with it.
  f.bridge.show(*tab);
  finish(f.model->structuralEdits().updateActivePageNumbering(QStringLiteral("BSP32_40")));
  ASSERT_TRUE(tab->document().footer);
  EXPECT_TRUE(tab->document().footer->blocks.empty());
}

TEST(UDFStudioStateSignals, AnImageOverTheLimitIsRefusedWithAMessage) {
  StudioFixture f;
  finish(f.model->createNewBlankDocument());
  const QString big = f.path(QStringLiteral("tarama.png"));
  QFile file(big);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // One byte over the limit is the smallest size that has to be refused.
  ASSERT_TRUE(file.resize(UDFEditorCommand::kMaxImageBytes + 1)); // sparse: no real bytes written
  file.close();
  f.prompts.openAnswers = {QStringList{big}};
  finish(f.model->presentInsertImagePanel());
  // The refusal comes before a command is sent to the page, so nothing was executed there.
  EXPECT_TRUE(f.bridge.executed.empty());
  ASSERT_TRUE(f.model->toast().toastMessage());
  EXPECT_TRUE(f.model->toast().toastIsError());
  EXPECT_TRUE(f.model->toast().toastMessage()->contains(QStringLiteral("25 MB")));
}

TEST(UDFStudioStateSignals, CommandsAreEnabledByTheStateAndShowThisDesktopsShortcuts) {
  using ID = UDFStudioCommand::ID;
  StudioFixture f;
  // These commands work with no tab open, and the loop below expects the rest of the table to be
  // disabled. A new command that needs no document must be added here, or the test fails for it.
  const std::set<ID> withoutDocument = {
      ID::newBlankDocument,   ID::openDocument,        ID::importScanAsText, ID::embedScanPages,   ID::caseFolder,
      ID::scanToEditableText, ID::scanToEmbeddedPages, ID::toggleInspector,  ID::toggleNightPaper, ID::settings};
  for (const UDFStudioCommand &command : UDFStudioCommandTable::all()) {
    EXPECT_EQ(command.isEnabled(*f.model), withoutDocument.count(command.id) == 1) << command.titleEN.toStdString();
    EXPECT_FALSE(command.titleTR.isEmpty());
    const QString tip = command.toolTip(VelkLanguage::en);
    // The three code points are the symbols macOS uses for the Command, Shift and Option keys,
    // which must not appear in tool tips here.
    EXPECT_FALSE(tip.contains(QChar(0x2318)) || tip.contains(QChar(0x21E7)) || tip.contains(QChar(0x2325))) << tip.toStdString();
  }
  EXPECT_EQ(UDFStudioCommandTable::command(ID::save).toolTip(VelkLanguage::en),
            QStringLiteral("Save UYAP .udf document (Ctrl+S)"));
  EXPECT_EQ(UDFStudioCommandTable::command(ID::toggleInspector).toolTip(VelkLanguage::tr),
            QStringLiteral("Denetçi panelini aç/kapat (Ctrl+Alt+I)"));
  finish(f.model->createNewBlankDocument());
  for (const UDFStudioCommand &command : UDFStudioCommandTable::all()) {
    EXPECT_TRUE(command.isEnabled(*f.model)) << command.titleEN.toStdString();
  }
  const UDFStudioCommand &bold = UDFStudioCommandTable::command(ID::bold);
  EXPECT_FALSE(bold.isChecked(*f.model));
  UDFEditorSelectionState state;
  state.bold = true;
  // A new tab starts at load revision 1, so this identity matches the tab in front and the report
  // is accepted. The bold command takes its checked state from the selection the model keeps.
  f.model->handleSelectionStateChanged({f.model->activeTab()->id(), 1}, state);
  EXPECT_TRUE(bold.isChecked(*f.model));
}
