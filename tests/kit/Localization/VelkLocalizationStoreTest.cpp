// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/VelkLocalizationStore.h"

#include "tests/kit/Localization/StoreSupport.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

using L = VelkLanguage;

// The English text is both what a lookup searches for and what it returns when nothing is found,
// so a result equal to save means "not translated".
const QString save = QStringLiteral("Save");
const QString kaydet = QStringLiteral("Kaydet");

// Looks up by the English text alone, passing null as resolve's first argument. Without a Turkish
// text, L::tr falls back to English.
QString text(const VelkLocalizationStore &store, const QString &en, VelkLanguage language, const QString &tr = QString()) {
  return store.resolve(nullptr, en, tr, language);
}

using Store_lookup = StoreTest;

TEST_F(Store_lookup, englishAndTurkishNeverReadCatalogues) {
  write(folder("extra"), QStringLiteral("en.json"), R"j({"Save":"Sauver"})j");
  write(folder("extra"), QStringLiteral("tr.json"), R"j({"Save":"Kaydetme"})j");
  const VelkLocalizationStore store({folder("extra")});
  EXPECT_EQ(text(store, save, L::en, kaydet), save);
  EXPECT_EQ(text(store, save, L::tr, kaydet), kaydet);
  EXPECT_EQ(text(store, save, L::tr, QString()), save);
  EXPECT_EQ(text(store, save, L::de, kaydet), save); // Turkish is never shown for another language
}

// Overrides come before everything else, even for English and Turkish, which ignore catalogues.
// The empty "Open" in the pack does not blank the text: the lookup goes on to de.json and finds
// "Öffnen".
TEST_F(Store_lookup, overridesApplyToEveryLanguageAndSkipEmptyValues) {
  write(folder("packs"), QStringLiteral("custom.json"), R"j({"Save":"Keep","Open":"","menu.close":"Shut"})j");
  write(folder("extra"), QStringLiteral("de.json"), R"j({"Open":"Öffnen","Save":"Sichern"})j");
  VelkLocalizationStore store({folder("extra")});
  // nullopt means that the pack was loaded; otherwise the error is returned.
  ASSERT_EQ(store.loadJSONPack(folder("packs") + QStringLiteral("/custom.json")), std::nullopt);
  for (VelkLanguage language : {L::en, L::tr, L::de, L::ja}) {
    EXPECT_EQ(text(store, save, language, kaydet), QStringLiteral("Keep")) << language.rawValue().toStdString();
  }
  EXPECT_EQ(text(store, QStringLiteral("Open"), L::de), QStringLiteral("Öffnen"));
  // "menu.close" is found by its key; the English text "Close" is not in the pack.
  EXPECT_EQ(store.string(QStringLiteral("menu.close"), QStringLiteral("Close"), QString(), L::en), QStringLiteral("Shut"));
  // Clearing removes only the overrides, so German shows its catalogue again and English the
  // caller's text.
  store.clearCustomPack();
  EXPECT_EQ(text(store, save, L::de), QStringLiteral("Sichern"));
  EXPECT_EQ(text(store, save, L::en), save);
}

// The first lookup caches a catalogue even when no file exists, which spares the disk on later
// lookups. The price is that a file added afterwards stays unseen until reloadCatalogs() empties
// the cache.
TEST_F(Store_lookup, languageWithoutFilesIsSearchedOnce) {
  VelkLocalizationStore store({folder("extra")});
  EXPECT_EQ(text(store, save, L::de), save);
  EXPECT_TRUE(store.catalog(L::de)->isEmpty());
  write(folder("extra"), QStringLiteral("de.json"), R"j({"Save":"Sichern"})j");
  EXPECT_EQ(text(store, save, L::de), save); // the empty catalogue stays cached
  store.reloadCatalogs();
  EXPECT_EQ(text(store, save, L::de), QStringLiteral("Sichern"));
}

