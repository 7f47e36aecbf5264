// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StudioTestSupport.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFRecentDocuments.h"
#include "app/studio/UDFStructuralEdits.h"
#include "app/studio/UDFStudioExports.h"
#include "core/container/UDFZipArchive.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/templates/UDFTemplateLibrary.h"
#include "tests/core/folders/FolderTestSupport.h"
#include "tests/support/CarriedEntriesForm.h"
#include "tests/support/DataBoundForm.h"
#include "tests/support/InstalledBackEnds.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QByteArray readBytesOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes an empty document with a signature entry at `path`; the bytes written, none when it
// could not.
QByteArray writeSignedFile(const QString &path) {
  auto archive = UDFZipArchive::createArchive({{QStringLiteral("content.xml"), UDFXMLSerializer::serializeToData(UDFDocument())},
                                               {QStringLiteral("sign.sgn"), QByteArray("imza")}});
  QFile file(path);
  if (!archive.ok() || !file.open(QIODevice::WriteOnly) || file.write(archive.value()) != archive.value().size()) {
    return {};
  }
  return archive.value();
}

// A file signed by another program: its content.xml in a form our serializer does not write (the
// court's editor's prolog), a CMS signature over those bytes made by openssl, and the court's
// editor's properties.
struct SignedElsewhere {
  TestPKI pki;
  QByteArray content;
  QByteArray file;

  SignedElsewhere() {
    pki.makeRoot(QStringLiteral("kok"), QStringLiteral("/CN=Deneme Kök"));
    pki.makeCertificate(QStringLiteral("avukat"), QStringLiteral("kok"), QStringLiteral("/CN=Av. Zeynep Kaya"));
    content = contentXMLOfLines({QStringLiteral("İmzalı istinaf dilekçesi")});
    content.replace("?>", " ?>\n\n");
    file = CarriedEntriesForm::container(content, {}, {{QStringLiteral("sign.sgn"), pki.signWithOpenSSL(content, {"avukat"})}});
  }

  // openssl's verdict on the container at `path`: its sign.sgn verifies over its content.xml.
  bool verifies(const QString &path) {
    QByteArray xml;
    std::optional<QByteArray> signature;
    for (const auto &[name, data] : CarriedEntriesForm::entriesOf(path)) {
      if (name == QStringLiteral("content.xml")) {
        xml = data;
      } else if (name == QStringLiteral("sign.sgn")) {
        signature = data;
      }
    }
    return signature && pki.verifyWithOpenSSL(xml, *signature, QStringLiteral("kok"));
  }
};

// The page shows the tab as loaded, with nothing changed on it: a pull names every block as loaded.
void showUntouched(StudioFixture &f, const UDFDocumentTab &tab) {
  f.bridge.show(tab);
  f.bridge.loaded = UDFEditorLoadedPage{QStringLiteral("yukleme"), tab.sharedDocument()};
  f.bridge.changedBlocksSnapshot = QStringLiteral(
                                       R"({"loadStamp":"yukleme","bodyBlocks":[{"kind":"loaded","index":0,"count":%1}]})")
                                       .arg(tab.document().blocks.size());
}

// unzip's own verdict on the container.
bool unzipAccepts(const QString &path) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), path});
  return unzip.waitForFinished(30000) && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
}

}

TEST(UDFStudioSaving, SavesThePageContentUnderTheChosenNameWithTheExtensionAdded) {
  StudioFixture f;
  UDFDocumentTab *tab = blankTabOnPage(f, QStringLiteral("Sayın Mahkeme"), true);
  f.prompts.saveAnswers = {f.path(QStringLiteral("dilekce"))};
  EXPECT_TRUE(finish(f.model->saveActiveDocument(false)));
  ASSERT_EQ(f.prompts.savePanelsAsked.size(), 1u);
  EXPECT_EQ(f.prompts.savePanelsAsked[0].proposedName, QStringLiteral("Untitled 1.udf"));
  const QString written = f.path(QStringLiteral("dilekce.udf"));
  EXPECT_EQ(tab->title(), QStringLiteral("dilekce.udf"));
  EXPECT_EQ(tab->filePath(), written);
  EXPECT_FALSE(tab->isDirty());
  EXPECT_EQ(savedBodyText(written), QStringLiteral("Sayın Mahkeme"));
  EXPECT_TRUE(unzipAccepts(written));
  EXPECT_EQ(f.model->recentDocuments().entries().front().path, written);
  EXPECT_EQ(*f.model->toast().toastMessage(), QStringLiteral("Saved: dilekce.udf"));
}

// A data-bound form edited on the page: the page's text is saved, and what the reader passed
// over (the form's <data> block, its <webID> and <tabLength>) comes back as the file wrote it.
TEST(UDFStudioSaving, AnEditedDataBoundFormKeepsTheElementsThePageDoesNotShow) {
  StudioFixture f;
  QFile::copy(DataBoundForm::path(), f.path(QStringLiteral("form.udf")));
  finish(f.model->openSingleFile(f.path(QStringLiteral("form.udf"))));
  UDFDocumentTab *tab = f.model->activeTab();
  ASSERT_NE(tab, nullptr);
  f.bridge.show(*tab);
  f.bridge.snapshot = snapshotWithText(QStringLiteral("Düzeltilmiş metin"));
  f.model->handleEditorContentChanged({tab->id(), tab->loadRevision()}, 2, 17);
  ASSERT_TRUE(finish(f.model->saveActiveDocument(false)));
  const QString written = f.path(QStringLiteral("form.udf"));
  EXPECT_EQ(savedBodyText(written), QStringLiteral("Düzeltilmiş metin"));
  ASSERT_TRUE(unzipAccepts(written));
  const QByteArray content = DataBoundForm::contentXMLOf(written);
  for (const QByteArray &element : DataBoundForm::keptElements()) {
    EXPECT_EQ(content.count(element), 1) << element.toStdString();
  }
}

