// SPDX-License-Identifier: LicenseRef-Proprietary
// Document → editor page in Chromium → snapshot → core codec → the same document.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorWebView.h"
#include "core/convert/pdf/UDFPDFPrintJob.h"
#include "core/format/UDFDebugText.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFARGBColor.h"
#include "core/model/UDFBlock.h"
#include "core/model/UDFField.h"
#include "core/model/UDFInlineNode.h"
#include "core/model/UDFTabStop.h"
#include "core/model/UDFTextRun.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "tests/core/render/RenderFixturesSupport.h"
#include "tests/support/ClerkLinesForm.h"
#include "tests/support/ContentXMLParts.h"
#include "tests/support/FeeRecordForm.h"
#include "tests/support/ParagraphMarksForm.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using namespace EditorPageSupport;

// The lines where two dumps differ, each as "-expected" and "+actual".
std::string lineDifferences(const QString &expected, const QString &actual) {
  const QStringList want = expected.split(QLatin1Char('\n'));
  const QStringList got = actual.split(QLatin1Char('\n'));
  QString out;
  for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
    const QString a = want.value(i);
    const QString b = got.value(i);
    if (a != b) {
      out += QLatin1String("line ") + QString::number(i + 1) + QLatin1String("\n-") + a + QLatin1String("\n+") + b +
             QLatin1Char('\n');
    }
  }
  return out.toStdString();
}

void resolveFormatting(std::vector<UDFBlock> &blocks, const UDFStyleDefinition &base);

template <typename Node> void inherit(Node &node, const UDFParagraph &paragraph) {
  node.family = node.family.value_or(*paragraph.family);
  node.size = node.size.value_or(*paragraph.size);
}

// The page states the formatting that a run inherits: every paragraph gets the document's
// family and size unless it has its own, every run those of its paragraph. An empty field
// shows, and therefore keeps, "{name}". The document looks the same either way.
void resolveFormatting(std::vector<UDFBlock> &blocks, const UDFStyleDefinition &base) {
  for (UDFBlock &block : blocks) {
    if (UDFTable *table = block.asTable()) {
      for (UDFTableRow &row : table->rows) {
        for (UDFTableCell &cell : row.cells) {
          resolveFormatting(cell.blocks, base);
        }
      }
    }
    UDFParagraph *paragraph = block.asParagraph();
    if (!paragraph) {
      continue;
    }
    paragraph->family = paragraph->family.value_or(base.family);
    paragraph->size = paragraph->size.value_or(base.size);
    for (UDFInlineNode &node : paragraph->inlines) {
      if (UDFTextRun *run = node.asText()) {
        inherit(*run, *paragraph);
      } else if (UDFInlineTab *tab = node.asTab()) {
        inherit(*tab, *paragraph);
      } else if (UDFInlineSpace *space = node.asSpace()) {
        inherit(*space, *paragraph);
      } else if (UDFField *field = node.asField()) {
        inherit(*field, *paragraph);
        if (field->value.isEmpty()) {
          field->value = QLatin1Char('{') + field->name + QLatin1Char('}');
        }
      }
    }
  }
}

UDFDocument withResolvedFormatting(UDFDocument document) {
  const UDFStyleDefinition base = document.defaultStyle();
  if (document.header) {
    resolveFormatting(document.header->blocks, base);
  }
  resolveFormatting(document.blocks, base);
  if (document.footer) {
    resolveFormatting(document.footer->blocks, base);
  }
  document.rawContentXML = UDFXMLSerializer::serialize(document);
  return document;
}

// The document the page gives back for `document`.
UDFDocument throughThePage(const UDFDocument &document) {
  EXPECT_TRUE(load(document));
  const std::optional<QString> json = snapshot();
  EXPECT_TRUE(json.has_value());
  const auto applied = UDFEditorBridgeCodec::apply(json.value_or(QString()), document);
  EXPECT_TRUE(applied.ok()) << (applied.ok() ? std::string() : applied.error().description.toStdString());
  return applied.ok() ? *applied : UDFDocument{};
}

