// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/container/UDFZipArchive.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"
#include "tests/app/desktop/DesktopRunSupport.h"
#include "tests/app/desktop/StudioSessionSupport.h"
#include "tests/core/sign/SignTestSupport.h"
#include "tests/support/CarriedEntriesForm.h"
#include "tests/support/ClerkLinesForm.h"
#include "tests/support/DataBoundForm.h"
#include "tests/support/FeeRecordForm.h"
#include "tests/support/FoldedMarkForm.h"
#include "tests/support/ParagraphLineFeeds.h"
#include "tests/support/ParagraphMarksForm.h"
#include "tests/support/PartyLinesForm.h"
#include "tests/support/TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using DesktopRunSupport::ToolRun;

// The text runs of the document's body paragraphs, in order.
std::vector<UDFTextRun> bodyRuns(const UDFDocument &document) {
  std::vector<UDFTextRun> runs;
  for (const UDFBlock &block : document.blocks) {
    if (const UDFParagraph *paragraph = block.asParagraph()) {
      for (const UDFInlineNode &node : paragraph->inlines) {
        if (const auto *run = std::get_if<UDFTextRun>(&node.value)) {
          runs.push_back(*run);
        }
      }
    }
  }
  return runs;
}

UDFBlock textParagraph(const QString &text) {
  UDFTextRun run;
  run.text = text;
  UDFParagraph paragraph;
  paragraph.inlines.push_back(UDFInlineNode::text(std::move(run)));
  return UDFBlock::paragraph(std::move(paragraph));
}

// A document that opens with a 2 by 2 table, so that the caret at its very start stands in a
// cell.
bool writeTableFirstDocument(const QString &path) {
  std::vector<UDFTableRow> rows(2);
  for (UDFTableRow &row : rows) {
    for (const char *text : {"Esas No", "2026/71"}) {
      UDFTableCell cell;
      cell.blocks = {textParagraph(QString::fromLatin1(text))};
      row.cells.push_back(std::move(cell));
    }
  }
  UDFDocument document;
  document.blocks = {UDFBlock::table(UDFTable::make(QStringLiteral("Sabit"), 2, {}, QStringLiteral("borderCell"), rows)),
                     textParagraph(QStringLiteral("Tablonun altındaki paragraf."))};
  const auto archive = UDFXMLSerializer::serializeToUDFArchive(document);
  QFile file(path);
  return archive && file.open(QIODevice::WriteOnly) && file.write(*archive) == archive->size();
}

QByteArray bytesOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString footerText(const UDFDocument &document) {
  QStringList texts;
  for (const UDFBlock &block : document.footer->blocks) {
    if (const UDFParagraph *paragraph = block.asParagraph()) {
      for (const UDFInlineNode &node : paragraph->inlines) {
        if (const auto *run = std::get_if<UDFTextRun>(&node.value)) {
          texts << run->text;
        }
      }
    }
  }
  return texts.join(QString());
}

}

// A party-lines form in the session's home, edited in the window by a driver script, and the
// command line's save of it beside it: what the window saves differs from that only by the edit.
class UDFStudioFormEndToEnd : public testing::Test {
protected:
  void SetUp() override {
    if (!session.missing().isEmpty()) {
      GTEST_SKIP() << session.missing().toStdString();
    }
  }

  // Writes the form in `face` and the command line's save of it, then runs `script` on the form.
  // Skips where the desktop has no accessibility bus for the script.
  void editForm(const QString &script, const PartyLinesForm::Face &face = {}) {
    ASSERT_TRUE(PartyLinesForm::write(form, face));
    edit(script);
  }

  // The same with the form whose content.xml is `contentXML`; the script takes `arguments` after the
  // form's path.
  void editContent(const QString &script, const QByteArray &contentXML, const QStringList &arguments = {}) {
    const auto archive = UDFZipArchive::createArchive({{QStringLiteral("content.xml"), contentXML}});
    ASSERT_TRUE(archive.ok());
    QFile file(form);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(*archive) == archive->size());
    file.close();
    edit(script, arguments);
  }

  // The same with a copy of the real sample `fileName` in place of the form; the script takes
  // `arguments` after the form's path.
  void editSample(const QString &script, const QString &fileName, const QStringList &arguments = {}) {
    ASSERT_TRUE(QFile::copy(TestPaths::sample(fileName), form));
    ASSERT_TRUE(QFile::setPermissions(form, QFile::ReadOwner | QFile::WriteOwner));
    edit(script, arguments);
  }

  void edit(const QString &script, const QStringList &arguments = {}) {
    const ToolRun exported = DesktopRunSupport::run(
        session.velkudf(),
        {QStringLiteral("export"), form, QStringLiteral("--to"), QStringLiteral("udf"), QStringLiteral("-o"), fromCommandLine});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    originalText = UDFDocumentService::openFile(form).value().plainText();

    const ToolRun driven = session.drive(script, QStringList{session.program(), session.dataHome(), form} + arguments, 300000);
    if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
      GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
    }
    ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();
  }

  bool edited() const { return !HasFatalFailure() && !IsSkipped(); }

  // Whatever the studio saved keeps a line feed at the end of every paragraph but the last of each
  // zone: the court's editor makes its lines from them.
  void TearDown() override {
    if (edited()) {
      EXPECT_EQ(ParagraphLineFeeds::faultsInFile(form), "");
    }
  }

  // The saved form holds the elements and the text of `expected`, offsets aside.
  void expectFormSavedAs(const UDFDocument &expected) const {
    EXPECT_EQ(PartyLinesForm::elementsWithoutOffsets(QString::fromUtf8(DataBoundForm::contentXMLOf(form))).toStdString(),
              PartyLinesForm::elementsWithoutOffsets(UDFXMLSerializer::serialize(expected)).toStdString());
    EXPECT_EQ(UDFDocumentService::openFile(form).value().plainText().toStdString(), expected.plainText().toStdString());
  }

  StudioSession session;
  const QString form = session.home() + QStringLiteral("/taraflar.udf");
  const QString fromCommandLine = session.home() + QStringLiteral("/komut-satiri.udf");
  QString originalText;
};