// The same form with a document type declared: its <data> block is kept too, as the reader read
// it (entities expanded), so that neither the open nor a save has anything to warn about, and a
// second save keeps it as the first wrote it.
TEST(UDFStudioSaving, AFormWithADocumentTypeKeepsItsData) {
  StudioFixture f;
  const QString file = f.path(QStringLiteral("form.udf"));
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(*UDFZipArchive::createArchive({{QStringLiteral("content.xml"), DataBoundForm::sourceXMLWithDocumentType()}}));
  }
  finish(f.model->openSingleFile(file));
  UDFDocumentTab *tab = f.model->activeTab();
  ASSERT_NE(tab, nullptr);
  EXPECT_FALSE(f.model->toast().toastIsError()) << f.model->toast().toastMessage().value_or(QString()).toStdString();

  f.bridge.show(*tab);
  f.bridge.snapshot = snapshotWithText(QStringLiteral("Düzeltilmiş metin"));
  f.model->setLanguage(VelkLanguage::tr);
  for (const qint64 words : {2, 3}) {
    SCOPED_TRACE(words);
    f.model->handleEditorContentChanged({tab->id(), tab->loadRevision()}, words, 17);
    ASSERT_TRUE(finish(f.model->saveActiveDocument(false)));
    EXPECT_FALSE(f.model->toast().toastIsError());
    EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()), QStringLiteral("Kaydedildi: form.udf"));
    // A plain confirmation goes soon.
    EXPECT_EQ(f.model->toast().toastDuration(), UDFStudioToast::Duration::brief);
    EXPECT_EQ(DataBoundForm::contentXMLOf(file).count(DataBoundForm::dataAsReadWithDocumentType()), 1);
  }
}

// The save panel asks about the name typed; the file written carries ".udf" as well.
TEST(UDFStudioSaving, AskBeforeReplacingTheFileNamedByTheAddedExtension) {
  VELK_NEEDS_SAMPLES();
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  const QString existing = f.copySample(QStringLiteral("cover-letter.udf"), QStringLiteral("ustyazi.udf"));
  const QByteArray before = QFile(existing).exists() ? [&] {
    QFile file(existing);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }() : QByteArray();
  finish(f.model->createNewBlankDocument());
  f.prompts.saveAnswers = {f.path(QStringLiteral("ustyazi"))};
  f.prompts.alertAnswers = {1};
  EXPECT_FALSE(finish(f.model->saveActiveDocument(false)));
  ASSERT_EQ(f.prompts.alertsAsked.size(), 1u);
  EXPECT_TRUE(f.prompts.alertsAsked[0].message.contains(QStringLiteral("ustyazi.udf")));
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);

  f.prompts.saveAnswers = {f.path(QStringLiteral("ustyazi"))};
  f.prompts.alertAnswers = {0};
  EXPECT_TRUE(finish(f.model->saveActiveDocument(false)));
  EXPECT_EQ(f.model->activeTab()->filePath(), existing);
}

TEST(UDFStudioSaving, AFailedSnapshotStopsSaveExportAndStructuralEdits) {
  StudioFixture f;
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *tab = f.model->activeTab();
  f.prompts.saveAnswers = {f.path(QStringLiteral("first.udf"))};
  ASSERT_TRUE(finish(f.model->saveActiveDocument(false)));
  f.bridge.show(*tab);
  f.model->handleEditorContentChanged({tab->id(), 1}, 1, 4);
  const UDFDocument before = tab->document();

  for (const QString &answer : {QStringLiteral("{\"bodyBlocks\":[{\"kind\":1}]}"), QString()}) {
    SCOPED_TRACE(answer.toStdString());
    f.bridge.snapshot = answer.isEmpty() ? std::optional<QString>() : std::optional<QString>(answer);
    f.prompts.saveAnswers = {f.path(QStringLiteral("x.txt"))};
    EXPECT_FALSE(finish(f.model->saveActiveDocument(false)));
    EXPECT_TRUE(f.model->toast().toastIsError());
    EXPECT_NE(*f.model->toast().toastMessage(), QStringLiteral("Saved: first.udf"));
    EXPECT_TRUE(tab->isDirty());
    finish(f.model->exports().exportActiveDocument(UDFExportFormat::txt));
    EXPECT_FALSE(QFileInfo::exists(f.path(QStringLiteral("x.txt"))));
    finish(f.model->structuralEdits().toggleActiveHeader());
    EXPECT_EQ(tab->loadRevision(), 1);
    EXPECT_EQ(tab->document(), before);
  }
}