// A field and a space formatted unlike their paragraph, as court documents have them.
UDFDocument ownFormattingDocument() {
  UDFParagraph paragraph = RenderFixtures::textParagraph(u"Mahkeme:");
  paragraph.inlines.push_back(UDFInlineNode::space(UDFInlineSpace{QStringLiteral("  "), QStringLiteral("Arial"), 16.0}));
  paragraph.inlines.push_back(
      UDFInlineNode::field(UDFField{QStringLiteral("Mahkeme Adı"), QStringLiteral("text"), QStringLiteral("ASLİYE HUKUK"),
                                    QStringLiteral("Arial"), 14.0, true, true, true, UDFARGBColor{0xC0, 0, 0, 0xFF}}));
  paragraph.inlines.push_back(
      UDFInlineNode::field(UDFField{QStringLiteral("Esas No"), QStringLiteral("text"), QStringLiteral("2024/1"), std::nullopt,
                                    std::nullopt, true, false, false, std::nullopt}));
  UDFDocument document;
  document.blocks = {RenderFixtures::paragraphBlock(paragraph)};
  return document;
}

// Label columns of court minutes: stops of every alignment and leader, one at a fraction of a point,
// and the hanging indent that puts wrapped lines under the value.
UDFDocument tabStopsDocument() {
  UDFParagraph paragraph = RenderFixtures::textParagraph(u"Esas No");
  paragraph.tabSet = {UDFTabStop{72.25, 0, 0}, UDFTabStop{200, 2, 1}, UDFTabStop{0.3, 1, 3}};
  paragraph.hanging = 188.0;
  UDFTextRun value;
  value.text = QStringLiteral(": 2024/1");
  paragraph.inlines.push_back(UDFInlineNode::tab(UDFInlineTab{}));
  paragraph.inlines.push_back(UDFInlineNode::text(value));
  UDFDocument document;
  document.blocks = {RenderFixtures::paragraphBlock(paragraph)};
  return document;
}

// Row names and borders show nowhere but are kept: a named row, a row named empty (which is not a
// row without a name), and a row with a border only.
UDFDocument namedRowsDocument() {
  const auto row = [](std::optional<QString> name, std::optional<QString> border) {
    UDFTableRow out;
    out.rowName = std::move(name);
    out.border = std::move(border);
    out.cells = {RenderFixtures::plainCell({RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(u"hücre"))})};
    return out;
  };
  UDFDocument document;
  document.blocks = {
      UDFBlock::table(UDFTable::make(QStringLiteral("Sabit"), 1, {}, QStringLiteral("borderCell"),
                                     {row(QStringLiteral("başlık"), QStringLiteral("borderNone")), row(QString(), std::nullopt),
                                      row(std::nullopt, QStringLiteral("borderCell"))}))};
  return document;
}

TEST(EditorPage_roundTrip, pageSnapshotAppliedGivesTheDocumentBack) {
  UDFDocument softBreakText;
  softBreakText.blocks = {RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(u"iki\nsatır"))};
  const std::pair<const char *, UDFDocument> cases[] = {{"rich", RenderFixtures::richDocument()},
                                                        {"newline inside a run", softBreakText},
                                                        {"field and space formatting", ownFormattingDocument()},
                                                        {"tab stops", tabStopsDocument()},
                                                        {"row names and borders", namedRowsDocument()}};
  for (const auto &[name, document] : cases) {
    SCOPED_TRACE(name);
    const UDFDocument applied = throughThePage(document);
    const UDFDocument expected = withResolvedFormatting(document);
    EXPECT_EQ(lineDifferences(toDebugText(expected), toDebugText(applied)), std::string());
    EXPECT_TRUE(applied == expected);
  }
}

// Real documents carry what the renderer does not show (empty runs, for one), so the page
// gives back the document as shown: every word kept, and a second pass changes nothing.
TEST(EditorPage_roundTrip, realSamplesKeepEveryWordAndSettle) {
  VELK_NEEDS_SAMPLES();
  for (const char *file :
       {"cover-letter.udf", "cover-letter.older.udf", "cover-letter.v26.udf", "fee-letter.udf", "fee-letter.older.udf",
        "authority-table-image.udf", "court-minutes.udf", "broken-uncovered-text.udf", "broken-overlapping-offsets.udf"}) {
    SCOPED_TRACE(file);
    const UDFDocument original = sample(QString::fromLatin1(file));
    const UDFDocument once = throughThePage(original);
    EXPECT_EQ(once.plainText(), original.plainText());
    const UDFDocument twice = throughThePage(once);
    EXPECT_EQ(lineDifferences(toDebugText(once), toDebugText(twice)), std::string());
  }
}

double hundredths(double value) { return std::round(value * 100) / 100; }

// A picture comes back with its lengths to the hundredth; one without a size of its own comes
// back without one.
void asShownInThePage(UDFInlineImage &image) {
  for (std::optional<double> *length : {&image.width, &image.height}) {
    if (*length) {
      *length = hundredths(**length);
    }
  }
}