// Words typed at the start of a form's party line and saved with Ctrl+S: the file differs from
// the command line's save of the form only by the typed text. Every element and attribute the
// court's system fills and repeats party lines by is still there, as unzip reads the files.
TEST_F(UDFStudioFormEndToEnd, TypingIntoAPartyLineKeepsEveryAttributeOfTheForm) {
  if (!DesktopRunSupport::haveTools({QStringLiteral("unzip")})) {
    GTEST_SKIP() << "unzip missing";
  }
  editForm(QStringLiteral("form_typing_end_to_end.py"));
  if (!edited()) {
    return;
  }

  const QByteArray saved = DataBoundForm::contentXMLOf(form);
  ASSERT_FALSE(saved.isEmpty());
  EXPECT_EQ(
      PartyLinesForm::elementsWithoutOffsets(QString::fromUtf8(saved)).toStdString(),
      PartyLinesForm::elementsWithoutOffsets(QString::fromUtf8(DataBoundForm::contentXMLOf(fromCommandLine))).toStdString());
  EXPECT_EQ(UDFDocumentService::openFile(form).value().plainText().toStdString(),
            (QStringLiteral("EK ") + originalText).toStdString());
}

// A party line set in 11 points with bold fields: its first name made italic with Ctrl+I and a word
// typed right after its last field, saved with Ctrl+S. The file differs from the command line's
// save of the form only by that: the field's italic="true" beside every attribute it had, and the
// word in the field's face (11 points, bold) outside the field.
TEST_F(UDFStudioFormEndToEnd, AFieldsFormattingAndTheWordTypedAfterItAreSavedInTheFieldsFace) {
  editForm(QStringLiteral("form_field_face_end_to_end.py"), {11, true});
  if (!edited()) {
    return;
  }

  UDFDocument expected = UDFDocumentService::openFile(fromCommandLine).value();
  std::vector<UDFInlineNode> &line = expected.blocks.at(0).asParagraph()->inlines;
  const auto fieldShowing = [&](const QString &value) {
    return std::find_if(line.begin(), line.end(),
                        [&](const UDFInlineNode &node) { return node.asField() && node.asField()->value == value; });
  };
  ASSERT_NE(fieldShowing(QStringLiteral("Ahmet")), line.end());
  fieldShowing(QStringLiteral("Ahmet"))->asField()->italic = true;
  UDFTextRun typed;
  typed.text = QStringLiteral("EK");
  typed.family = QStringLiteral("Times New Roman");
  typed.size = 11.0;
  typed.bold = true;
  ASSERT_NE(fieldShowing(QStringLiteral("Ankara")), line.end());
  line.insert(fieldShowing(QStringLiteral("Ankara")) + 1, UDFInlineNode::text(typed));
  expectFormSavedAs(expected);
}

// A party line set in 11 points: Tab pressed at the end of its bold label and a word typed, saved
// with Ctrl+S. The file differs from the command line's save of the form only by that: after the
// label a tab element of the label's run (its face, Times New Roman, 11 points, bold, its style
// name and its header="true") and the word in the label's run.
TEST_F(UDFStudioFormEndToEnd, ATabTypedInABoldLabelAndTheWordAfterItAreSavedInItsFace) {
  editForm(QStringLiteral("form_tab_face_end_to_end.py"), {11, false});
  if (!edited()) {
    return;
  }

  UDFDocument expected = UDFDocumentService::openFile(fromCommandLine).value();
  std::vector<UDFInlineNode> &line = expected.blocks.at(0).asParagraph()->inlines;
  ASSERT_TRUE(!line.empty() && line.front().asText() && line.front().asText()->text == QLatin1String("DAVACI"));
  UDFInlineTab tab;
  tab.family = QStringLiteral("Times New Roman");
  tab.size = 11.0;
  tab.preservedAttributes.entries = {{QStringLiteral("resolver"), QStringLiteral("hvl-default")},
                                     {QStringLiteral("header"), QStringLiteral("true")},
                                     {QStringLiteral("bold"), QStringLiteral("true")}};
  // The word is the label's run, as a letter typed at the label's end is.
  UDFTextRun typed = *line.front().asText();
  typed.text = QStringLiteral("EK");
  line.insert(line.begin() + 1, {UDFInlineNode::tab(tab), UDFInlineNode::text(typed)});
  expectFormSavedAs(expected);
}

