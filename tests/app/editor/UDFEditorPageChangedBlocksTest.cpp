// SPDX-License-Identifier: LicenseRef-Proprietary
// The page's snapshot of changed blocks, in Chromium: after any edit, applying it with the
// page's load gives exactly what the full snapshot of the same page gives, and an untouched
// page gives back exactly the document it was loaded from.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "core/format/UDFDebugText.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "core/render/UDFEditorLoadedPage.h"
#include "tests/core/render/RenderFixturesSupport.h"
#include "tests/support/DataBoundForm.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <functional>

namespace {

using namespace EditorPageSupport;
using namespace RenderFixtures;

// Body and header paragraphs of plain text around a table of two cells, with a footer.
UDFDocument editableDocument() {
  UDFDocument document;
  document.header = UDFHeader{{paragraphBlock(textParagraph(u"T.C. ANKARA"))}};
  document.blocks = {
      paragraphBlock(textParagraph(u"birinci paragraf")),  paragraphBlock(textParagraph(u"ikinci paragraf")),
      paragraphBlock(textParagraph(u"üçüncü paragraf")),   singleCellTable({paragraphBlock(textParagraph(u"hücre metni"))}),
      paragraphBlock(textParagraph(u"dördüncü paragraf")), paragraphBlock(numberedParagraph(u"madde", 3, 0)),
      paragraphBlock(textParagraph(u"beşinci paragraf")),  paragraphBlock(textParagraph(u"altıncı paragraf"))};
  UDFFooter footer;
  footer.blocks = {paragraphBlock(textParagraph(u"sayfa altı"))};
  document.footer = footer;
  return document;
}

// How many blocks of the snapshot's zones are named rather than stated (a run of names counts
// each block it names).
int namedBlocks(const QString &json) {
  const QJsonObject root = QJsonDocument::fromJson(json.toUtf8()).object();
  int named = 0;
  for (const char *zone : {"headerBlocks", "bodyBlocks", "footerBlocks"}) {
    for (const QJsonValue &value : root.value(QLatin1String(zone)).toArray()) {
      const QJsonObject block = value.toObject();
      if (block.value(QLatin1String("kind")).toString() == QLatin1String("loaded")) {
        named += block.value(QLatin1String("count")).toInt(1);
      }
    }
  }
  return named;
}

int statedBodyBlocks(const QString &json) {
  int stated = 0;
  const QJsonArray body = QJsonDocument::fromJson(json.toUtf8()).object().value(QLatin1String("bodyBlocks")).toArray();
  for (const QJsonValue &block : body) {
    stated += block.toObject().value(QLatin1String("kind")).toString() == QLatin1String("loaded") ? 0 : 1;
  }
  return stated;
}

void typeText(const QString &text) { run(QStringLiteral("document.execCommand('insertText', false, '%1')").arg(text)); }

const QString kBlock = QStringLiteral("#udf-body-zone > :nth-child(%1)");

// Compares the two snapshots of the page as it is now, applied to `base`.
void expectChangedEqualsFull(const UDFDocument &base) {
  const std::optional<QString> changed = changedBlocksSnapshot();
  const std::optional<QString> full = snapshot();
  ASSERT_TRUE(changed && full);
  const std::optional<UDFEditorLoadedPage> loaded = view().controller()->loadedPage();
  ASSERT_TRUE(loaded.has_value());
  const auto fromChanged = UDFEditorBridgeCodec::apply(*changed, base, &*loaded);
  const auto fromFull = UDFEditorBridgeCodec::apply(*full, base);
  ASSERT_TRUE(fromChanged.ok()) << fromChanged.error().description.toStdString();
  ASSERT_TRUE(fromFull.ok());
  EXPECT_EQ(toDebugText(*fromChanged).toStdString(), toDebugText(*fromFull).toStdString());
  EXPECT_TRUE(*fromChanged == *fromFull);
  // The untouched header and footer at least are named, not stated.
  EXPECT_GE(namedBlocks(*changed), 2);
}

TEST(EditorPage_changedBlocks, editsComeOutAsTheFullSnapshotHasThem) {
  const UDFDocument base = settled(editableDocument());
  const struct {
    const char *name;
    std::function<void()> edit;
  } cases[] = {
      {"typing in one paragraph",
       [] {
         select(kBlock.arg(2), 3);
         typeText(QStringLiteral("x"));
       }},
      {"Enter splitting a block",
       [] {
         select(kBlock.arg(2), 6);
         run(QStringLiteral("document.execCommand('insertParagraph')"));
       }},
      {"Backspace joining two blocks",
       [] {
         select(kBlock.arg(3), 0);
         run(QStringLiteral("document.execCommand('delete')"));
       }},
      {"paste of a block copied from the page",
       [] {
         select(kBlock.arg(7), 0);
         run(QStringLiteral("document.execCommand('insertHTML', false, "
                            "document.querySelector('#udf-body-zone > :nth-child(1)').outerHTML)"));
       }},
      {"undo and redo",
       [] {
         select(kBlock.arg(1), 2);
         typeText(QStringLiteral("ab"));
         select(kBlock.arg(5), 4);
         run(QStringLiteral("document.execCommand('insertParagraph')"));
         run(QStringLiteral("VelkUDF.exec('undo')"));
         run(QStringLiteral("VelkUDF.exec('undo')"));
         run(QStringLiteral("VelkUDF.exec('redo')"));
       }},
      {"undo of a deleted block",
       [] {
         select(QStringLiteral("#udf-body-zone"), 20, 50);
         run(QStringLiteral("document.execCommand('delete')"));
         run(QStringLiteral("VelkUDF.exec('undo')"));
       }},
      {"a command restyling a selection over several blocks",
       [] {
         select(QStringLiteral("#udf-body-zone"), 4, 40);
         run(QStringLiteral("VelkUDF.exec('bold')"));
         run(QStringLiteral("VelkUDF.setAlignment(2)"));
       }},
      {"a table cell edit",
       [] {
         select(QStringLiteral("#udf-body-zone td"), 5);
         typeText(QStringLiteral("y"));
         run(QStringLiteral("VelkUDF.tableAction('addRowBelow')"));
       }},
      {"deleting a block", [] { run(QStringLiteral("document.querySelector('#udf-body-zone > :nth-child(5)').remove()")); }},
      {"a block moved as a drag moves it",
       [] {
         run(QStringLiteral("var zone = document.getElementById('udf-body-zone');"
                            "zone.insertBefore(zone.children[6], zone.children[0]);"));
       }},
      {"select all and a style command",
       [] {
         select(QStringLiteral("#udf-body-zone"), 0, 10000);
         run(QStringLiteral("VelkUDF.exec('italic')"));
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(base));
    c.edit();
    expectChangedEqualsFull(base);
  }
}

// A keystroke states its one block; every other block is named.
TEST(EditorPage_changedBlocks, aKeystrokeStatesOnlyItsBlock) {
  const UDFDocument base = settled(editableDocument());
  ASSERT_TRUE(load(base));
  select(kBlock.arg(2), 3);
  typeText(QStringLiteral("x"));
  const QString json = changedBlocksSnapshot().value_or(QString());
  EXPECT_EQ(statedBodyBlocks(json), 1);
  EXPECT_EQ(namedBlocks(json), int(base.blocks.size()) - 1 + 2);
}

const char *const kSamples[] = {"cover-letter.udf",  "cover-letter.older.udf",    "cover-letter.v26.udf",
                                "fee-letter.udf",    "fee-letter.older.udf",      "authority-table-image.udf",
                                "court-minutes.udf", "broken-uncovered-text.udf", "broken-overlapping-offsets.udf"};

// Nothing typed: the page names every block, and the document comes back exactly as it was
// opened, including what the page could not show.
TEST(EditorPage_changedBlocks, anUntouchedPageGivesBackTheOpenedDocument) {
  VELK_NEEDS_SAMPLES();
  for (const char *file : kSamples) {
    SCOPED_TRACE(file);
    const UDFDocument original = sample(QString::fromLatin1(file));
    ASSERT_TRUE(load(original));
    const QString json = changedBlocksSnapshot().value_or(QString());
    EXPECT_EQ(statedBodyBlocks(json), 0);
    const std::optional<UDFEditorLoadedPage> loaded = view().controller()->loadedPage();
    ASSERT_TRUE(loaded.has_value());
    const auto applied = UDFEditorBridgeCodec::apply(json, original, &*loaded);
    ASSERT_TRUE(applied.ok()) << applied.error().description.toStdString();
    EXPECT_EQ(toDebugText(applied->blocks).toStdString(), toDebugText(original.blocks).toStdString());
    EXPECT_TRUE(applied->blocks == original.blocks);
    EXPECT_EQ(applied->plainText(), original.plainText());
  }
}

// Real documents, typed into: the changed snapshot and the full one agree.
TEST(EditorPage_changedBlocks, realSamplesTypedIntoAgreeWithTheFullSnapshot) {
  VELK_NEEDS_SAMPLES();
  for (const char *file : kSamples) {
    SCOPED_TRACE(file);
    const UDFDocument base = settled(sample(QString::fromLatin1(file)));
    ASSERT_TRUE(load(base));
    select(QStringLiteral("#udf-body-zone p"), 0);
    typeText(QStringLiteral("Ek "));
    const std::optional<QString> changed = changedBlocksSnapshot();
    const std::optional<QString> full = snapshot();
    ASSERT_TRUE(changed && full);
    const std::optional<UDFEditorLoadedPage> loaded = view().controller()->loadedPage();
    const auto fromChanged = UDFEditorBridgeCodec::apply(*changed, base, loaded ? &*loaded : nullptr);
    const auto fromFull = UDFEditorBridgeCodec::apply(*full, base);
    ASSERT_TRUE(fromChanged.ok() && fromFull.ok());
    EXPECT_EQ(toDebugText(*fromChanged).toStdString(), toDebugText(*fromFull).toStdString());
    EXPECT_TRUE(*fromChanged == *fromFull);
  }
}

// A data-bound form typed into and saved as the editor saves it (the changed blocks applied
// with the page's load, then written as a container): the typing is saved, and the form's
// <data> block, <webID> and <tabLength>, which the page never shows, come back as the file
// wrote them.
TEST(EditorPage_changedBlocks, aDataBoundFormTypedIntoKeepsWhatThePageDoesNotShow) {
  const auto opened = UDFDocumentService::openFile(DataBoundForm::path());
  ASSERT_TRUE(opened.ok());
  ASSERT_TRUE(load(*opened));
  select(QStringLiteral("#udf-body-zone p"), 0);
  typeText(QStringLiteral("Ek "));
  const std::optional<QString> changed = changedBlocksSnapshot();
  ASSERT_TRUE(changed.has_value());
  const std::optional<UDFEditorLoadedPage> loaded = view().controller()->loadedPage();
  ASSERT_TRUE(loaded.has_value());
  const auto applied = UDFEditorBridgeCodec::apply(*changed, *opened, &*loaded);
  ASSERT_TRUE(applied.ok()) << applied.error().description.toStdString();
  const auto archive = UDFXMLSerializer::serializeToUDFArchive(*applied);
  ASSERT_TRUE(archive.ok());
  QTemporaryDir folder;
  const QString written = folder.filePath(QStringLiteral("form.udf"));
  QSaveFile file(written);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(*archive) == archive->size() && file.commit());
  ASSERT_TRUE(DataBoundForm::unzipAccepts(written));
  const QByteArray content = DataBoundForm::contentXMLOf(written);
  EXPECT_TRUE(content.contains("Ek T.C.")) << content.toStdString();
  for (const QByteArray &element : DataBoundForm::keptElements()) {
    EXPECT_EQ(content.count(element), 1) << element.toStdString();
  }
}

// A snapshot of one load cannot be applied with another load of the same document.
TEST(EditorPage_changedBlocks, anotherLoadsDocumentIsRefused) {
  const UDFDocument base = settled(editableDocument());
  ASSERT_TRUE(load(base));
  const std::optional<UDFEditorLoadedPage> first = view().controller()->loadedPage();
  ASSERT_TRUE(load(base));
  const QString json = changedBlocksSnapshot().value_or(QString());
  ASSERT_TRUE(first.has_value());
  const auto applied = UDFEditorBridgeCodec::apply(json, base, &*first);
  ASSERT_FALSE(applied.ok());
  EXPECT_TRUE(applied.error().needsFullSnapshot);
}

}