TEST(UDFStudioSaving, SaveAllSavesEachTabWithItsOwnContent) {
  StudioFixture f;
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *a = f.model->activeTab();
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *b = f.model->activeTab();
  // The page shows A with its edit; it does not follow the switches of the loop.
  f.bridge.show(*a);
  f.bridge.snapshot = snapshotWithText(QStringLiteral("only in A"));
  a->setDirty(true);
  b->setDirty(true);
  f.prompts.saveAnswers = {f.path(QStringLiteral("a.udf")), f.path(QStringLiteral("b.udf"))};
  EXPECT_TRUE(finish(f.model->saveAllDirtyTabs()));
  EXPECT_EQ(savedBodyText(f.path(QStringLiteral("a.udf"))), QStringLiteral("only in A"));
  EXPECT_EQ(savedBodyText(f.path(QStringLiteral("b.udf"))), QString());
  EXPECT_EQ(f.model->activeTab(), b);
}

TEST(UDFStudioSaving, SaveAllStopsAtTheFirstCancelledSave) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  for (int i = 0; i < 3; ++i) {
    finish(f.model->createFromTemplate(UDFTemplateLibrary::allTemplates().front()));
  }
  const auto tabs = f.model->tabs();
  f.prompts.saveAnswers = {f.path(QStringLiteral("1.udf")), std::nullopt};
  EXPECT_FALSE(finish(f.model->saveAllDirtyTabs()));
  EXPECT_FALSE(tabs[0]->isDirty());
  EXPECT_TRUE(tabs[1]->isDirty());
  EXPECT_TRUE(tabs[2]->isDirty());
  EXPECT_EQ(f.model->activeTab(), tabs[1]);
  EXPECT_EQ(f.prompts.savePanelsAsked.size(), 2u);
}

TEST(UDFStudioSaving, SignedDocumentsWarnAndProposeAnEditedCopy) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *tab = f.model->activeTab();
  f.prompts.saveAnswers = {f.path(QStringLiteral("dava.udf"))};
  ASSERT_TRUE(finish(f.model->saveActiveDocument(false)));
  UDFDocument signedDocument = tab->document();
  signedDocument.carriedEntries.push_back({QStringLiteral("sign.sgn"), QByteArray("imza")});
  // Edited since: saving it again would take the signature off.
  signedDocument.blocks.push_back(UDFBlock::pageBreak());
  tab->setDocument(signedDocument);
  tab->setDirty(true);
  f.prompts.alertAnswers = {0};
  f.prompts.saveAnswers = {std::nullopt};
  EXPECT_FALSE(finish(f.model->saveActiveDocument(false)));
  ASSERT_EQ(f.prompts.savePanelsAsked.size(), 2u);
  EXPECT_EQ(f.prompts.savePanelsAsked[1].proposedName, QStringLiteral("dava-duzenlenmis.udf"));
  f.model->updateSettings([](UDFAppSettings &s) { s.confirmBeforeSavingSignedUDF = false; });
  EXPECT_TRUE(finish(f.model->saveActiveDocument(false)));
  EXPECT_EQ(f.prompts.alertsAsked.size(), 1u);
  EXPECT_EQ(tab->signatureReport().status, UDFSignatureStatus::unsigned_);
}

// Save on a signed file nobody has edited since it was opened writes nothing, so the file keeps
// its signature byte for byte, and says so; once the document is edited, Save warns again.
TEST(UDFStudioSaving, AnUntouchedSignedFileIsLeftAsItIs) {
  StudioFixture f;
  const QString path = f.path(QStringLiteral("imzali.udf"));
  const QByteArray signedBytes = writeSignedFile(path);
  ASSERT_FALSE(signedBytes.isEmpty());
  finish(f.model->openSingleFile(path));
  UDFDocumentTab *tab = f.model->activeTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(tab->document().isSigned());

  EXPECT_TRUE(finish(f.model->saveActiveDocument(false)));
  EXPECT_TRUE(f.prompts.alertsAsked.empty());
  EXPECT_TRUE(f.prompts.savePanelsAsked.empty());
  EXPECT_EQ(readBytesOf(path), signedBytes);
  EXPECT_TRUE(tab->document().isSigned());
  EXPECT_FALSE(tab->isDirty());
  EXPECT_EQ(*f.model->toast().toastMessage(),
            QStringLiteral("Nothing to save: imzali.udf is unchanged and keeps its signature."));

  f.bridge.show(*tab);
  f.bridge.snapshot = snapshotWithText(QStringLiteral("Ek beyan"));
  f.model->handleEditorContentChanged({tab->id(), tab->loadRevision()}, 2, 8);
  f.prompts.alertAnswers = {2};
  EXPECT_FALSE(finish(f.model->saveActiveDocument(false)));
  EXPECT_EQ(f.prompts.alertsAsked.size(), 1u);
  EXPECT_EQ(readBytesOf(path), signedBytes);
}