// The fallback works text by text: pt-PT has its own "Save" but takes "Open" from pt-BR. A
// language without any file, here zh-Hant, uses its parent throughout, and Spanish, which has no
// parent, ends at the English text.
TEST_F(Store_lookup, portugueseAndChineseFallBackToTheirParents) {
  write(folder("extra"), QStringLiteral("pt-BR.json"), R"j({"Save":"Salvar","Open":"Abrir"})j");
  write(folder("extra"), QStringLiteral("pt-PT.json"), R"j({"Save":"Guardar"})j");
  write(folder("extra"), QStringLiteral("zh-Hans.json"), R"j({"Save":"保存"})j");
  const VelkLocalizationStore store({folder("extra")});
  EXPECT_EQ(text(store, save, L::ptPT), QStringLiteral("Guardar"));
  EXPECT_EQ(text(store, QStringLiteral("Open"), L::ptPT), QStringLiteral("Abrir"));
  EXPECT_EQ(text(store, save, L::zhHant), QStringLiteral("保存"));
  EXPECT_EQ(text(store, save, L::es), save);
  EXPECT_EQ(text(store, save, L::zhHans), QStringLiteral("保存"));
}

// The finished text is matched against the English templates: "Page 2 of 7" fits "Page {0} of {1}"
// with 2 and 7, which then fill "Seite {0} von {1}". The template for "{0} files" has an empty
// translation and is passed over, so "4 files" stays English.
TEST_F(Store_lookup, cataloguesTranslateInterpolatedTexts) {
  write(folder("extra"), QStringLiteral("de.json"),
        R"j({"strings":{"Save":"Sichern"},"templates":{"Page {0} of {1}":"Seite {0} von {1}","{0} files":""}})j");
  const VelkLocalizationStore store({folder("extra")});
  EXPECT_EQ(text(store, QStringLiteral("Page 2 of 7"), L::de), QStringLiteral("Seite 2 von 7"));
  EXPECT_EQ(text(store, QStringLiteral("4 files"), L::de), QStringLiteral("4 files"));
}

using Store_files = StoreTest;

// Both folders hold the two forms of the same catalogue with different translations, so the answer
// tells which file was read: "Bild Signieren 4" can only come from the compressed one. The
// truncated file must not cost the language its plain catalogue.
TEST_F(Store_files, compressedFileWinsAndADamagedOneFallsBackToPlainJson) {
  VELK_NEEDS_FIXTURES();
  const QString english = QStringLiteral("Close Find 4");
  write(folder("good"), QStringLiteral("de.json.lzfse"), TestPaths::readFixture(QStringLiteral("lzfse/small.json.lzfse")));
  write(folder("good"), QStringLiteral("de.json"), R"j({"Close Find 4":"plain"})j");
  write(folder("damaged"), QStringLiteral("de.json.lzfse"), TestPaths::readFixture(QStringLiteral("lzfse/truncated.json.lzfse")));
  write(folder("damaged"), QStringLiteral("de.json"), R"j({"Close Find 4":"plain"})j");
  EXPECT_EQ(text(VelkLocalizationStore({folder("good")}), english, L::de), QStringLiteral("Bild Signieren 4"));
  EXPECT_EQ(text(VelkLocalizationStore({folder("damaged")}), english, L::de), QStringLiteral("plain"));
}

