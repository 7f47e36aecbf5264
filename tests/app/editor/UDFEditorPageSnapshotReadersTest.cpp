// SPDX-License-Identifier: LicenseRef-Proprietary
// The snapshots real Chromium writes are read by the one-pass reader itself, to the records
// the JSON-tree reader makes of them, for every real sample and both kinds of snapshot.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "core/render/UDFEditorLoadedPage.h"
#include "core/render/UDFSnapshotStreamReader.h"
#include "core/render/UDFSnapshotTreeReader.h"
#include "tests/core/render/RenderFixturesSupport.h"

#include <gtest/gtest.h>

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
  std::vector<std::pair<QString, UDFDocument>> documents = {{QStringLiteral("rich"), RenderFixtures::richDocument()}};
  for (const char *file : {"cover-letter.udf", "cover-letter.older.udf", "cover-letter.v26.udf", "fee-letter.udf",
                           "fee-letter.older.udf", "authority-table-image.udf", "court-minutes.udf",
                           "broken-uncovered-text.udf", "broken-overlapping-offsets.udf"}) {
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

}
