// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/VelkLanguage.h"
#include "kit/Localization/VelkLanguageNotifier.h"
#include "kit/Localization/VelkLanguagePersistenceGuard.h"
#include "kit/Localization/VelkLanguageSelection.h"

#include "tests/kit/Localization/LanguageSupport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSet>
#include <QSettings>
#include <QThread>

#include <thread>

namespace {

using L = VelkLanguage;

using Language_preference = LanguageTest;

// The fixture's system languages resolve to French, so fr is the expected answer here and wherever
// this file falls back to the system without setting other languages first.
TEST_F(Language_preference, nothingStoredFollowsTheSystem) {
  EXPECT_EQ(VelkLanguage::storedPreferenceCode(), QStringLiteral("system"));
  EXPECT_TRUE(VelkLanguage::isFollowingSystem());
  EXPECT_EQ(VelkLanguageSelection::current(), VelkLanguageSelection::system());
  EXPECT_EQ(VelkLanguage::current(), L::fr);
}

// A QVariant holds the stored value so that a case can also store something other than text, such
// as a string list.
struct StoredCase {
  QVariant stored;
  const char *code;
  bool following;
  VelkLanguage current;
};

// The stored text is trimmed but otherwise handed back as it was: " de \n" gives "de", while
// "SYSTEM" keeps its capitals and still counts as following the system. An unknown "xx" does not
// count as following, yet the current language is the system's fr. Blank text and a list read as
// if nothing were stored.
TEST_F(Language_preference, storedValuesAreReadTolerantly) {
  const StoredCase cases[] = {
      {QStringLiteral(" de \n"), "de", false, L::de},     {QStringLiteral("SYSTEM"), "SYSTEM", true, L::fr},
      {QStringLiteral("xx"), "xx", false, L::fr},         {QStringLiteral("   "), "system", true, L::fr},
      {QStringLiteral("pt_pt"), "pt_pt", false, L::ptPT}, {QStringList{QStringLiteral("de")}, "system", true, L::fr},
  };
  for (const StoredCase &c : cases) {
    SCOPED_TRACE(c.code);
    storePreference(c.stored);
    EXPECT_EQ(VelkLanguage::storedPreferenceCode(), QString::fromLatin1(c.code));
    EXPECT_EQ(VelkLanguage::isFollowingSystem(), c.following);
    EXPECT_EQ(VelkLanguage::current(), c.current);
  }
}

// Each change of the list must show in the next call without any reset, so a cached answer would
// fail here. Serbian is not supported: with fr-CA behind it the answer is fr, alone it is en.
TEST_F(Language_preference, systemLanguagesAreReadAfreshOnEveryCall) {
  useSystemLanguages({QStringLiteral("sr-RS"), QStringLiteral("fr-CA")});
  EXPECT_EQ(VelkLanguage::systemResolved(), L::fr);
  useSystemLanguages({QStringLiteral("sr-RS")});
  EXPECT_EQ(VelkLanguage::systemResolved(), L::en);
  useSystemLanguages({});
  EXPECT_EQ(VelkLanguage::current(), L::en);
  // C and POSIX name no language and are skipped, so the third entry decides.
  useSystemLanguages({QStringLiteral("C"), QStringLiteral("POSIX"), QStringLiteral("ja-JP")});
  EXPECT_EQ(VelkLanguage::current(), L::ja);
}

TEST_F(Language_preference, selectionOfAFixedLanguage) {
  storePreference(QStringLiteral("de"));
  EXPECT_EQ(VelkLanguageSelection::current(), VelkLanguageSelection::explicitLanguage(L::de));
  // system() resolves through the system languages even while "de" is stored; the stored
  // preference only matters to current().
  EXPECT_EQ(VelkLanguageSelection::system().resolvedLanguage(), L::fr);
  EXPECT_EQ(VelkLanguageSelection::explicitLanguage(L::tr).resolvedLanguage(), L::tr);
  // Equal selections must also hash alike: the two German ones collapse, which leaves two entries
  // from three.
  const QSet<VelkLanguageSelection> set{VelkLanguageSelection::system(), VelkLanguageSelection::explicitLanguage(L::de),
                                        VelkLanguageSelection::explicitLanguage(L::de)};
  EXPECT_EQ(set.size(), 2);
}

using Language_setCurrent = LanguageTest;

TEST_F(Language_setCurrent, storesAndAnnouncesTheLanguage) {
  VelkLanguage::setCurrent(L::de);
  EXPECT_EQ(storedPreference().toString(), QStringLiteral("de"));
  EXPECT_EQ(notifications, QList<VelkLanguage>{L::de});
  EXPECT_EQ(VelkLanguage::current(), L::de);
  EXPECT_FALSE(VelkLanguage::isFollowingSystem());
}

// While the guard is raised, setCurrent skips the write but still notifies. The guard is shared by
// the whole process, so each raise needs its lower, or later tests would find their changes
// unsaved.
TEST_F(Language_setCurrent, suppressedPersistenceOnlyAnnounces) {
  storePreference(QStringLiteral("system"));
  VelkLanguagePersistenceGuard::shared().raise();
  VelkLanguage::setCurrent(L::de);
  VelkLanguagePersistenceGuard::shared().lower();
  EXPECT_EQ(storedPreference().toString(), QStringLiteral("system"));
  EXPECT_EQ(notifications, QList<VelkLanguage>{L::de});
}

TEST_F(Language_setCurrent, guardNeverDropsBelowZero) {
  VelkLanguagePersistenceGuard &guard = VelkLanguagePersistenceGuard::shared();
  const qint64 before = guard.depth();
  // Runs before + 1 times, one lower more than the depth found: from 0 that is a single call,
  // which must leave 0 and not -1.
  for (qint64 i = 0; i <= before; ++i) {
    guard.lower();
  }
  EXPECT_EQ(guard.depth(), 0);
  guard.lower();
  EXPECT_EQ(guard.depth(), 0);
}

TEST_F(Language_setCurrent, followSystemStoresSystemAndAnnouncesTheSystemLanguage) {
  storePreference(QStringLiteral("de"));
  VelkLanguagePersistenceGuard::shared().raise(); // following the system is stored regardless
  VelkLanguage::setFollowSystem();
  VelkLanguagePersistenceGuard::shared().lower();
  EXPECT_EQ(storedPreference().toString(), QStringLiteral("system"));
  // The notification carries the resolved language, fr, and not the word "system" that was stored.
  EXPECT_EQ(notifications, QList<VelkLanguage>{L::fr});
}

// The guard is one level higher while the callback runs, so setCurrent(tr) inside it is announced
// but cannot overwrite "system". The notifications come as fr, then tr, because the system
// language is announced before the callback starts.
TEST_F(Language_setCurrent, applyFollowSystemKeepsSystemStoredThroughTheCallback) {
  storePreference(QStringLiteral("de"));
  const qint64 depthBefore = VelkLanguagePersistenceGuard::shared().depth();
  // Starts at -1, a depth the guard cannot have, so a callback that never ran fails the check
  // below.
  qint64 depthInside = -1;
  VelkLanguage::applyFollowSystem([&] {
    depthInside = VelkLanguagePersistenceGuard::shared().depth();
    VelkLanguage::setCurrent(L::tr);
  });
  EXPECT_EQ(depthInside, depthBefore + 1);
  EXPECT_EQ(VelkLanguagePersistenceGuard::shared().depth(), depthBefore);
  EXPECT_EQ(storedPreference().toString(), QStringLiteral("system"));
  EXPECT_EQ(notifications, (QList<VelkLanguage>{L::fr, L::tr}));
}

TEST_F(Language_setCurrent, notifierIsNamedAfterTheNotification) {
  EXPECT_EQ(VelkLanguageNotifier::shared().objectName(), QStringLiteral("com.quorvane.languageDidChange"));
}

// A change made on a worker thread reaches a view on the main thread through a queued
// connection, carrying the language.
TEST_F(Language_setCurrent, changeOnAWorkerReachesTheMainThreadQueued) {
  QObject view;
  QList<VelkLanguage> delivered;
  QObject::connect(
      &VelkLanguageNotifier::shared(), &VelkLanguageNotifier::languageDidChange, &view,
      [&](VelkLanguage language) {
        EXPECT_EQ(QThread::currentThread(), view.thread());
        delivered.append(language);
      },
      Qt::QueuedConnection);
  std::thread worker([] { VelkLanguage::setCurrent(L::uk); });
  // Joining first makes sure the signal has been emitted. The list is still empty then, because a
  // queued call waits until the main thread handles its events.
  worker.join();
  EXPECT_TRUE(delivered.isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(delivered, QList<VelkLanguage>{L::uk});
  EXPECT_EQ(notifications, QList<VelkLanguage>{L::uk});
}

// The cases in the table below all expect a language; only an undefined value, checked apart from
// it, gives nullopt.
struct JsonCase {
  const char *json; // one JSON value, wrapped in an array to parse it
  std::optional<VelkLanguage> expected;
};

using Language_json = LanguageTest;

// Whatever is present decodes to some language: numbers, null, empty text and unknown names all
// end at the system's fr, just as "system" does. Only a value that is not there at all gives
// nullopt, so callers can tell a missing key from a bad one.
TEST_F(Language_json, decodesTolerantlyAndEncodesTheRawValue) {
  const JsonCase cases[] = {
      {"\"pt_br\"", L::ptBR}, {"\"pt-BR\"", L::ptBR}, {"\"system\"", L::fr}, {"\"SYSTEM\"", L::fr},  {"\"\"", L::fr},
      {"\" de \"", L::de},    {"42", L::fr},          {"null", L::fr},       {"\"klingon\"", L::fr}, {"\"zh-TW\"", L::zhHant},
  };
  for (const JsonCase &c : cases) {
    // For 42 this parses [42] and takes element 0, a JSON number.
    const QJsonValue value = QJsonDocument::fromJson(QByteArray("[") + c.json + "]").array().at(0);
    EXPECT_EQ(VelkLanguage::fromJson(value), c.expected) << c.json;
  }
  EXPECT_EQ(VelkLanguage::fromJson(QJsonValue(QJsonValue::Undefined)), std::nullopt);
  EXPECT_EQ(VelkLanguage(L::zhHans).toJson(), QJsonValue(QStringLiteral("zh-Hans")));
  for (VelkLanguage language : VelkLanguage::allCases()) {
    EXPECT_EQ(VelkLanguage::fromJson(language.toJson()), language);
  }
}

} // namespace