// Folders are merged text by text in the order newer, older, custom, shared. "Print" is in both
// older and custom, and older wins; "Undo" is in newer and older, and newer wins; "Close" exists
// only in the shared folder and still gets through. A pack with strings and a flat map can be
// merged with each other.
TEST_F(Store_files, foldersAreMergedEarlierWinning) {
  const QString shared = VelkLocalizationStore::sharedSuiteLocalizationsDirectory();
  write(shared, QStringLiteral("fr.json"), R"j({"Save":"Enregistrer (partagé)","Open":"Ouvrir","Close":"Fermer"})j");
  write(VelkLocalizationStore::customLanguagePacksDirectory(), QStringLiteral("fr.json"),
        R"j({"strings":{"Save":"Enregistrer (perso)","Open":"","Print":"Imprimer (perso)"}})j");
  write(folder("older"), QStringLiteral("fr.json"), R"j({"Print":"Imprimer (ancien)","Undo":"Annuler (ancien)"})j");
  write(folder("newer"), QStringLiteral("fr.json"), R"j({"Undo":"Annuler"})j");
  VelkLocalizationStore store({folder("older")});
  // A folder registered later goes to the front, ahead of those given to the constructor.
  store.registerSearchDirectory(folder("newer"));
  EXPECT_EQ(store.extraSearchDirectories(), (QStringList{folder("newer"), folder("older")}));
  EXPECT_EQ(text(store, save, L::fr), QStringLiteral("Enregistrer (perso)"));
  EXPECT_EQ(text(store, QStringLiteral("Open"), L::fr), QStringLiteral("Ouvrir")); // an empty value hides nothing
  EXPECT_EQ(text(store, QStringLiteral("Close"), L::fr), QStringLiteral("Fermer"));
  EXPECT_EQ(text(store, QStringLiteral("Print"), L::fr), QStringLiteral("Imprimer (ancien)"));
  EXPECT_EQ(text(store, QStringLiteral("Undo"), L::fr), QStringLiteral("Annuler"));
}

// Folders are listed whether or not they exist, except for the program's own, which appears only
// when it is on disk; the expected list is built the same way. Custom lies inside the shared
// folder, so the fixture's clean-up removes it as well.
TEST_F(Store_files, candidateFoldersInOrder) {
  const VelkLocalizationStore store({folder("a"), folder("b")});
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  EXPECT_EQ(VelkLocalizationStore::sharedSuiteLocalizationsDirectory(), data + QStringLiteral("/Quorvane/Localizations"));
  QStringList expected{folder("a"), folder("b"), data + QStringLiteral("/Quorvane/Localizations/Custom")};
  if (QDir(VelkLocalizationStore::programLocalizationsDirectory()).exists()) {
    expected.append(VelkLocalizationStore::programLocalizationsDirectory());
  }
  expected.append(data + QStringLiteral("/Quorvane/Localizations"));
  EXPECT_EQ(store.candidateDirectories(), expected);
  EXPECT_FALSE(QDir(VelkLocalizationStore::customLanguagePacksDirectory()).exists()); // nothing is created
}

// Where expected equals en, the file contributed nothing and the caller's text came back.
struct FileFormCase {
  const char *what;
  QByteArray json;
  const char *en;
  const char *expected;
};

// A file is tried as a pack first and then as a flat map of texts. With neither strings nor
// templates, {"code":"it",...} counts as a flat map, so "code" itself translates to "it". The text
// "no" for isRTL spoils the pack but is fine in a flat map, whereas the number in "count" makes a
// flat map useless, including its valid "Save".
TEST_F(Store_files, packsFlatMapsAndBrokenFiles) {
  const FileFormCase cases[] = {
      {"pack with informative fields only is read as a flat map", R"j({"code":"it","nativeName":"Italiano"})j", "code", "it"},
      {"pack with strings", R"j({"code":"it","isRTL":false,"strings":{"Save":"Salva"}})j", "Save", "Salva"},
      {"wrongly typed field makes it a flat map", R"j({"isRTL":"no","Save":"Salva"})j", "Save", "Salva"},
      {"flat map with a non-text value is unusable", R"j({"Save":"Salva","count":3})j", "Save", "Save"},
      {"not JSON", "Save = Salva", "Save", "Save"},
      {"a JSON array", R"j(["Save","Salva"])j", "Save", "Save"},
      {"empty translation counts as missing", R"j({"strings":{"Save":""}})j", "Save", "Save"},
  };
  for (const FileFormCase &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with an empty folder and a new store, so neither a file nor a cached
    // catalogue carries over.
    QDir(folder("forms")).removeRecursively();
    write(folder("forms"), QStringLiteral("it.json"), c.json);
    EXPECT_EQ(text(VelkLocalizationStore({folder("forms")}), QString::fromUtf8(c.en), L::it), QString::fromUtf8(c.expected));
  }
}

