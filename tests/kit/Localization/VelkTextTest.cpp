// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/VelkLanguageNotifier.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/foundation/VelkKitBundle.h"

#include "tests/kit/Localization/LanguageSupport.h"
#include "tests/kit/Localization/StoreSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <thread>
#include <vector>

namespace {

using L = VelkLanguage;

using VelkText_fastPath = StoreTest;

// The English and Turkish path hands back the caller's own text: no copy is made.
TEST_F(VelkText_fastPath, englishAndTurkishShareTheCallersText) {
  // The shared store lives as long as the process, and an override left in it would replace the
  // caller's text.
  VelkLocalizationStore::shared().clearCustomPack();
  const QString en = QString::fromUtf8("Save the document");
  const QString tr = QString::fromUtf8("Belgeyi kaydet");
  // constData() returns the address of the buffer, so equality here means shared storage and not
  // merely equal text.
  EXPECT_EQ(velkText(en, tr, L::en).constData(), en.constData());
  EXPECT_EQ(velkText(en, tr, L::tr).constData(), tr.constData());
  EXPECT_EQ(velkText(en, QString(), L::tr).constData(), en.constData());
  EXPECT_EQ(velkText(en, tr, QStringLiteral("doc.save"), L::en).constData(), en.constData());
}

TEST_F(VelkText_fastPath, sharedStoreReadsTheSharedFolder) {
  write(VelkLocalizationStore::sharedSuiteLocalizationsDirectory(), QStringLiteral("ko.json"), R"j({"Save":"저장"})j");
  // The shared store may already have cached a Korean catalogue, perhaps an empty one, before the
  // file was written.
  VelkLocalizationStore::shared().reloadCatalogs();
  EXPECT_EQ(velkText(QStringLiteral("Save"), QStringLiteral("Kaydet"), L::ko), QStringLiteral("저장"));
  // Drops the Korean catalogue again, or it would outlive its file and reach later tests.
  VelkLocalizationStore::shared().reloadCatalogs();
}

using VelkText_languageChange = LanguageTest;

// The new language's catalogue is loaded before anyone hears of the change: a view that
// redraws on the notification finds it cached even if the file is gone by then.
TEST_F(VelkText_languageChange, catalogueIsWarmBeforeTheNotification) {
  const QString shared = VelkLocalizationStore::sharedSuiteLocalizationsDirectory();
  StoreTest::write(shared, QStringLiteral("fi.json"), R"({"Save":"Tallenna"})");
  StoreTest::write(shared, QStringLiteral("da.json"), R"({"Save":"Gem"})");
  VelkLocalizationStore::shared().reloadCatalogs();
  QStringList seen;
  // With a direct connection the handler runs inside setCurrent(), before that call returns. It
  // deletes the file first and looks the text up afterwards, so a right answer can only come from
  // the cache.
  const QMetaObject::Connection connection = QObject::connect(
      &VelkLanguageNotifier::shared(), &VelkLanguageNotifier::languageDidChange, &VelkLanguageNotifier::shared(),
      [&](VelkLanguage language) {
        QFile::remove(shared + u'/' + language.rawValue() + QStringLiteral(".json"));
        seen.append(velkText(QStringLiteral("Save"), QStringLiteral("Kaydet"), language));
      },
      Qt::DirectConnection);
  VelkLanguage::setCurrent(L::fi);
  // Covers the second way to change the language: setFollowSystem() resolves da-DK to Danish and
  // has to load da.json before it notifies, just as setCurrent() does for Finnish.
  useSystemLanguages({QStringLiteral("da-DK")});
  VelkLanguage::setFollowSystem();
  // The receiver is the shared notifier, which outlives this test, so the connection would not end
  // by itself and the handler would later use the destroyed locals seen and shared.
  QObject::disconnect(connection);
  VelkLocalizationStore::shared().reloadCatalogs();
  EXPECT_EQ(seen, (QStringList{QStringLiteral("Tallenna"), QStringLiteral("Gem")}));
}

// Readers on several threads while another thread swaps packs and empties the cache: every
// answer is one of the valid ones (the sanitizer build watches for races on freed data).
TEST_F(VelkText_fastPath, concurrentReadersSeeWholeAnswers) {
  write(folder("c"), QStringLiteral("de.json"), R"({"Save":"Sichern"})");
  write(folder("c"), QStringLiteral("pack.json"), R"({"Save":"Keep"})");
  VelkLocalizationStore store({folder("c")});
  std::atomic<bool> wrong{false};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    // t is copied because the loop goes on changing it; the store and the flag are used by
    // reference and must outlive the threads.
    readers.emplace_back([&, t] {
      // Even t reads English and odd t German, which gives two readers for each language.
      const VelkLanguage language = t % 2 ? VelkLanguage(L::de) : VelkLanguage(L::en);
      for (int i = 0; i < 2000; ++i) {
        const QString answer = store.resolve(nullptr, QStringLiteral("Save"), QStringLiteral("Kaydet"), language);
        // "Keep" is right while the pack is loaded, otherwise "Sichern" for German or "Save" for
        // English. An untranslated "Save" for German, or "Kaydet" for either, counts as wrong.
        const bool valid = answer == QStringLiteral("Keep") ||
                           answer == (language == L::de ? QStringLiteral("Sichern") : QStringLiteral("Save"));
        if (!valid) {
          wrong = true;
        }
      }
    });
  }
  // Even rounds load the pack and odd ones clear it, and every round empties the catalogue cache,
  // so the readers keep meeting both changes.
  for (int i = 0; i < 200; ++i) {
    if (i % 2) {
      store.clearCustomPack();
    } else {
      EXPECT_EQ(store.loadJSONPack(folder("c") + QStringLiteral("/pack.json")), std::nullopt);
    }
    store.reloadCatalogs();
  }
  // All readers must be joined before the store goes out of scope; destroying a thread that is
  // still joinable would also end the program.
  for (std::thread &reader : readers) {
    reader.join();
  }
  EXPECT_FALSE(wrong);
}

// resource() takes the name and the extension separately and returns a path, which is empty when
// there is no such resource.
TEST(KitBundle_resources, holdTheDefaultModelCatalogue) {
  const QString path = VelkKitBundle::resource(QStringLiteral("ai-models-default"), QStringLiteral("json"));
  ASSERT_FALSE(path.isEmpty());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject catalogue = QJsonDocument::fromJson(file.readAll()).object();
  // toInt() gives 0 for a missing or non-numeric value, so 1 also shows that the key was read.
  EXPECT_EQ(catalogue.value(QStringLiteral("schemaVersion")).toInt(), 1);
  EXPECT_TRUE(catalogue.value(QStringLiteral("models")).isArray());
  EXPECT_TRUE(VelkKitBundle::resource(QStringLiteral("missing"), QStringLiteral("json")).isEmpty());
}

} // namespace
