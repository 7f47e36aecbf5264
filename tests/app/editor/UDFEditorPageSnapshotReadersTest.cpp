// SPDX-License-Identifier: LicenseRef-Proprietary
// The snapshots real Chromium writes cross into the application whole, also when long enough
// to cross in pieces, and are read by the one-pass reader itself, to the records the JSON-tree
// reader makes of them, for every real sample and both kinds of snapshot.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "core/render/UDFEditorLoadedPage.h"
#include "core/render/UDFSnapshotStreamReader.h"
#include "core/render/UDFSnapshotTreeReader.h"
#include "tests/core/render/RenderFixturesSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QVariant>

namespace {

using namespace EditorPageSupport;

void expectBothReadersAgree(const QString &json, const UDFDocument &document, const UDFEditorLoadedPage *loaded) {
  const auto tree = UDFSnapshotTreeReader::read(json.toUtf8(), loaded);
  ASSERT_TRUE(tree.ok()) << tree.error().description.toStdString();
  // Not handed on: the page's text is what the stream reader is for.
  const std::optional<UDFEditorSnapshotPayload> stream = UDFSnapshotStreamReader::read(QStringView(json), loaded);
  ASSERT_TRUE(stream.has_value());
  EXPECT_TRUE(*stream == *tree);
  EXPECT_TRUE(UDFEditorBridgeCodec::apply(*stream, document) == UDFEditorBridgeCodec::apply(*tree, document));
}

TEST(EditorPage_snapshotReaders, pageSnapshotsOfRealSamplesReadAlikeThroughBothReaders) {
  VELK_NEEDS_SAMPLES();
  std::vector<std::pair<QString, UDFDocument>> documents = {{QStringLiteral("rich"), RenderFixtures::richDocument()}};
  for (const char *file :
       {"cover-letter.udf", "cover-letter.older.udf", "cover-letter.v26.udf", "fee-letter.udf", "fee-letter.older.udf",
        "authority-table-image.udf", "court-minutes.udf", "broken-uncovered-text.udf", "broken-overlapping-offsets.udf"}) {
    documents.emplace_back(QString::fromLatin1(file), sample(QString::fromLatin1(file)));
  }
  for (const auto &[name, document] : documents) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_TRUE(load(document));
    const std::optional<UDFEditorLoadedPage> loaded = view().controller()->loadedPage();
    ASSERT_TRUE(loaded.has_value());
    // Typed into, so that the changed-blocks snapshot states one block and names the rest.
    select(QStringLiteral("#udf-body-zone p"), 0);
    run(QStringLiteral("document.execCommand('insertText', false, 'ç\"\\\\\\u00a0\\ud83d\\ude00')"));
    const std::optional<QString> full = snapshot();
    const std::optional<QString> changed = changedBlocksSnapshot();
    ASSERT_TRUE(full.has_value() && changed.has_value());
    expectBothReadersAgree(*full, document, nullptr);
    expectBothReadersAgree(*changed, document, &*loaded);
  }
}

// A snapshot longer than one piece comes over in several; a character outside the basic plane
// is two UTF-16 units, and wherever the cut falls (both parities are tried), none is split.
TEST(EditorPage_snapshotReaders, longSnapshotsCrossInPiecesWhole) {
  QString emoji;
  for (int i = 0; i < 600000; ++i) {
    emoji += QStringLiteral("\U0001F600");
  }
  for (const QString &lead : {QString(), QStringLiteral("x")}) {
    UDFDocument document;
    document.blocks = {RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(u"başlık")),
                       RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(u""))};
    UDFTextRun text;
    text.text = lead + emoji;
    document.blocks[1].asParagraph()->inlines = {UDFInlineNode::text(text)};
    ASSERT_TRUE(load(document));
    followPulledTexts();
    const std::optional<QString> json = snapshot();
    ASSERT_TRUE(json.has_value());
    EXPECT_GT(json->size(), 1 << 20);
    EXPECT_EQ(bodyText(*json), QStringLiteral("başlık\n") + lead + emoji);
    EXPECT_TRUE(UDFSnapshotStreamReader::read(QStringView(*json), nullptr).has_value());
    // The page keeps nothing once the last piece is taken.
    EXPECT_EQ(run(QStringLiteral("window.__pullsKept.length")).toInt(), 1);
    EXPECT_TRUE(run(QStringLiteral("window.__pullsKept.every(function (pull) {"
                                   "  return window.VelkUDF.pieceOfPull(pull, 0, 1) === null; })"))
                    .toBool());
  }
}

}