// The studio window as a lawyer uses it, on the built program: a real court minute opened, a
// second file handed over by a second start, tabs switched, a word made bold from the toolbar,
// A5 landscape and a footer with page numbers set in the inspector, saved through the save
// panel, and the unsaved question at quitting answered with Save. The file is read back by the
// core and checked by unzip.
TEST(UDFStudioEndToEnd, EditsACourtMinuteThroughTheWindowAndSavesItAs) {
  VELK_NEEDS_SAMPLES();
  StudioSession session;
  if (!session.missing().isEmpty()) {
    GTEST_SKIP() << session.missing().toStdString();
  }
  if (!DesktopRunSupport::haveTools({QStringLiteral("unzip")})) {
    GTEST_SKIP() << "unzip missing";
  }
  const QString minutes = session.home() + QStringLiteral("/court-minutes.udf");
  const QString second = session.home() + QStringLiteral("/fee-letter.udf");
  const QString savedAs = session.home() + QStringLiteral("/duruşma tutanağı.udf");
  ASSERT_TRUE(QFile::copy(TestPaths::sample(QStringLiteral("court-minutes.udf")), minutes));
  ASSERT_TRUE(QFile::copy(TestPaths::sample(QStringLiteral("fee-letter.udf")), second));
  for (const QString &file : {minutes, second}) {
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }

  const ToolRun driven = session.drive(QStringLiteral("edit_window_end_to_end.py"),
                                       {session.program(), session.dataHome(), minutes, second, savedAs}, 420000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();

  EXPECT_EQ(ParagraphLineFeeds::faultsInFile(savedAs), "");
  auto reopened = UDFDocumentService::openFile(savedAs);
  ASSERT_TRUE(reopened.ok());
  const UDFDocument &document = reopened.value();
  const QString text = document.plainText();
  for (const char *typed : {"ZZPLAIN ZZBOLD ZZTYPED", "ZZAFTER"}) {
    EXPECT_TRUE(text.contains(QString::fromLatin1(typed))) << typed;
  }
  // The sample's own text is still there.
  EXPECT_TRUE(text.contains(QStringLiteral("Ödıbzetzpae"))) << text.toStdString();
  bool boldWord = false;
  bool plainWord = false;
  for (const UDFTextRun &run : bodyRuns(document)) {
    boldWord = boldWord || (run.bold && run.text.contains(QStringLiteral("ZZBOLD")));
    plainWord = plainWord || (!run.bold && run.text.contains(QStringLiteral("ZZPLAIN")));
  }
  EXPECT_TRUE(boldWord) << "the word made bold from the toolbar";
  EXPECT_TRUE(plainWord) << "the word before it stays plain";
  EXPECT_EQ(document.pageFormat.mediaSizeName, QStringLiteral("2"));
  EXPECT_EQ(document.pageFormat.paperOrientation, UDFPaperOrientation::landscape);
  ASSERT_TRUE(document.footer.has_value());
  EXPECT_EQ(footerText(document), QStringLiteral("ZZFOOTER"));
  EXPECT_EQ(document.footer->pageNumberSpec, std::optional<QString>(QStringLiteral("BSP33_40")));
  EXPECT_EQ(DesktopRunSupport::run(QStringLiteral("unzip"), {QStringLiteral("-t"), savedAs}).exitCode, 0);

  // The first file was left as it was; the second start's file opened in the first instance.
  EXPECT_FALSE(UDFDocumentService::openFile(minutes).value().plainText().contains(QStringLiteral("ZZ")));
  EXPECT_TRUE(session.log().contains(QStringLiteral("Opened fee-letter.udf")));
}

// A letter typed at the end of a real court minute and the document closed a few milliseconds
// later, with nothing of the driver's between the key and the close: Ctrl+W, Ctrl+Q and the
// window's close as a window manager asks for it; then 37 keys 80 ms apart and Ctrl+W right after
// the last. The unsaved question comes each time, however soon after the key, Cancel keeps the
// tab, and the status bar says the document is unsaved while the keys still come. Every letter
// is in the file the saves after each Cancel wrote, at the end of its text.
TEST(UDFStudioEndToEnd, LettersTypedJustBeforeClosingAreAskedAboutAndKept) {
  VELK_NEEDS_SAMPLES();
  StudioSession session;
  if (!session.missing().isEmpty()) {
    GTEST_SKIP() << session.missing().toStdString();
  }
  const QString minutes = session.home() + QStringLiteral("/court-minutes.udf");
  ASSERT_TRUE(QFile::copy(TestPaths::sample(QStringLiteral("court-minutes.udf")), minutes));
  QFile(minutes).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString original = UDFDocumentService::openFile(minutes).value().plainText();

  const ToolRun driven = session.drive(QStringLiteral("close_after_typing_end_to_end.py"),
                                       {session.program(), session.dataHome(), minutes}, 300000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();

  // One letter for each of the three ways of closing, then the 37 keys.
  const QString typed(3 + 37, u'x');
  const QString saved = UDFDocumentService::openFile(minutes).value().plainText();
  EXPECT_EQ(saved.toStdString(), (original + typed).toStdString());
}

// Ctrl+N, two lines typed, Ctrl+A, and the toolbar's Numbered List taken back with Ctrl+Z, then its
// Bulleted List taken back and given again with Ctrl+Shift+Z: the file holds both lines as typed,
// bulleted and not numbered (Ctrl+Z took back the typing and left the list).
TEST(UDFStudioEndToEnd, CtrlZTakesBackTheListCommandNotTheTyping) {
  StudioSession session;
  if (!session.missing().isEmpty()) {
    GTEST_SKIP() << session.missing().toStdString();
  }
  const QString saved = session.home() + QStringLiteral("/liste.udf");
  const ToolRun driven = session.drive(QStringLiteral("command_undo_end_to_end.py"),
                                       {session.program(), session.dataHome(), saved}, 300000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();

  EXPECT_EQ(ParagraphLineFeeds::faultsInFile(saved), "");
  const auto reopened = UDFDocumentService::openFile(saved);
  ASSERT_TRUE(reopened.ok());
  QStringList lines;
  for (const UDFBlock &block : reopened.value().blocks) {
    const UDFParagraph *paragraph = block.asParagraph();
    if (paragraph && !paragraph->plainText().isEmpty()) {
      lines << paragraph->plainText() + (paragraph->bulleted ? QStringLiteral(" bulleted") : QString()) +
                   (paragraph->numbered ? QStringLiteral(" numbered") : QString());
    }
  }
  EXPECT_EQ(lines.join(u'|').toStdString(), "Bir satir bulleted|Iki satir bulleted");
}

// Keys go where the lawyer means them to: the table tools follow the shown tab, the find bar's
// field takes what is typed after Ctrl+F (or the toolbar's find) and Escape gives the keyboard
// back to the page at its caret, and the Edit menu opened from the keyboard copies the page's
// selection.
TEST(UDFStudioEndToEnd, KeysGoToTheFindBarTheMenusAndBackToThePage) {
  VELK_NEEDS_SAMPLES();
  StudioSession session;
  if (!session.missing().isEmpty()) {
    GTEST_SKIP() << session.missing().toStdString();
  }
  const QString table = session.home() + QStringLiteral("/tablo.udf");
  const QString letter = session.home() + QStringLiteral("/fee-letter.udf");
  ASSERT_TRUE(writeTableFirstDocument(table));
  ASSERT_TRUE(QFile::copy(TestPaths::sample(QStringLiteral("fee-letter.udf")), letter));
  QFile(letter).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

  const ToolRun driven = session.drive(QStringLiteral("keyboard_end_to_end.py"),
                                       {session.program(), session.dataHome(), table, letter}, 420000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();

  const QString text = UDFDocumentService::openFile(letter).value().plainText();
  EXPECT_TRUE(text.contains(QStringLiteral(" ZZBEFOREZZBACKZZEND"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("ZZFIND"))) << "the search word stayed in the find field";
  EXPECT_FALSE(text.contains(QStringLiteral("ZZTOOL")));
}

// A court minute signed by velkudf with a throw-away PKCS#12 file, handled in the window:
// Ctrl+S untouched writes nothing (the file keeps its bytes and its signature, and the toast
// says there was nothing to save), Ctrl+Shift+S untouched copies it byte for byte with its
// signature, Ctrl+H leaves the window alone, a shorter font moves no toolbar control, a second
// Ctrl+F goes to the find field, and Ctrl+S after the edit warns; its "save as a new copy" writes
// an unsigned copy and says so.
TEST(UDFStudioEndToEnd, AnUntouchedSignedMinuteKeepsItsBytesAndTheKeysDoWhatTheySay) {
  VELK_NEEDS_SAMPLES();
  StudioSession session;
  if (!session.missing().isEmpty()) {
    GTEST_SKIP() << session.missing().toStdString();
  }
  TestPKI pki;
  pki.makeRoot(QStringLiteral("root"), QStringLiteral("/CN=Deneme Kök"));
  pki.makeCertificate(QStringLiteral("avukat"), QStringLiteral("root"), QStringLiteral("/CN=Av. Deneme"));
  const QString passPhrase = QStringLiteral("gizli-parola");
  pki.writeFile(QStringLiteral("avukat.p12"), pki.makePKCS12(QStringLiteral("avukat"), passPhrase));
  const QString minutes = session.home() + QStringLiteral("/court-minutes.udf");
  ASSERT_TRUE(QFile::copy(TestPaths::sample(QStringLiteral("court-minutes.udf")), minutes));
  QFile(minutes).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString signedFile = session.home() + QStringLiteral("/imzali-tutanak.udf");
  const ToolRun signing = DesktopRunSupport::run(
      session.velkudf(), {QStringLiteral("sign"), minutes, QStringLiteral("--p12"), pki.path(QStringLiteral("avukat.p12")),
                          QStringLiteral("--pass"), passPhrase, QStringLiteral("-o"), signedFile});
  ASSERT_EQ(signing.exitCode, 0) << signing.out.toStdString() << signing.err.toStdString();
  const QByteArray signedBytes = bytesOf(signedFile);
  ASSERT_FALSE(signedBytes.isEmpty());

  const QString copy = session.home() + QStringLiteral("/imzali-tutanak-kopya.udf");
  const QString editedCopy = session.home() + QStringLiteral("/duzenlenmis-tutanak.udf");

  const ToolRun driven = session.drive(QStringLiteral("signed_minutes_end_to_end.py"),
                                       {session.program(), session.dataHome(), signedFile, copy, editedCopy}, 420000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();
  const QMap<QString, QString> shown = StudioSession::shown(driven.out);
  EXPECT_EQ(shown.value(QStringLiteral("toast")),
            QStringLiteral("Nothing to save: imzali-tutanak.udf is unchanged and keeps its signature."));
  EXPECT_EQ(shown.value(QStringLiteral("copy_toast")),
            QStringLiteral("Saved: imzali-tutanak-kopya.udf. It keeps its signature."));
  EXPECT_TRUE(shown.value(QStringLiteral("edited_copy_toast"))
                  .startsWith(QStringLiteral("Saved as an unsigned copy: duzenlenmis-tutanak.udf. ")))
      << shown.value(QStringLiteral("edited_copy_toast")).toStdString();
  // The signed file and its copy, byte for byte as signed, verify; the edited copy is unsigned.
  const struct {
    QString file;
    QString verdict;
  } files[] = {{signedFile, QStringLiteral("cryptographicallyValidUntrustedRoot")},
               {copy, QStringLiteral("cryptographicallyValidUntrustedRoot")},
               {editedCopy, QStringLiteral("unsigned")}};
  for (const auto &f : files) {
    SCOPED_TRACE(f.file.toStdString());
    if (f.verdict != QStringLiteral("unsigned")) {
      EXPECT_EQ(bytesOf(f.file), signedBytes);
    }
    const ToolRun verify = DesktopRunSupport::run(session.velkudf(), {QStringLiteral("verify"), f.file});
    EXPECT_TRUE(verify.out.startsWith(QStringLiteral("Durum   : ") + f.verdict + QLatin1Char('\n'))) << verify.out.toStdString();
  }
}

// A real court letter's content in a container that also holds the court's editor's properties
// (the UYAP verification code) and an info entry, as real files do. Ctrl+S untouched leaves the
// file's bytes as they were and says so; typed into and saved with Ctrl+S, the file keeps both
// entries byte for byte as unzip extracts them, as the command line's save of it does, and differs
// from that save only by the typed words. A converter's file whose text no paragraph wholly
// covers is saved all the same, and the toast says what the file written does not have.
TEST(UDFStudioEndToEnd, ASaveKeepsTheContainersOtherEntriesAndNamesTheTextItCannotKeep) {
  VELK_NEEDS_SAMPLES();
  StudioSession session;
  if (!session.missing().isEmpty()) {
    GTEST_SKIP() << session.missing().toStdString();
  }
  if (!DesktopRunSupport::haveTools({QStringLiteral("unzip")})) {
    GTEST_SKIP() << "unzip missing";
  }
  const QString file = session.home() + QStringLiteral("/dilekce.udf");
  const auto letter = UDFDocumentService::openFile(TestPaths::sample(QStringLiteral("cover-letter.udf")));
  ASSERT_TRUE(letter.ok());
  ASSERT_TRUE(CarriedEntriesForm::write(file, *letter.value().rawContentXMLData));
  const QList<CarriedEntriesForm::Entry> carried = CarriedEntriesForm::entriesBesideContent(file);
  ASSERT_EQ(carried.size(), 2);
  const QString originalText = UDFDocumentService::openFile(file).value().plainText();
  const QString fromCommandLine = session.home() + QStringLiteral("/komut-satiri.udf");
  const ToolRun exported = DesktopRunSupport::run(
      session.velkudf(),
      {QStringLiteral("export"), file, QStringLiteral("--to"), QStringLiteral("udf"), QStringLiteral("-o"), fromCommandLine});
  ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
  const QString uncovered = session.home() + QStringLiteral("/yetki.udf");
  ASSERT_TRUE(QFile::copy(TestPaths::sample(QStringLiteral("broken-uncovered-text.udf")), uncovered));
  QFile(uncovered).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

  const ToolRun driven = session.drive(QStringLiteral("container_entries_end_to_end.py"),
                                       {session.program(), session.dataHome(), file, uncovered}, 420000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();
  const QMap<QString, QString> shown = StudioSession::shown(driven.out);
  EXPECT_EQ(shown.value(QStringLiteral("toast")), QStringLiteral("Nothing to save: dilekce.udf is unchanged."));
  EXPECT_EQ(shown.value(QStringLiteral("untouched")), QStringLiteral("same"));

  EXPECT_TRUE(DataBoundForm::unzipAccepts(file));
  EXPECT_EQ(CarriedEntriesForm::entriesBesideContent(file), carried);
  EXPECT_EQ(CarriedEntriesForm::entriesBesideContent(fromCommandLine), carried);
  EXPECT_EQ(UDFDocumentService::openFile(file).value().plainText().toStdString(),
            (QStringLiteral("EK ") + UDFDocumentService::openFile(fromCommandLine).value().plainText()).toStdString());
  EXPECT_EQ(UDFDocumentService::openFile(fromCommandLine).value().plainText(), originalText);

  EXPECT_EQ(shown.value(QStringLiteral("uncovered")),
            QStringLiteral("Saved: yetki.udf. 189 characters of the file's text belong to no paragraph and were not saved: “ca, "
                           "vekaletname yerine geçmek üzere, SADECE DURUŞMALARA…”"));
  const UDFDocument savedUncovered = UDFDocumentService::openFile(uncovered).value();
  EXPECT_TRUE(savedUncovered.plainText().startsWith(QStringLiteral("EK "))) << savedUncovered.plainText().toStdString();
  EXPECT_TRUE(savedUncovered.uncoveredText.trimmed().isEmpty()) << savedUncovered.uncoveredText.toStdString();
}

// A file named on the command line that is not there is named in a toast that stays to be read,
// and so is one that a second start hands over; the window shows the start page meanwhile.
TEST(UDFStudioEndToEnd, AFileNamedAtStartThatIsNotThereIsSaidToBeMissing) {
  StudioSession session;
  if (!session.missing().isEmpty()) {
    GTEST_SKIP() << session.missing().toStdString();
  }
  const QString missing = session.home() + QStringLiteral("/eksik-dilekce.udf");
  const QString handedOver = session.home() + QStringLiteral("/kayip-tutanak.udf");
  const ToolRun driven = session.drive(QStringLiteral("missing_file_end_to_end.py"),
                                       {session.program(), session.dataHome(), missing, handedOver}, 300000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();
  const QMap<QString, QString> shown = StudioSession::shown(driven.out);
  EXPECT_EQ(shown.value(QStringLiteral("toast")),
            QStringLiteral("Could not open “eksik-dilekce.udf”: Dosya okunamadı: Böyle bir dosya ya da klasör yok"));
  EXPECT_EQ(shown.value(QStringLiteral("handed over")),
            QStringLiteral("Could not open “kayip-tutanak.udf”: Dosya okunamadı: Böyle bir dosya ya da klasör yok"));
}

// Print to a file writes the print form's own PDF: its text is the Export PDF's, page for page.
TEST(UDFStudioEndToEnd, PrintToFileGivesTheExportsPages) {
  VELK_NEEDS_SAMPLES();
  StudioSession session;
  if (!session.missing().isEmpty()) {
    GTEST_SKIP() << session.missing().toStdString();
  }
  if (!DesktopRunSupport::haveTools({QStringLiteral("pdftotext")})) {
    GTEST_SKIP() << "pdftotext missing";
  }
  const QString minutes = session.home() + QStringLiteral("/court-minutes.udf");
  ASSERT_TRUE(QFile::copy(TestPaths::sample(QStringLiteral("court-minutes.udf")), minutes));
  QFile(minutes).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString printed = session.home() + QStringLiteral("/yazdirilan.pdf");
  const QString exported = session.home() + QStringLiteral("/disa-aktarilan.pdf");

  const ToolRun driven = session.drive(QStringLiteral("print_end_to_end.py"),
                                       {session.program(), session.dataHome(), minutes, printed, exported}, 420000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();

  const auto textOf = [](const QString &pdf) {
    return DesktopRunSupport::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).out;
  };
  const QString printedText = textOf(printed);
  // A page drawn as a picture has no text at all.
  EXPECT_GT(printedText.trimmed().size(), 200) << printedText.toStdString();
  EXPECT_EQ(printedText, textOf(exported));
}

// A form's two party lines (a bold label, a tab, ": " and fields) selected whole, copied with
// Ctrl+C and pasted right after themselves with Ctrl+V, saved with Ctrl+S. The file differs from
// the command line's save of the form only by the pasted lines, each the copied one again: its
// runs, fields, tab and every attribute the court's system reads, and no line between them.
TEST_F(UDFStudioFormEndToEnd, PartyLinesCopiedAndPastedAreSavedAsTheCopiedLines) {
  editForm(QStringLiteral("party_lines_copy_paste_end_to_end.py"));
  if (!edited()) {
    return;
  }

  UDFDocument expected = UDFDocumentService::openFile(fromCommandLine).value();
  ASSERT_GE(expected.blocks.size(), 3U);
  const std::vector<UDFBlock> partyLines(expected.blocks.begin(), expected.blocks.begin() + 2);
  expected.blocks.insert(expected.blocks.begin() + 2, partyLines.begin(), partyLines.end());
  expectFormSavedAs(expected);
}

// A whole line of the court minutes taken out as a lawyer does (Home, Shift+Down, Delete) and saved
// with Ctrl+S: the file differs from the command line's save of the minutes only by that line. The
// line after it keeps its own style name and its run its bold="false" (they took the line's and
// lost it).
TEST_F(UDFStudioFormEndToEnd, AWholeLineTakenOutLeavesTheLineAfterItAsItWas) {
  VELK_NEEDS_SAMPLES();
  const QString word = QStringLiteral("filfrgm");
  editSample(QStringLiteral("line_delete_end_to_end.py"), QStringLiteral("court-minutes.udf"),
             {word, QStringLiteral("shift+Down"), QStringLiteral("Delete")});
  if (!edited()) {
    return;
  }

  UDFDocument expected = UDFDocumentService::openFile(fromCommandLine).value();
  const auto line = std::find_if(expected.blocks.begin(), expected.blocks.end(),
                                 [&](const UDFBlock &block) { return block.plainText().contains(word); });
  ASSERT_NE(line, expected.blocks.end());
  ASSERT_TRUE(line + 1 != expected.blocks.end() && (line + 1)->asParagraph());
  const UDFTextRun *next = (line + 1)->asParagraph()->inlines.front().asText();
  ASSERT_TRUE(next && next->preservedAttributes.value(u"bold")) << "the line after it spells bold=\"false\" out";
  expected.blocks.erase(line);
  expectFormSavedAs(expected);
}

// Whole lines of the court minute (its first two party lines, each ending in a field) copied
// with Home, Shift+Down and Ctrl+C and pasted with Ctrl+V onto two of its empty lines, reached
// with the find bar and the arrow keys, then saved with Ctrl+S: the file is the command line's
// save of the minute with those lines before each of the two empty lines, which keep their
// attributes and the run that closes them; nothing else changed. The first empty line is the one a
// paragraph's last run, a lone line feed, makes: as the court's editor has every line feed end a
// line, that line feed ends the paragraph's text, the lines follow it, and the empty line follows
// them, a line of the paragraph's attributes and closing run.
TEST_F(UDFStudioFormEndToEnd, WholeLinesOfTheMinutePastedOntoItsEmptyLinesAreSavedAsThoseLines) {
  VELK_NEEDS_SAMPLES();
  editSample(QStringLiteral("minutes_lines_paste_end_to_end.py"), QStringLiteral("court-minutes.udf"));
  if (!edited()) {
    return;
  }

  UDFDocument expected = UDFDocumentService::openFile(fromCommandLine).value();
  const auto startingWith = [&](const QString &text) {
    return std::find_if(expected.blocks.begin(), expected.blocks.end(),
                        [&](const UDFBlock &block) { return block.plainText().startsWith(text); });
  };
  const auto party = startingWith(QStringLiteral("ŞCRŞÇŞ"));
  ASSERT_NE(party, expected.blocks.end());
  const std::vector<UDFBlock> lines(party, party + 2);
  const auto emptyLine = startingWith(QStringLiteral("Vyuuş")) + 1;
  ASSERT_TRUE(emptyLine->plainText().isEmpty());
  expected.blocks.insert(emptyLine, lines.begin(), lines.end());

  const auto ended = startingWith(QStringLiteral("22-RÇĞ"));
  UDFParagraph &paragraph = *ended->asParagraph();
  ASSERT_TRUE(paragraph.closingRun() && paragraph.inlines.size() > 2 &&
              paragraph.inlines[paragraph.inlines.size() - 2].plainText() == QStringLiteral("\n"))
      << "a paragraph whose last run is a lone line feed";
  UDFParagraph runsEmptyLine = paragraph;
  runsEmptyLine.inlines = {paragraph.inlines.back()};
  paragraph.inlines.erase(paragraph.inlines.end() - 2);
  std::vector<UDFBlock> after = lines;
  after.push_back(UDFBlock::paragraph(runsEmptyLine));
  expected.blocks.insert(ended + 1, after.begin(), after.end());
  expectFormSavedAs(expected);
}

// A fee record whose last line ends in a field with no line feed of its own (FeeRecordForm): its
// centred heading and the line after it copied whole (Ctrl+F finds the heading, Home, Shift+Down
// twice, Ctrl+C) and pasted at the record's end with Ctrl+End and Ctrl+V, then saved with Ctrl+S.
// The file is the command line's save of the record with those two lines after its last line, which
// keeps its layout and its field as they were. The file held a paragraph of U+200B alone, a line
// feed outside every element and the last line glued to the heading, centred.
TEST_F(UDFStudioFormEndToEnd, WholeLinesPastedAtTheEndOfARecordThatEndsInAFieldComeAfterItsLastLine) {
  editContent(QStringLiteral("lines_paste_end_to_end.py"), FeeRecordForm::contentXML(),
              {QStringLiteral("TAHS"), QStringLiteral("2"), QStringLiteral("TAHS"), QStringLiteral("ctrl+End"),
               QStringLiteral("ctrl+v")});
  if (!edited()) {
    return;
  }

  UDFDocument expected = UDFDocumentService::openFile(fromCommandLine).value();
  ASSERT_EQ(expected.blocks.size(), 3U);
  const std::vector<UDFBlock> copied(expected.blocks.begin(), expected.blocks.begin() + 2);
  expected.blocks.insert(expected.blocks.end(), copied.begin(), copied.end());
  expectFormSavedAs(expected);
  EXPECT_FALSE(QString::fromUtf8(DataBoundForm::contentXMLOf(form)).contains(QChar(0x200B)));
}

// The same record with two label lines ending in fields right above a table (FeeRecordForm): the
// two lines copied as a lawyer copies them (Ctrl+F finds the first, Home, Shift+Down twice, which
// ends the selection where the table begins, Ctrl+C) and pasted at the record's end with Ctrl+End
// and Ctrl+V, then saved with Ctrl+S. The file is the command line's save of the record with those
// two lines after its last line, which keeps its text and layout. The last line joined the first
// label line and took its layout, and an empty one-cell table and an empty line came after them.
TEST_F(UDFStudioFormEndToEnd, WholeLinesRightAboveATablePastedAtARecordsEndComeAfterItsLastLine) {
  editContent(
      QStringLiteral("lines_paste_end_to_end.py"), FeeRecordForm::withLabelLinesAbove(FeeRecordForm::Below::table),
      {QStringLiteral("FA"), QStringLiteral("2"), QStringLiteral("TAHS"), QStringLiteral("ctrl+End"), QStringLiteral("ctrl+v")});
  if (!edited()) {
    return;
  }

  UDFDocument expected = UDFDocumentService::openFile(fromCommandLine).value();
  ASSERT_EQ(expected.blocks.size(), 6U);
  ASSERT_TRUE(expected.blocks[4].asTable() != nullptr);
  const std::vector<UDFBlock> copied(expected.blocks.begin() + 2, expected.blocks.begin() + 4);
  expected.blocks.insert(expected.blocks.end(), copied.begin(), copied.end());
  expectFormSavedAs(expected);
}

// The same record with a line typed after its last line as a lawyer adds one (Ctrl+End, Enter, the
// letters), saved with Ctrl+S: the last line gets a line feed after its field, so that the court's
// editor, which makes its lines from the pool's line feeds, shows the typed line as a line of its
// own; the field keeps its element. The file held "…SİCİL\t: 166943xy\n".
TEST_F(UDFStudioFormEndToEnd, ALineTypedAfterARecordsLastLineThatEndsInAFieldIsALineOfItsOwn) {
  editContent(
      QStringLiteral("line_delete_end_to_end.py"), FeeRecordForm::contentXML(),
      {QStringLiteral("TAHS"), QStringLiteral("ctrl+End"), QStringLiteral("Return"), QStringLiteral("x"), QStringLiteral("y")});
  if (!edited()) {
    return;
  }

  const QByteArray saved = DataBoundForm::contentXMLOf(form);
  EXPECT_TRUE(QString::fromUtf8(saved).contains(QStringLiteral("<![CDATA[HARÇ TAHSİL MÜZEKKERESİ\nDosya incelendi, harç tahsil "
                                                               "edildi.\nİŞLEMİ YAPAN SİCİL\t: 166943\nxy\n]]>")))
      << saved.toStdString();
  EXPECT_TRUE(saved.contains("<field fieldName=\"harcYapaninSicilNo\" fieldType=\"text\" startOffset=\"82\" length=\"6\" "
                             "family=\"Times New Roman\" size=\"12\" /></paragraph>"))
      << saved.toStdString();
}

// The court minute's last line, bold after a bold tab, ended with End and Enter: the new line shows
// bold. A line of the minute copied whole and pasted there with Ctrl+Shift+V (paste matching the
// style), then saved with Ctrl+S: the file is the command line's save of the minute with, after its
// last line, the copied line's text in that line's bold run, then the empty line Enter made, each a
// paragraph of the last line's. The text was saved in the paragraph's plain face.
TEST_F(UDFStudioFormEndToEnd, LinesPastedMatchingTheStyleOnALineThatShowsBoldAreBold) {
  VELK_NEEDS_SAMPLES();
  editSample(QStringLiteral("lines_paste_end_to_end.py"), QStringLiteral("court-minutes.udf"),
             {QStringLiteral("873840"), QStringLiteral("1"), QStringLiteral("395342"), QStringLiteral("End"),
              QStringLiteral("Return"), QStringLiteral("ctrl+shift+v")});
  if (!edited()) {
    return;
  }

  UDFDocument expected = UDFDocumentService::openFile(fromCommandLine).value();
  const UDFParagraph last = *expected.blocks.back().asParagraph();
  ASSERT_TRUE(last.inlines.size() == 3 && last.inlines[0].asTab() && last.inlines[1].asText() && last.inlines[1].asText()->bold &&
              last.closingRun())
      << "a bold tab, a bold run and the line's closing run";
  UDFTextRun pasted = *last.inlines[1].asText();
  pasted.text = QStringLiteral("Çhıcö 873840");
  UDFParagraph line = last;
  line.inlines = {UDFInlineNode::text(pasted), last.inlines.back()};
  UDFParagraph emptyLine = last;
  emptyLine.inlines = {last.inlines.back()};
  expected.blocks.push_back(UDFBlock::paragraph(line));
  expected.blocks.push_back(UDFBlock::paragraph(emptyLine));
  expectFormSavedAs(expected);
}

// Letters typed at the start of the court minute's last line (found by a word of it with Ctrl+F,
// Home), which opens with a bold tab element, and saved with Ctrl+S: the file is the command line's
// save of the minute with a run of those letters before the tab, in the tab's face and with its run's
// style name, as letters typed at the start of a line take the face of the text after them. They
// were saved in the paragraph's plain face.
TEST_F(UDFStudioFormEndToEnd, LettersTypedBeforeALinesOpeningTabTakeTheTabsFace) {
  VELK_NEEDS_SAMPLES();
  editSample(QStringLiteral("line_delete_end_to_end.py"), QStringLiteral("court-minutes.udf"),
             {QStringLiteral("7805"), QStringLiteral("x"), QStringLiteral("y")});
  if (!edited()) {
    return;
  }

  UDFDocument expected = UDFDocumentService::openFile(fromCommandLine).value();
  UDFParagraph &last = *expected.blocks.back().asParagraph();
  const UDFInlineTab *tab = last.inlines.empty() ? nullptr : last.inlines.front().asTab();
  ASSERT_TRUE(tab && tab->formatting().bold) << "a line that opens with a bold tab";
  UDFTextRun typed = tab->formatting();
  typed.text = QStringLiteral("xy");
  typed.family = tab->family;
  typed.size = tab->size;
  if (const QString *resolver = tab->preservedAttributes.value(u"resolver")) {
    typed.resolver = *resolver;
  }
  last.inlines.insert(last.inlines.begin(), UDFInlineNode::text(typed));
  expectFormSavedAs(expected);
}

// A selection from inside a line of the court minutes to inside the line after it (three letters on,
// Shift+Down, Shift+Home and three letters on) taken out with Delete and saved with Ctrl+S: the file
// differs from the command line's save of the minutes only by the join. The joined line is the first
// line's paragraph holding its run up to the selection and the second line's run after it, which
// keeps its bold="false" (it lost it, rewritten as the engine's markup), and it ends as the second
// line did: its mark folded into that run, one element with every attribute of the run (it split off
// as an element of its own without them).
TEST_F(UDFStudioFormEndToEnd, ASelectionAcrossTwoLinesTakenOutLeavesTheRunsAroundItAsTheyWere) {
  VELK_NEEDS_SAMPLES();
  const QString word = QStringLiteral("filfrgm");
  const QString right = QStringLiteral("Right");
  const QString shiftRight = QStringLiteral("shift+Right");
  QStringList keys = {word, right, right, right, QStringLiteral("shift+Down"), QStringLiteral("shift+Home")};
  keys << shiftRight << shiftRight << shiftRight << QStringLiteral("Delete");
  editSample(QStringLiteral("line_delete_end_to_end.py"), QStringLiteral("court-minutes.udf"), keys);
  if (!edited()) {
    return;
  }

  UDFDocument expected = UDFDocumentService::openFile(fromCommandLine).value();
  const auto line = std::find_if(expected.blocks.begin(), expected.blocks.end(),
                                 [&](const UDFBlock &block) { return block.plainText().contains(word); });
  ASSERT_TRUE(line != expected.blocks.end() && line + 1 != expected.blocks.end());
  UDFParagraph *first = line->asParagraph();
  const UDFParagraph *second = (line + 1)->asParagraph();
  ASSERT_TRUE(first && second && first->inlines.size() == 2 && second->inlines.size() == 2 && first->closingRun() &&
              second->closingRun())
      << "lines of one run each, folded over their line feeds";
  UDFTextRun head = *first->inlines.front().asText();
  UDFTextRun tail = *second->inlines.front().asText();
  ASSERT_TRUE(tail.preservedAttributes.value(u"bold")) << "the second line's run spells bold=\"false\" out";
  head.text.truncate(3);
  tail.text.remove(0, 3);
  ASSERT_EQ(second->lineFeed, UDFLineFeedPlacement::inLastRun);
  first->inlines = {UDFInlineNode::text(head), UDFInlineNode::text(tail), second->inlines.back()};
  first->lineFeed = second->lineFeed;
  expected.blocks.erase(line + 1);
  expectFormSavedAs(expected);
}

// A line of the court minutes joined to the line before it as a lawyer does (Home, Backspace) and
// saved with Ctrl+S: the file differs from the command line's save of the minutes only by the
// join. The joined line is the line before's paragraph holding that line's run and then the joined
// line's, which keeps its style name and its bold="false" (it lost both: it was one run), and the
// joined line's end: its mark folded into that run, one element with every attribute of the run.
TEST_F(UDFStudioFormEndToEnd, ALineJoinedToTheLineBeforeKeepsItsRunAsItWas) {
  VELK_NEEDS_SAMPLES();
  const QString word = QStringLiteral("filfrgm");
  editSample(QStringLiteral("line_delete_end_to_end.py"), QStringLiteral("court-minutes.udf"),
             {word, QStringLiteral("BackSpace")});
  if (!edited()) {
    return;
  }

  UDFDocument expected = UDFDocumentService::openFile(fromCommandLine).value();
  const auto line = std::find_if(expected.blocks.begin(), expected.blocks.end(),
                                 [&](const UDFBlock &block) { return block.plainText().contains(word); });
  ASSERT_TRUE(line != expected.blocks.begin() && line != expected.blocks.end());
  UDFParagraph *before = (line - 1)->asParagraph();
  const UDFParagraph *joined = line->asParagraph();
  ASSERT_TRUE(before && joined && !joined->inlines.empty());
  const UDFTextRun *run = joined->inlines.front().asText();
  ASSERT_TRUE(run && run->resolver && run->preservedAttributes.value(u"bold")) << "a run of its own style, bold=\"false\"";
  if (before->closingRun() != nullptr) {
    before->inlines.pop_back();
  }
  before->inlines.insert(before->inlines.end(), joined->inlines.begin(), joined->inlines.end());
  ASSERT_EQ(joined->lineFeed, UDFLineFeedPlacement::inLastRun);
  before->lineFeed = joined->lineFeed;
  expected.blocks.erase(line);
  expectFormSavedAs(expected);
}

// Words typed at the start of a record's line whose bold run ends in a line feed of its own before
// the paragraph's ("…olmuştur.\n\n", ParagraphMarksForm) and saved with Ctrl+S: the file is the
// command line's save of the record with those words. The run keeps its line feed, and the pool
// both line feeds; the line typed into keeps its mark folded into that run, and the other lines are
// as the file had them.
TEST_F(UDFStudioFormEndToEnd, WordsTypedIntoALineWhoseRunEndsInALineFeedKeepThatLineFeed) {
  editContent(QStringLiteral("form_typing_end_to_end.py"), ParagraphMarksForm::contentXML());
  if (!edited()) {
    return;
  }

  UDFDocument expected = UDFDocumentService::openFile(fromCommandLine).value();
  UDFParagraph &line = *expected.blocks.at(0).asParagraph();
  ASSERT_TRUE(line.inlines.size() == 3 && line.inlines[1].asText()->text.endsWith(u'\n'));
  line.inlines[0].asText()->text.prepend(QStringLiteral("EK "));
  EXPECT_EQ(DataBoundForm::contentXMLOf(form).toStdString(), UDFXMLSerializer::serializeToData(expected).toStdString());
}

// The first of a clerk's two lines of one text and face in a table cell (ClerkLinesForm: its mark
// folded into its run, the second's under an element of its own) taken out as a lawyer does (Ctrl+F
// finds it, Home, Shift+Down, Delete) and saved with Ctrl+S: the file is the command line's save of
// the record without that line. The second line keeps its mark under an element of its own, where a
// save that matched lines by their text gave it the mark of the line taken out.
TEST_F(UDFStudioFormEndToEnd, AClerksLineTakenOutOfACellLeavesItsTwinsLineFeedWhereItWas) {
  editContent(QStringLiteral("line_delete_end_to_end.py"), ClerkLinesForm::contentXML(),
              {QStringLiteral("Katip"), QStringLiteral("shift+Down"), QStringLiteral("Delete")});
  if (!edited()) {
    return;
  }

  UDFDocument expected = UDFDocumentService::openFile(fromCommandLine).value();
  std::vector<UDFBlock> &cell = expected.blocks.at(0).asTable()->rows.at(0).cells.at(0).blocks;
  ASSERT_EQ(cell.size(), 3U);
  cell.erase(cell.begin());
  EXPECT_EQ(DataBoundForm::contentXMLOf(form).toStdString(), UDFXMLSerializer::serializeToData(expected).toStdString());
}

// A record's clerk's line, its mark folded into its one run (FoldedMarkForm: "Katip 166943\n" with
// bold="false", header="false" and the run's Alignment, LeftIndent, LineSpacing and RightIndent), joined
// to the party line before it as a lawyer does (Ctrl+F finds it, Home, Backspace), a digit typed at the
// joined line's end (End, 5), saved with Ctrl+S: the file is the command line's save of the record
// with that join and digit. The joined line ends in the clerk's run with the digit and the mark folded
// into it, one element with every attribute (it split off as an element of its own without them).
TEST_F(UDFStudioFormEndToEnd, AClerksLineJoinedAndTypedIntoKeepsItsMarkFoldedIntoItsRun) {
  editContent(QStringLiteral("line_delete_end_to_end.py"), FoldedMarkForm::contentXML(),
              {QStringLiteral("Katip"), QStringLiteral("BackSpace"), QStringLiteral("End"), QStringLiteral("5")});
  if (!edited()) {
    return;
  }

  UDFDocument expected = UDFDocumentService::openFile(fromCommandLine).value();
  UDFParagraph &party = *expected.blocks.at(1).asParagraph();
  const UDFParagraph clerk = *expected.blocks.at(2).asParagraph();
  ASSERT_TRUE(party.lineFeed == UDFLineFeedPlacement::inLastRun && clerk.lineFeed == UDFLineFeedPlacement::inLastRun &&
              clerk.inlines.size() == 2)
      << "two lines whose marks are folded into their runs";
  party.inlines.pop_back();
  party.inlines.insert(party.inlines.end(), clerk.inlines.begin(), clerk.inlines.end());
  party.inlines.at(party.inlines.size() - 2).asText()->text += u'5';
  expected.blocks.erase(expected.blocks.begin() + 2);
  EXPECT_EQ(DataBoundForm::contentXMLOf(form).toStdString(), UDFXMLSerializer::serializeToData(expected).toStdString());
}