// Save on an unsigned file nobody has edited since it was opened writes nothing either: the file
// keeps its bytes, the court's editor's properties among them, and the toast says so in the
// window's language. A save after an edit gives every entry but content.xml back as it was.
TEST(UDFStudioSaving, AnUntouchedUnsignedFileIsLeftAsItIsAndAnEditKeepsItsOtherEntries) {
  const struct {
    VelkLanguage language;
    QString nothingToSave;
  } cases[] = {
      {VelkLanguage::en, QStringLiteral("Nothing to save: dilekce.udf is unchanged.")},
      {VelkLanguage::tr, QStringLiteral("Kaydedilecek değişiklik yok: dilekce.udf değişmedi.")},
  };
  for (const auto &c : cases) {
    StudioFixture f;
    f.model->setLanguage(c.language);
    const QString path = f.path(QStringLiteral("dilekce.udf"));
    ASSERT_TRUE(CarriedEntriesForm::write(path, UDFXMLSerializer::serializeToData(UDFDocument())));
    const QByteArray original = readBytesOf(path);
    const QList<CarriedEntriesForm::Entry> carried = CarriedEntriesForm::entriesBesideContent(path);
    ASSERT_EQ(carried.size(), 2);
    finish(f.model->openSingleFile(path));
    UDFDocumentTab *tab = f.model->activeTab();
    ASSERT_NE(tab, nullptr);

    EXPECT_TRUE(finish(f.model->saveActiveDocument(false)));
    EXPECT_EQ(readBytesOf(path), original);
    EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()), c.nothingToSave);
    EXPECT_TRUE(f.prompts.savePanelsAsked.empty());

    f.bridge.show(*tab);
    f.bridge.snapshot = snapshotWithText(QStringLiteral("Ek beyan"));
    f.model->handleEditorContentChanged({tab->id(), tab->loadRevision()}, 2, 8);
    ASSERT_TRUE(finish(f.model->saveActiveDocument(false)));
    EXPECT_EQ(savedBodyText(path), QStringLiteral("Ek beyan"));
    EXPECT_TRUE(unzipAccepts(path));
    EXPECT_EQ(CarriedEntriesForm::entriesBesideContent(path), carried);
    // Save As writes the other file alike.
    const QString copy = f.path(QStringLiteral("kopya.udf"));
    f.prompts.saveAnswers = {copy};
    ASSERT_TRUE(finish(f.model->saveActiveDocument(true)));
    EXPECT_EQ(CarriedEntriesForm::entriesBesideContent(copy), carried);
  }
}

// A file whose text pool holds text no paragraph covers (a converter's file): the first save
// after an edit writes the file and says, in the window's language and until read, what it does
// not have; the save after that has nothing to say.
TEST(UDFStudioSaving, TextNoParagraphHeldIsNamedWhenTheSaveLeavesItOut) {
  VELK_NEEDS_SAMPLES();
  const struct {
    VelkLanguage language;
    QString toast;
    QString saved;
  } cases[] = {
      {VelkLanguage::en,
       QStringLiteral("Saved: yetki.udf. 189 characters of the file's text belong to no paragraph and were not saved: “ca, "
                      "vekaletname yerine geçmek üzere, SADECE DURUŞMALARA…”"),
       QStringLiteral("Saved: yetki.udf")},
      {VelkLanguage::tr,
       QStringLiteral("Kaydedildi: yetki.udf. Dosyanın metnindeki 189 karakter hiçbir paragrafa bağlı olmadığından kaydedilmedi: "
                      "“ca, vekaletname yerine geçmek üzere, SADECE DURUŞMALARA…”"),
       QStringLiteral("Kaydedildi: yetki.udf")},
  };
  for (const auto &c : cases) {
    StudioFixture f;
    f.model->setLanguage(c.language);
    finish(f.model->openSingleFile(f.copySample(QStringLiteral("broken-uncovered-text.udf"), QStringLiteral("yetki.udf"))));
    UDFDocumentTab *tab = f.model->activeTab();
    ASSERT_NE(tab, nullptr);
    f.bridge.show(*tab);
    for (const qint64 words : {2, 3}) {
      f.bridge.snapshot = snapshotWithText(QStringLiteral("Düzeltilmiş metin ") + QString::number(words));
      f.model->handleEditorContentChanged({tab->id(), tab->loadRevision()}, words, 20);
      ASSERT_TRUE(finish(f.model->saveActiveDocument(false)));
      const bool first = words == 2;
      EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()), first ? c.toast : c.saved);
      EXPECT_EQ(f.model->toast().toastDuration(), first ? UDFStudioToast::Duration::untilRead : UDFStudioToast::Duration::brief);
    }
  }
}

// The page reports an edit undone back to what the file holds: the document is unmodified again,
// so the window no longer says that the signed file was edited since, and Save leaves the file and
// its signature as they are (the page names every block as loaded); a new edit makes it modified.
TEST(UDFStudioSaving, AnEditUndoneOnThePageLeavesTheSignedFileUntouched) {
  StudioFixture f;
  const QString path = f.path(QStringLiteral("imzali.udf"));
  const QByteArray signedBytes = writeSignedFile(path);
  ASSERT_FALSE(signedBytes.isEmpty());
  finish(f.model->openSingleFile(path));
  UDFDocumentTab *tab = f.model->activeTab();
  ASSERT_NE(tab, nullptr);
  f.bridge.show(*tab);
  f.bridge.loaded = UDFEditorLoadedPage{QStringLiteral("yukleme"), tab->sharedDocument()};
  f.bridge.changedBlocksSnapshot = QStringLiteral(
                                       R"({"loadStamp":"yukleme","bodyBlocks":[{"kind":"loaded","index":0,"count":%1}]})")
                                       .arg(tab->document().blocks.size());
  const UDFEditorPageIdentity page{tab->id(), tab->loadRevision()};

  f.model->handleEditorContentChanged(page, 2, 8);
  EXPECT_TRUE(tab->isDirty());
  f.model->handleEditorContentChanged(page, 0, 0, false);
  EXPECT_FALSE(tab->isDirty());
  EXPECT_TRUE(finish(f.model->saveActiveDocument(false)));
  EXPECT_TRUE(f.prompts.alertsAsked.empty());
  EXPECT_EQ(readBytesOf(path), signedBytes);
  EXPECT_EQ(*f.model->toast().toastMessage(),
            QStringLiteral("Nothing to save: imzali.udf is unchanged and keeps its signature."));

  f.model->handleEditorContentChanged(page, 2, 8, true);
  EXPECT_TRUE(tab->isDirty());
  f.prompts.alertAnswers = {2};
  EXPECT_FALSE(finish(f.model->saveActiveDocument(false)));
  EXPECT_EQ(f.prompts.alertsAsked.size(), 1u);
}