void asShownInThePage(UDFParagraph &paragraph) {
  // The style a paragraph or run resolves against and the file's attributes that the model keeps
  // unread come back from the page's elements. Lengths are written to the hundredth.
  for (double *length : {&paragraph.leftIndent, &paragraph.rightIndent, &paragraph.firstLineIndent, &paragraph.lineSpacing,
                         &paragraph.spaceAbove, &paragraph.spaceBelow}) {
    *length = hundredths(*length);
  }
  // An empty run shows nothing; the one that closes the paragraph comes back with its element.
  const auto content = paragraph.inlines.end() - (paragraph.closingRun() != nullptr ? 1 : 0);
  paragraph.inlines.erase(std::remove_if(paragraph.inlines.begin(), content,
                                         [](const UDFInlineNode &node) {
                                           const UDFTextRun *run = node.asText();
                                           return run && run->text.isEmpty();
                                         }),
                          content);
  for (UDFInlineNode &node : paragraph.inlines) {
    if (UDFInlineImage *image = node.asImage()) {
      asShownInThePage(*image);
    }
  }
}

void asShownInThePage(std::vector<UDFBlock> &blocks) {
  for (UDFBlock &block : blocks) {
    if (UDFTable *table = block.asTable()) {
      for (double &span : table->columnSpans) {
        span = hundredths(span);
      }
      for (UDFTableRow &row : table->rows) {
        if (row.height) {
          row.height = hundredths(*row.height);
        }
        for (UDFTableCell &cell : row.cells) {
          cell.borderWidth = hundredths(cell.borderWidth);
          asShownInThePage(cell.blocks);
        }
      }
    }
    if (UDFParagraph *paragraph = block.asParagraph()) {
      asShownInThePage(*paragraph);
    }
  }
}

bool allBlank(const std::vector<UDFBlock> &blocks) {
  return std::all_of(blocks.begin(), blocks.end(), [](const UDFBlock &block) { return block.plainText().trimmed().isEmpty(); });
}

// `document` as the page shows it, and as the codec takes the zones back: a header or footer
// that comes back as the document holds it stays as it is; otherwise a footer without text keeps
// no blocks, and a header of one blank block is none.
UDFDocument asShownInThePage(UDFDocument document) {
  asShownInThePage(document.blocks);
  if (document.header) {
    const std::vector<UDFBlock> held = document.header->blocks;
    asShownInThePage(document.header->blocks);
    if (document.header->blocks != held && document.header->blocks.size() == 1 && allBlank(document.header->blocks)) {
      document.header.reset();
    }
  }
  if (document.footer) {
    const std::vector<UDFBlock> held = document.footer->blocks;
    asShownInThePage(document.footer->blocks);
    if (document.footer->blocks != held && allBlank(document.footer->blocks)) {
      document.footer->blocks.clear();
    }
  }
  return withResolvedFormatting(document);
}

// The strict form of the test above: what the page can show comes back exactly, so that no
// formatting the page drops can hide behind unchanged text.
TEST(EditorPage_roundTrip, realSamplesComeBackAsShown) {
  VELK_NEEDS_SAMPLES();
  for (const char *file :
       {"cover-letter.udf", "cover-letter.older.udf", "cover-letter.v26.udf", "fee-letter.udf", "fee-letter.older.udf",
        "authority-table-image.udf", "court-minutes.udf", "broken-uncovered-text.udf", "broken-overlapping-offsets.udf"}) {
    SCOPED_TRACE(file);
    const UDFDocument original = sample(QString::fromLatin1(file));
    const UDFDocument expected = asShownInThePage(original);
    const UDFDocument once = throughThePage(original);
    EXPECT_EQ(lineDifferences(toDebugText(expected), toDebugText(once)), std::string());
    EXPECT_TRUE(once == expected);
  }
}

// A real file as a save after no edit writes it: the page's snapshot of what changed since the
// load applied as the application applies it, the blocks the page left alone taken from the
// document the page was built from.
UDFDocument savedWithoutEdits(const UDFDocument &document) {
  EXPECT_TRUE(load(document));
  return savedByThePage(document);
}

