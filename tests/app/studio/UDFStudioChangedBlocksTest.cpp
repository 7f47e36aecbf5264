// SPDX-License-Identifier: LicenseRef-Proprietary
// Pulling a page that names its untouched blocks: they come from the page's own load, and a
// name that load cannot answer makes the view model ask for the full snapshot.
#include "StudioTestSupport.h"

#include "app/studio/UDFDocumentTab.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/render/UDFEditorLoadedPage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

UDFBlock textBlock(const QString &text) {
  UDFTextRun run;
  run.text = text;
  UDFParagraph paragraph;
  paragraph.inlines.push_back(UDFInlineNode::text(run));
  return UDFBlock::paragraph(paragraph);
}

// A tab on screen holding two paragraphs, as the page was loaded from it under stamp "s1".
UDFDocumentTab *loadedTab(StudioFixture &f) {
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *tab = f.model->activeTab();
  UDFDocument document = tab->document();
  document.blocks = {textBlock(QStringLiteral("birinci")), textBlock(QStringLiteral("ikinci"))};
  tab->setDocument(document);
  f.bridge.show(*tab);
  // The load is a copy made from the same document the tab just received, so a block index in a
  // snapshot counts from zero through birinci and ikinci. It carries stamp s1, and a block name is
  // answered only when its stamp matches.
  f.bridge.loaded = UDFEditorLoadedPage{QStringLiteral("s1"), std::make_shared<const UDFDocument>(document)};
  return tab;
}

// The first block only names index 1 of the load, the second carries its whole content. Against a
// load of birinci and ikinci that gives ikinci, then yeni; birinci is left out because nothing
// names it.
QString namingSnapshot(const QString &stamp) {
  return QStringLiteral(R"({"loadStamp":"%1","bodyBlocks":[{"kind":"loaded","index":1},)"
                        R"({"kind":"paragraph","paragraph":{"inlines":[{"kind":"text","text":"yeni"}]}}]})")
      .arg(stamp);
}

}

TEST(UDFStudioChangedBlocks, ASaveCopiesUntouchedBlocksFromTheLoadAndWritesWhatTheCodecWrote) {
  StudioFixture f;
  UDFDocumentTab *tab = loadedTab(f);
  f.bridge.changedBlocksSnapshot = namingSnapshot(QStringLiteral("s1"));
  // The answer has no extension; the save adds it, which is why the file is read back as
  // dilekce.udf.
  f.prompts.saveAnswers = {f.path(QStringLiteral("dilekce"))};
  EXPECT_TRUE(finish(f.model->saveActiveDocument(false)));
  EXPECT_EQ(f.bridge.changedBlocksRequests, 1);
  EXPECT_EQ(f.bridge.snapshotRequests, 0);
  EXPECT_EQ(bodyText(tab->document()), QStringLiteral("ikinci\nyeni"));
  auto opened = UDFDocumentService::openFile(f.path(QStringLiteral("dilekce.udf")));
  ASSERT_TRUE(opened.ok());
  EXPECT_EQ(bodyText(*opened), QStringLiteral("ikinci\nyeni"));
  EXPECT_EQ(opened->rawContentXML, UDFXMLSerializer::serialize(tab->document()));
}

TEST(UDFStudioChangedBlocks, ANameOfAnotherLoadFetchesTheFullSnapshot) {
  StudioFixture f;
  UDFDocumentTab *tab = loadedTab(f);
  // The load holds stamp s1, so index 1 under s0 is refused even though a block with that index
  // exists.
  f.bridge.changedBlocksSnapshot = namingSnapshot(QStringLiteral("s0"));
  f.bridge.snapshot = snapshotWithText(QStringLiteral("tam metin"));
  EXPECT_EQ(finish(f.model->syncActiveDocumentFromEditor()), UDFStudioViewModel::EditorSync::applied);
  EXPECT_EQ(f.bridge.snapshotRequests, 1);
  EXPECT_EQ(bodyText(tab->document()), QStringLiteral("tam metin"));
}

TEST(UDFStudioChangedBlocks, WithoutAFullSnapshotNothingChanges) {
  StudioFixture f;
  UDFDocumentTab *tab = loadedTab(f);
  // With no load kept, a matching stamp has nothing to be answered from, and the emptied full
  // snapshot takes away the second way too. The sync then reports failed and leaves the tab's
  // document as it was.
  f.bridge.loaded.reset();
  f.bridge.changedBlocksSnapshot = namingSnapshot(QStringLiteral("s1"));
  f.bridge.snapshot.reset();
  const UDFDocument before = tab->document();
  EXPECT_EQ(finish(f.model->syncActiveDocumentFromEditor()), UDFStudioViewModel::EditorSync::failed);
  EXPECT_EQ(f.bridge.snapshotRequests, 1);
  EXPECT_TRUE(tab->document() == before);
}