// Save As of a signed file nobody has changed since it was opened, with its page on screen, writes
// the file as it is, byte for byte: the copy's signature verifies with openssl, the tab shows the
// copy as signed, and the toast says it keeps its signature; the original is left alone. A Save
// after it has nothing to write.
TEST(UDFStudioSaving, SaveAsOfAnUntouchedSignedFileCopiesItWithItsSignature) {
  const struct {
    VelkLanguage language;
    QString saved;
    QString nothingToSave;
  } cases[] = {
      {VelkLanguage::en, QStringLiteral("Saved: kopya.udf. It keeps its signature."),
       QStringLiteral("Nothing to save: kopya.udf is unchanged and keeps its signature.")},
      {VelkLanguage::tr, QStringLiteral("Kaydedildi: kopya.udf. İmzası korunuyor."),
       QStringLiteral("Kaydedilecek değişiklik yok: kopya.udf değişmedi, imzası korunuyor.")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.language.rawValue().toStdString());
    StudioFixture f;
    f.model->setLanguage(c.language);
    SignedElsewhere signedFile;
    const QString original = writeBytes(f.path(QStringLiteral("imzali.udf")), signedFile.file);
    ASSERT_TRUE(signedFile.verifies(original));
    finish(f.model->openSingleFile(original));
    UDFDocumentTab *tab = f.model->activeTab();
    ASSERT_NE(tab, nullptr);
    showUntouched(f, *tab);
    const QString copy = f.path(QStringLiteral("kopya.udf"));
    f.prompts.saveAnswers = {copy};

    ASSERT_TRUE(finish(f.model->saveActiveDocument(true)));
    EXPECT_TRUE(f.prompts.alertsAsked.empty());
    EXPECT_TRUE(readBytesOf(copy) == signedFile.file) << "the copy differs from the signed file";
    EXPECT_TRUE(signedFile.verifies(copy));
    EXPECT_TRUE(readBytesOf(original) == signedFile.file) << "the signed original was written";
    EXPECT_EQ(tab->filePath(), copy);
    EXPECT_TRUE(tab->signatureReport().isIntegrityIntact());
    EXPECT_FALSE(tab->isDirty());
    EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()), c.saved);
    EXPECT_EQ(f.model->toast().toastDuration(), UDFStudioToast::Duration::brief);

    showUntouched(f, *tab);
    EXPECT_TRUE(finish(f.model->saveActiveDocument(false)));
    EXPECT_EQ(f.prompts.savePanelsAsked.size(), 1u);
    EXPECT_TRUE(readBytesOf(copy) == signedFile.file) << "the copy differs from the signed file";
    EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()), c.nothingToSave);
  }
}

// A signed document changed on the page and written by Save As or by the signed-document warning's
// "save as a new copy" becomes an unsigned copy, and the toast says so in the window's language and
// stays until read; the signed original is left byte for byte. Written over the original at the
// warning's "overwrite unsigned", the toast says the file lost its signature.
TEST(UDFStudioSaving, AChangedSignedDocumentIsSavedUnsignedAndSaysSo) {
  enum class Way { saveAs, warningsCopy, warningsOverwrite };
  const struct {
    const char *what;
    Way way;
    VelkLanguage language;
    QString toast;
  } cases[] = {
      {"Save As", Way::saveAs, VelkLanguage::en,
       QStringLiteral("Saved as an unsigned copy: kopya.udf. The document has changed since it was signed, so the signature "
                      "stays with the original, which is left as it was.")},
      {"Save As", Way::saveAs, VelkLanguage::tr,
       QStringLiteral("İmzasız kopya olarak kaydedildi: kopya.udf. Belge imzalandıktan sonra değiştiği için imza orijinal "
                      "belgede kalır; orijinal olduğu gibi duruyor.")},
      {"the warning's new copy", Way::warningsCopy, VelkLanguage::tr,
       QStringLiteral("İmzasız kopya olarak kaydedildi: kopya.udf. Belge imzalandıktan sonra değiştiği için imza orijinal "
                      "belgede kalır; orijinal olduğu gibi duruyor.")},
      {"the warning's overwrite", Way::warningsOverwrite, VelkLanguage::en,
       QStringLiteral("Saved without its signature: imzali.udf. The document has changed since it was signed, so the file no "
                      "longer carries the UYAP signature.")},
      {"the warning's overwrite", Way::warningsOverwrite, VelkLanguage::tr,
       QStringLiteral("İmzasız kaydedildi: imzali.udf. Belge imzalandıktan sonra değiştiği için dosya artık UYAP e-imzasını "
                      "taşımıyor.")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", " + c.language.rawValue().toStdString());
    StudioFixture f;
    f.model->setLanguage(c.language);
    SignedElsewhere signedFile;
    const QString original = writeBytes(f.path(QStringLiteral("imzali.udf")), signedFile.file);
    finish(f.model->openSingleFile(original));
    UDFDocumentTab *tab = f.model->activeTab();
    ASSERT_NE(tab, nullptr);
    f.bridge.show(*tab);
    f.bridge.snapshot = snapshotWithText(QStringLiteral("Ek beyan"));
    f.model->handleEditorContentChanged({tab->id(), tab->loadRevision()}, 2, 8);
    const QString copy = f.path(QStringLiteral("kopya.udf"));
    f.prompts.saveAnswers = {copy};
    f.prompts.alertAnswers = {c.way == Way::warningsOverwrite ? 1 : 0};

    ASSERT_TRUE(finish(f.model->saveActiveDocument(c.way == Way::saveAs)));
    EXPECT_EQ(f.prompts.alertsAsked.size(), c.way == Way::saveAs ? 0u : 1u);
    const QString written = c.way == Way::warningsOverwrite ? original : copy;
    EXPECT_EQ(savedBodyText(written), QStringLiteral("Ek beyan"));
    EXPECT_TRUE(unzipAccepts(written));
    EXPECT_FALSE(signedFile.verifies(written));
    EXPECT_EQ(
        CarriedEntriesForm::entriesBesideContent(written),
        (QList<CarriedEntriesForm::Entry>{CarriedEntriesForm::documentProperties(), CarriedEntriesForm::documentInformation()}));
    if (c.way != Way::warningsOverwrite) {
      EXPECT_TRUE(readBytesOf(original) == signedFile.file) << "the signed original was written";
    }
    EXPECT_EQ(tab->filePath(), written);
    EXPECT_EQ(tab->signatureReport().status, UDFSignatureStatus::unsigned_);
    EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()), c.toast);
    EXPECT_EQ(f.model->toast().toastDuration(), UDFStudioToast::Duration::untilRead);
  }
}