// A no-edit save changes nothing: the footer keeps its one empty paragraph and the paragraphs
// their single line spacing spelt as the file spelt it, read back through the core.
TEST(EditorPage_roundTrip, aSaveWithoutEditsKeepsWhatThePageDidNotChange) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument original = sample(QStringLiteral("court-minutes.udf"));
  ASSERT_TRUE(original.footer.has_value());
  ASSERT_EQ(original.footer->blocks.size(), 1u);
  const UDFDocument saved = savedWithoutEdits(original);
  EXPECT_TRUE(saved.header == original.header);
  EXPECT_TRUE(saved.blocks == original.blocks);
  EXPECT_TRUE(saved.footer == original.footer);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("court-minutes.udf"));
  ASSERT_TRUE(UDFDocumentService::save(saved, path).ok());
  const auto reopened = UDFDocumentService::openFile(path);
  ASSERT_TRUE(reopened.ok());
  ASSERT_TRUE(reopened->footer.has_value());
  EXPECT_EQ(reopened->footer->blocks.size(), 1u);
  const QRegularExpression spelt(QStringLiteral("<paragraph [^>]*LineSpacing=\"0.0\""));
  const QString savedXML = reopened->rawContentXML.value_or(QString());
  EXPECT_EQ(savedXML.count(spelt), original.rawContentXML.value_or(QString()).count(spelt));
  const QRegularExpression footer(QStringLiteral("<footer[^>]*>\\s*<paragraph [^>]*LineSpacing=\"0.0\""));
  EXPECT_TRUE(footer.match(savedXML).hasMatch());
}

// Typing in the last line of a form whose paragraphs keep their line feeds where court files put
// them (ParagraphMarksForm) leaves the other three as the file had them: a save writes the same
// elements over the same pool, the run over two line feeds, the field before a line feed under no
// element and the mark folded into its run included. The page stating every paragraph, as its full
// snapshot does, gives the file back byte for byte: each paragraph carries where its line feed
// stood, and the run its own line feed.
TEST(EditorPage_roundTrip, anEditElsewhereLeavesEveryLineFeedWhereTheFileHadIt) {
  const QByteArray stored = ParagraphMarksForm::contentXML();
  const auto document = UDFXMLParser::parse(stored);
  ASSERT_TRUE(document.ok());
  EXPECT_EQ(UDFXMLSerializer::serializeToData(settled(*document)).toStdString(), stored.toStdString());
  ASSERT_TRUE(load(*document));
  select(QStringLiteral("#udf-body-zone p.udf-p:nth-of-type(4)"), 5);
  pressKeys({{Qt::Key_X, Qt::NoModifier}});
  const QByteArray saved = UDFXMLSerializer::serializeToData(savedByThePage(*document));

  EXPECT_EQ(ContentXMLParts::pool(saved).toStdString(),
            ContentXMLParts::pool(stored).replace(QStringLiteral("Hâkim"), QStringLiteral("Hâkimx")).toStdString());
  const QStringList before = ContentXMLParts::paragraphs(stored);
  const QStringList after = ContentXMLParts::paragraphs(saved);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.mid(0, 3).join(u'\n').toStdString(), before.mid(0, 3).join(u'\n').toStdString());
  EXPECT_NE(after[3], before[3]);
}

// A line added after a fee record's last line, which ends in a field with no line feed of its own
// (FeeRecordForm): Ctrl+End, Enter and the line typed. The save gives the last line a line feed, so
// that the court's editor, which makes its lines from the pool's line feeds, shows the typed line as
// a line of its own; so it does after that line was joined to the last one with Backspace and the
// join undone. The field keeps its element. Undone wholly, the record saves byte for byte again.
TEST(EditorPage_roundTrip, aLineAddedAfterAFormsLastLineThatEndsInAFieldIsALineOfItsOwn) {
  const QByteArray stored = FeeRecordForm::contentXML();
  const auto document = UDFXMLParser::parse(stored);
  ASSERT_TRUE(document.ok());
  using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
  const Keys added = {{Qt::Key_End, Qt::ControlModifier},
                      {Qt::Key_Return, Qt::NoModifier},
                      {Qt::Key_X, Qt::NoModifier},
                      {Qt::Key_Y, Qt::NoModifier}};
  const auto after = [&](const Keys &more) {
    Keys keys = added;
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
  };
  const QString pool = ContentXMLParts::pool(stored);
  const struct {
    const char *what;
    Keys keys;
    QString pool;
  } cases[] = {
      {"Ctrl+End, Enter and a line typed", added, pool + QStringLiteral("\nxy\n")},
      {"the typed line joined to the last one with Backspace, and the join undone",
       after({{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Z, Qt::ControlModifier}}),
       pool + QStringLiteral("\nxy\n")},
      {"all undone", after(Keys(10, {Qt::Key_Z, Qt::ControlModifier})), pool},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(load(*document));
    pressKeys(c.keys);
    const QByteArray saved = UDFXMLSerializer::serializeToData(savedByThePage(*document));
    EXPECT_EQ(ContentXMLParts::pool(saved).toStdString(), c.pool.toStdString());
    EXPECT_TRUE(saved.contains("<field fieldName=\"harcYapaninSicilNo\" fieldType=\"text\" startOffset=\"82\" length=\"6\" "
                               "family=\"Times New Roman\" size=\"12\" /></paragraph>"))
        << saved.toStdString();
  }
  EXPECT_EQ(UDFXMLSerializer::serializeToData(savedByThePage(*document)).toStdString(), stored.toStdString());
}