// The path ending in "/." is recognised as the folder already listed, so it is not added twice.
// Registering still empties the cache, which is why sv.json is found without a call to
// reloadCatalogs().
TEST_F(Store_files, registeringAKnownFolderOnlyEmptiesTheCache) {
  VelkLocalizationStore store({folder("extra")});
  EXPECT_EQ(text(store, save, L::sv), save);
  write(folder("extra"), QStringLiteral("sv.json"), R"j({"Save":"Spara"})j");
  store.registerSearchDirectory(folder("extra") + QStringLiteral("/."));
  EXPECT_EQ(store.extraSearchDirectories(), QStringList{folder("extra")});
  EXPECT_EQ(text(store, save, L::sv), QStringLiteral("Spara"));
}

using Store_customPack = StoreTest;

// A valid pack is loaded first so that there is something to lose; after three different failures
// "Keep" must still be there. The ending .LZFSE is recognised in capitals too, since that file is
// reported as not decompressible and not as a bad pack.
TEST_F(Store_customPack, failuresLeaveTheOverridesAlone) {
  VELK_NEEDS_FIXTURES();
  write(folder("p"), QStringLiteral("good.json"), R"j({"Save":"Keep"})j");
  write(folder("p"), QStringLiteral("array.json"), R"j([1,2])j");
  write(folder("p"), QStringLiteral("bad.json.LZFSE"), TestPaths::readFixture(QStringLiteral("lzfse/truncated.json.lzfse")));
  VelkLocalizationStore store;
  ASSERT_EQ(store.loadJSONPack(folder("p") + QStringLiteral("/good.json")), std::nullopt);
  EXPECT_EQ(store.loadJSONPack(folder("p") + QStringLiteral("/missing.json")), VelkLocalizationPackError::unreadable);
  EXPECT_EQ(store.loadJSONPack(folder("p") + QStringLiteral("/bad.json.LZFSE")), VelkLocalizationPackError::notDecompressible);
  EXPECT_EQ(store.loadJSONPack(folder("p") + QStringLiteral("/array.json")), VelkLocalizationPackError::notAPack);
  EXPECT_EQ(text(store, save, L::en), QStringLiteral("Keep"));
}

// A custom pack belongs to no language: the one named de.json.lzfse changes English texts as well.
// Only its strings become overrides, so "Page 3" stays as it is despite a matching template.
TEST_F(Store_customPack, compressedPackGivesItsStringsNotItsTemplates) {
  VELK_NEEDS_FIXTURES();
  write(folder("p"), QStringLiteral("de.json.lzfse"), TestPaths::readFixture(QStringLiteral("lzfse/small.json.lzfse")));
  write(folder("p"), QStringLiteral("t.json"), R"j({"strings":{"Save":"Keep"},"templates":{"Page {0}":"Seite {0}"}})j");
  VelkLocalizationStore store;
  ASSERT_EQ(store.loadJSONPack(folder("p") + QStringLiteral("/de.json.lzfse")), std::nullopt);
  EXPECT_EQ(text(store, QStringLiteral("Close Find 4"), L::en), QStringLiteral("Bild Signieren 4"));
  ASSERT_EQ(store.loadJSONPack(folder("p") + QStringLiteral("/t.json")), std::nullopt);
  EXPECT_EQ(text(store, save, L::en), QStringLiteral("Keep"));
  EXPECT_EQ(text(store, QStringLiteral("Page 3"), L::de), QStringLiteral("Page 3"));
  EXPECT_EQ(text(store, QStringLiteral("Close Find 4"), L::en), QStringLiteral("Close Find 4")); // replaced as a whole
}

} // namespace