// After a save the page on screen is told that the content its pull read is saved, for its undo to
// come back to; only the page can tell whether it changed since. A report that came while the file
// was written (it waited for a pause in the typing, or was on its way) leaves the document modified
// only when the page's answer after the save says so, or when the page does not answer.
TEST(UDFStudioSaving, ThePageLearnsWhatWasSavedAndSaysWhatIsNot) {
  const struct {
    const char *name;
    std::optional<UDFEditorContentState> answer;
    bool dirty;
  } cases[] = {
      {"the report told of typing the pull held", UDFEditorContentState{}, false},
      {"typed after the pull", editedPageState(), true},
      {"the page did not answer", std::nullopt, true},
  };
  for (const auto &each : cases) {
    SCOPED_TRACE(each.name);
    StudioFixture f;
    UDFDocumentTab *tab = blankTabOnPage(f, QStringLiteral("Sayın Mahkeme"), true);
    const auto toldSaved = [&] {
      return std::count(f.bridge.executed.begin(), f.bridge.executed.end(), UDFEditorCommand::Kind::markSaved);
    };
    f.prompts.saveAnswers = {f.path(QStringLiteral("dilekce.udf"))};
    ASSERT_TRUE(finish(f.model->saveActiveDocument(false)));
    EXPECT_EQ(toldSaved(), 1);
    EXPECT_FALSE(tab->isDirty());

    const UDFEditorPageIdentity page{tab->id(), tab->loadRevision()};
    f.model->handleEditorContentChanged(page, 3, 20);
    f.bridge.deferSnapshots = true;
    QCoro::Task<bool> saving = f.model->saveActiveDocument(false);
    f.model->handleEditorContentChanged(page, 4, 25);
    f.bridge.contentState = each.answer;
    f.bridge.resolveSnapshot(snapshotWithText(QStringLiteral("Sayın Mahkeme, ek")));
    EXPECT_TRUE(finish(std::move(saving)));
    EXPECT_EQ(tab->isDirty(), each.dirty);
    EXPECT_EQ(toldSaved(), 2);
  }
}

TEST(UDFStudioSaving, ExportWritesTheChosenFileAndLeavesTheTabAsItWas) {
  StudioFixture f;
  finish(f.model->createFromTemplate(UDFTemplateLibrary::allTemplates().front()));
  UDFDocumentTab *tab = f.model->activeTab();
  f.bridge.show(*tab);
  f.bridge.snapshot = snapshotWithText(QStringLiteral("dışa aktarılan"));
  const QString target = f.path(QStringLiteral("out"));
  f.prompts.saveAnswers = {target};
  finish(f.model->exports().exportActiveDocument(UDFExportFormat::markdown));
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("dışa aktarılan")));
  EXPECT_TRUE(tab->isDirty());
  EXPECT_TRUE(tab->filePath().isEmpty());
  EXPECT_FALSE(f.model->activity().isExporting());
  EXPECT_EQ(f.model->activity().lastCompletedRevealPath(), target);
  EXPECT_TRUE(f.model->activity().lastCompletedSummary()->startsWith(QStringLiteral("✓ Exported out (")));
  EXPECT_TRUE(f.prompts.savePanelsAsked[0].proposedName.endsWith(QStringLiteral(".md")));
}