// The first of the clerk's two lines of ClerkLinesForm taken out whole (Home, Shift+Down, Delete) in
// their cell, which the page then states whole: the save is the command line's save of the cell
// without that line. The second line keeps its mark under an element of its own, where a save that
// matched lines by their text gave it the mark of the line taken out, folded; "Hâkim" keeps its mark
// folded.
TEST(EditorPage_roundTrip, aLineTakenOutLeavesItsTwinsLineFeedWhereTheFileHadIt) {
  const auto document = UDFXMLParser::parse(ClerkLinesForm::contentXML());
  ASSERT_TRUE(document.ok());
  UDFDocument expected = *document;
  std::vector<UDFBlock> &cell = expected.blocks.at(0).asTable()->rows.at(0).cells.at(0).blocks;
  ASSERT_EQ(cell.size(), 3u);
  ASSERT_EQ(cell[0].asParagraph()->lineFeed, UDFLineFeedPlacement::inLastRun);
  ASSERT_EQ(cell[1].asParagraph()->lineFeed, UDFLineFeedPlacement::afterElements);
  ASSERT_EQ(cell[2].asParagraph()->lineFeed, UDFLineFeedPlacement::inLastRun);
  cell.erase(cell.begin());

  ASSERT_TRUE(load(*document));
  caretAtLineStart(QStringLiteral("#udf-body-zone td p.udf-p"));
  pressKeys({{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Delete, Qt::NoModifier}});
  const QByteArray saved = UDFXMLSerializer::serializeToData(savedByThePage(*document));
  const QByteArray fromCommandLine = UDFXMLSerializer::serializeToData(expected);
  EXPECT_EQ(ContentXMLParts::pool(saved).toStdString(), "Katip 166943\nHâkim\n");
  EXPECT_EQ(ContentXMLParts::elements(saved).toStdString(), ContentXMLParts::elements(fromCommandLine).toStdString());
}

// The text of each page of a PDF, as pdftotext reads it.
QStringList pageTexts(const QByteArray &pdf, const QString &path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  file.close();
  QPdfDocument document;
  EXPECT_EQ(document.load(path), QPdfDocument::Error::None);
  QStringList pages;
  for (int page = 1; page <= document.pageCount(); ++page) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                                  QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(60000));
    pages << QString::fromUtf8(pdftotext.readAllStandardOutput());
  }
  return pages;
}

// The editor's Export PDF of a file opened and not edited prints the same pages as the file
// itself, which is what the command line's export prints.
TEST(EditorPage_roundTrip, exportOfAnUneditedFileEqualsTheFilesPageForPage) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument original = sample(QStringLiteral("court-minutes.udf"));
  const auto fromFile = UDFPDFPrintJob::runAndWait(original, std::chrono::seconds(120));
  const auto fromPage = UDFPDFPrintJob::runAndWait(savedWithoutEdits(original), std::chrono::seconds(120));
  ASSERT_TRUE(fromFile.ok());
  ASSERT_TRUE(fromPage.ok());
  QTemporaryDir folder;
  const QStringList filePages = pageTexts(fromFile.value(), folder.filePath(QStringLiteral("file.pdf")));
  const QStringList pagePages = pageTexts(fromPage.value(), folder.filePath(QStringLiteral("page.pdf")));
  ASSERT_FALSE(filePages.isEmpty());
  ASSERT_EQ(pagePages.size(), filePages.size());
  for (qsizetype page = 0; page < filePages.size(); ++page) {
    EXPECT_EQ(lineDifferences(filePages[page], pagePages[page]), std::string()) << "page " << page + 1;
  }
}
}