TEST(UDFStudioSaving, AFailedExportKeepsTheLastSummary) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  finish(f.model->createNewBlankDocument());
  UDFBackEnds failing = UDFBackEnds::installed();
  failing.pdfPrint = [](std::shared_ptr<const UDFDocument>, QObject *) {
    return QtFuture::makeReadyFuture(UDFBackEnds::PDFResult(UDFConversionError::pdfRenderFailed(QStringLiteral("boom"))));
  };
  const InstalledBackEnds installed(failing);
  f.prompts.saveAnswers = {f.path(QStringLiteral("x.pdf"))};
  finish(f.model->exports().exportActiveDocument(UDFExportFormat::pdf));
  EXPECT_TRUE(f.model->toast().toastIsError());
  EXPECT_FALSE(f.model->activity().lastCompletedSummary());
  EXPECT_FALSE(f.model->activity().isExporting());
  EXPECT_FALSE(QFileInfo::exists(f.path(QStringLiteral("x.pdf"))));
}

// A save or an export that fails names the file it could not write, in the interface's
// language, and stays until read: the lawyer has to choose another place.
TEST(UDFStudioSaving, AFailedSaveOrExportNamesItsFileAndStaysUntilRead) {
  const struct {
    const char *name;
    VelkLanguage language;
    bool exporting;
    QString toast;
  } cases[] = {
      {"save", VelkLanguage::en, false, QStringLiteral("Could not save “dilekce.udf”: No such file or directory")},
      {"save in Turkish", VelkLanguage::tr, false,
       QStringLiteral("“dilekce.udf” kaydedilemedi: Böyle bir dosya ya da klasör yok")},
      {"export", VelkLanguage::en, true, QStringLiteral("Could not export “dilekce.txt”: No such file or directory")},
      {"export in Turkish", VelkLanguage::tr, true,
       QStringLiteral("“dilekce.txt” dışa aktarılamadı: Böyle bir dosya ya da klasör yok")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    StudioFixture f;
    f.model->setActiveEditorBridge(nullptr);
    f.model->setLanguage(c.language);
    finish(f.model->createNewBlankDocument());
    // A folder removed since the panel showed it.
    const QString target = f.path(QStringLiteral("kaldirilan-klasor/dilekce"));
    if (c.exporting) {
      f.prompts.saveAnswers = {target + QStringLiteral(".txt")};
      finish(f.model->exports().exportActiveDocument(UDFExportFormat::txt));
    } else {
      f.prompts.saveAnswers = {target + QStringLiteral(".udf")};
      EXPECT_FALSE(finish(f.model->saveActiveDocument(false)));
    }
    EXPECT_TRUE(f.model->toast().toastIsError());
    EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()), c.toast);
    EXPECT_EQ(f.model->toast().toastDuration(), UDFStudioToast::Duration::untilRead);
    EXPECT_GE(f.model->toast().toastRemainingMilliseconds(), 8000);
  }
}

// A template whose title holds a slash is proposed under a name without one, and a name typed
// into the panel that names a folder not there fails without making it; save, export and
// signature alike. Under the Turkish interface the system's words come in Turkish too.
TEST(UDFStudioSaving, ProposedNamesHoldNoSlashAndNoSaveMakesAFolder) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  f.model->setLanguage(VelkLanguage::tr);
  for (const UDFDocumentTemplate &documentTemplate : UDFTemplateLibrary::allTemplates()) {
    if (documentTemplate.id == QStringLiteral("azilname-yetki")) {
      finish(f.model->createFromTemplate(documentTemplate));
    }
  }
  UDFDocumentTab *tab = f.model->activeTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->title(), QStringLiteral("Yetki Belgesi / Tevkil.udf"));
  const QString unwanted = f.path(QStringLiteral("Yetki Belgesi "));
  f.prompts.saveAnswers = {f.path(QStringLiteral("Yetki Belgesi / Tevkil.udf"))};
  EXPECT_FALSE(finish(f.model->saveActiveDocument(false)));
  ASSERT_EQ(f.prompts.savePanelsAsked.size(), 1U);
  EXPECT_EQ(f.prompts.savePanelsAsked[0].proposedName, QStringLiteral("Yetki Belgesi - Tevkil.udf"));
  EXPECT_FALSE(QFileInfo::exists(unwanted));
  EXPECT_TRUE(f.model->toast().toastIsError());
  EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()),
            QStringLiteral("“ Tevkil.udf” kaydedilemedi: Böyle bir dosya ya da klasör yok"));
  EXPECT_TRUE(tab->filePath().isEmpty());

  f.prompts.saveAnswers = {f.path(QStringLiteral("Yetki Belgesi / Tevkil.md"))};
  finish(f.model->exports().exportActiveDocument(UDFExportFormat::markdown));
  EXPECT_EQ(f.prompts.savePanelsAsked.back().proposedName, QStringLiteral("Yetki Belgesi - Tevkil.md"));
  EXPECT_FALSE(QFileInfo::exists(unwanted));
  EXPECT_TRUE(f.model->toast().toastIsError());

  const UDFSigningOutcome signing = finish(f.model->documentOperations().signDocument(
      shownDocument(*f.model), [](const UDFDocument &document) -> UDFResult<UDFSignedDocument, QString> {
        return UDFSignedDocument{QByteArray("imzali"), document, {}};
      }));
  EXPECT_EQ(f.prompts.savePanelsAsked.back().proposedName, QStringLiteral("Yetki Belgesi - Tevkil-imzali.udf"));
  EXPECT_EQ(signing.kind, UDFSigningOutcome::Kind::cancelled) << "the fake panel had no answer left";

  f.prompts.saveAnswers = {f.path(QStringLiteral("Yetki Belgesi / Tevkil-imzali.udf"))};
  const UDFSigningOutcome refused = finish(f.model->documentOperations().signDocument(
      shownDocument(*f.model), [](const UDFDocument &document) -> UDFResult<UDFSignedDocument, QString> {
        return UDFSignedDocument{QByteArray("imzali"), document, {}};
      }));
  EXPECT_EQ(refused.kind, UDFSigningOutcome::Kind::failed);
  EXPECT_FALSE(QFileInfo::exists(unwanted));

  // The name as proposed is saved as it reads.
  f.prompts.saveAnswers = {f.path(QStringLiteral("Yetki Belgesi - Tevkil.udf"))};
  EXPECT_TRUE(finish(f.model->saveActiveDocument(false)));
  EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()), QStringLiteral("Kaydedildi: Yetki Belgesi - Tevkil.udf"));
}

// Panels start where the document lies; a new document's panels where the user went last.
TEST(UDFStudioSaving, PanelsStartInTheDocumentsFolderElseTheLastFolderChosen) {
  VELK_NEEDS_SAMPLES();
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  QTemporaryDir elsewhere;
  finish(f.model->openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"))));
  f.prompts.saveAnswers = {std::nullopt, elsewhere.path() + QStringLiteral("/yeni.udf"), std::nullopt};
  finish(f.model->saveActiveDocument(true));
  finish(f.model->exports().exportActiveDocument(UDFExportFormat::txt));
  finish(f.model->createNewBlankDocument());
  finish(f.model->presentOpenPanel());
  finish(f.model->saveActiveDocument(false));
  const QString documentFolder = f.folder.path();
  ASSERT_EQ(f.prompts.savePanelsAsked.size(), 3u);
  EXPECT_EQ(f.prompts.savePanelsAsked[0].directory, documentFolder) << "save as";
  EXPECT_EQ(f.prompts.savePanelsAsked[1].directory, documentFolder) << "export";
  ASSERT_EQ(f.prompts.openPanelsAsked.size(), 1u);
  EXPECT_EQ(f.prompts.openPanelsAsked[0].directory, elsewhere.path()) << "open, new document";
  EXPECT_EQ(f.prompts.savePanelsAsked[2].directory, elsewhere.path()) << "save, new document";
}

// An export asks for its file once the page is read. A document handed over meanwhile (a second
// start) is in front by then, from another case's folder; the panel starts beside the document
// being exported all the same.
TEST(UDFStudioSaving, AnExportStartsBesideItsDocumentWhenAnotherCameForward) {
  VELK_NEEDS_SAMPLES();
  StudioFixture f;
  QTemporaryDir otherCase;
  finish(f.model->openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"), QStringLiteral("dilekce.udf"))));
  UDFDocumentTab *exported = f.model->activeTab();
  ASSERT_NE(exported, nullptr);
  f.bridge.show(*exported);
  f.bridge.deferSnapshots = true;
  QCoro::Task<void> exporting = f.model->exports().exportActiveDocument(UDFExportFormat::txt);
  ASSERT_EQ(f.bridge.snapshotRequests, 1);
  // The page goes as the document handed over comes forward.
  f.bridge.page.reset();
  const QString other = otherCase.path() + QStringLiteral("/baska-dava.udf");
  ASSERT_TRUE(QFile::copy(f.copySample(QStringLiteral("cover-letter.udf")), other));
  finish(f.model->openSingleFile(other));
  ASSERT_NE(f.model->activeTab(), exported);
  f.prompts.saveAnswers = {std::nullopt};
  f.bridge.resolveSnapshot(snapshotWithText(QStringLiteral("Sayın Hakim")));
  finish(std::move(exporting));
  ASSERT_EQ(f.prompts.savePanelsAsked.size(), 1u);
  EXPECT_EQ(f.prompts.savePanelsAsked[0].directory, f.folder.path());
  EXPECT_EQ(f.prompts.savePanelsAsked[0].proposedName, QStringLiteral("dilekce.txt"));
}

// A document made of a file it is not saved over (a text imported, a scan read) has no file of
// its own; its save panel starts beside the file it came from, not where the last panel was.
TEST(UDFStudioSaving, ADocumentMadeOfAFileIsSavedBesideIt) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  QTemporaryDir sources;
  const QString text = sources.path() + QStringLiteral("/notlar.txt");
  QFile written(text);
  ASSERT_TRUE(written.open(QIODevice::WriteOnly));
  written.write("Dava notları\n");
  written.close();
  f.prompts.saveAnswers = {std::nullopt, std::nullopt};
  finish(f.model->openSingleFile(text));
  ASSERT_EQ(f.model->activeTab()->title(), QStringLiteral("notlar.udf"));
  finish(f.model->saveActiveDocument(false));
  f.model->documentOperations().setScanRunner([](const QString &, UDFScanImportMode) {
    return QtFuture::makeReadyFuture(UDFDocumentOperations::ScanResult(UDFTemplateLibrary::makeBlankA4()));
  });
  finish(f.model->documentOperations().importScan(sources.path() + QStringLiteral("/tarama.pdf"),
                                                  UDFScanImportMode::embeddedScannedPages));
  ASSERT_EQ(f.model->activeTab()->title(), QStringLiteral("tarama.udf"));
  finish(f.model->saveActiveDocument(false));
  ASSERT_EQ(f.prompts.savePanelsAsked.size(), 2u);
  EXPECT_EQ(f.prompts.savePanelsAsked[0].directory, sources.path()) << "imported text";
  EXPECT_EQ(f.prompts.savePanelsAsked[1].directory, sources.path()) << "scan";
}
