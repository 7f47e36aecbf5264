// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkSuiteApp.h"

#include <QDir>
#include <QFile>
#include <QJsonValue>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Checks the registry of suite applications and how one is found, recognised as running and
// launched. FakeDesktop stands in for the real desktop: env() hands out callbacks that read its
// two temporary folders and its running list, and that record what was activated or opened.
// launch() is expected to prefer a running application, then an installed entry, and to fail when
// there is neither. A test changes the fake and then calls env() again, so each step sees the
// current state.
struct FakeDesktop {
  QTemporaryDir home;
  QTemporaryDir system;
  QList<VelkRunningApp> running;
  QList<VelkRunningApp> activated;
  QStringList opened;

  // The callbacks capture this, so the FakeDesktop must outlive the environments made from it.
  VelkSuiteAppEnvironment env() {
    VelkSuiteAppEnvironment e;
    e.homeDirectory = [this] { return home.path(); };
    e.systemApplicationsDirectory = [this] { return system.path(); };
    e.runningApplications = [this] { return running; };
    // Reports success after noting the call, so the result of launch() depends only on which path
    // was chosen.
    e.activate = [this](const VelkRunningApp &r) {
      activated.append(r);
      return true;
    };
    e.open = [this](const QString &path) {
      opened.append(path);
      return true;
    };
    return e;
  }
  // The per-user folder lies below the home directory and does not exist at first, so it is
  // created here; the system folder is the temporary directory itself.
  QString installUser(VelkSuiteApp app) {
    QDir(home.path()).mkpath(QStringLiteral(".local/share/applications"));
    return touch(home.path() + QStringLiteral("/.local/share/applications/") + app.desktopEntryName());
  }
  QString installSystem(VelkSuiteApp app) { return touch(system.path() + QLatin1Char('/') + app.desktopEntryName()); }
  // An empty file is enough, because the entry is looked up by its name and place. The check is
  // non-fatal since a function that returns a value cannot use ASSERT.
  static QString touch(const QString &path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return path;
  }
};

} // namespace

TEST(VelkSuiteApp_registry, fiftyDistinctAppsWithTheNamedRowsInPlace) {
  const auto &all = VelkSuiteApp::allCases();
  QSet<QString> names;
  for (const VelkSuiteApp app : all) {
    EXPECT_TRUE(app.rawValue().startsWith(QStringLiteral("Velk"))) << app.rawValue().toStdString();
    EXPECT_FALSE(app.symbolName().isEmpty());
    names.insert(app.rawValue());
  }
  // Names are gathered in a set, so 50 means fifty different names and not just fifty rows.
  EXPECT_EQ(names.size(), 50);
  // Positions count from one and are turned into indexes below by subtracting one. Moving a listed
  // application in the registry breaks this table.
  const std::vector<std::tuple<int, QString, QString>> named{{1, "VelkReaper", "xmark.octagon.fill"},
                                                             {2, "VelkMemory", "memorychip.fill"},
                                                             {3, "VelkSensor", "waveform.path.ecg"},
                                                             {7, "VelkWorkSession", "timer"},
                                                             {8, "VelkPlanner", "checklist.checked"},
                                                             {29, "VelkPlayer", "music.note.list"},
                                                             {31, "VelkSoundBoard", "slider.horizontal.3"},
                                                             {32, "VelkKnowledge", "brain.head.profile"},
                                                             {50, "VelkConsole", "bubble.left.and.bubble.right.fill"}};
  for (const auto &[position, raw, symbol] : named) {
    EXPECT_EQ(all[static_cast<size_t>(position - 1)].rawValue(), raw);
    EXPECT_EQ(all[static_cast<size_t>(position - 1)].symbolName(), symbol);
  }
  // The identifier uses the lower-cased name, while the raw value keeps its capitals.
  EXPECT_EQ(VelkSuiteApp(VelkSuiteApp::velkMemory).bundleIdentifier(), QStringLiteral("com.quorvane.velkmemory"));
}

TEST(VelkSuiteApp_json, onlyTheExactDisplayNameDecodes) {
  EXPECT_EQ(VelkSuiteApp::fromJson(QJsonValue(QStringLiteral("VelkMemory"))), VelkSuiteApp(VelkSuiteApp::velkMemory));
  // Neither another case nor a trailing blank is forgiven.
  for (const char *wrong : {"velkMemory", "VELKMEMORY", "velkmemory", "VelkMemory ", "", "VelkEditor"})
    EXPECT_FALSE(VelkSuiteApp::fromJson(QJsonValue(QString::fromUtf8(wrong)))) << wrong;
  EXPECT_FALSE(VelkSuiteApp::fromJson(QJsonValue(2)));
  EXPECT_EQ(VelkSuiteApp(VelkSuiteApp::velkPlanner).toJson(), QJsonValue(QStringLiteral("VelkPlanner")));
}

TEST(VelkSuiteApp_installed, userEntryWinsOverSystemEntryAndNoneMeansNotInstalled) {
  FakeDesktop desktop;
  const VelkSuiteApp memory = VelkSuiteApp::velkMemory;
  EXPECT_FALSE(memory.installedURL(desktop.env()));
  EXPECT_FALSE(memory.isInstalled(desktop.env()));
  const QString system = desktop.installSystem(memory);
  EXPECT_EQ(memory.installedURL(desktop.env()), system);
  const QString user = desktop.installUser(memory);
  // The system entry is still there, so this shows precedence and not merely a fallback.
  EXPECT_EQ(memory.installedURL(desktop.env()), user);
  EXPECT_FALSE(VelkSuiteApp(VelkSuiteApp::velkSensor).isInstalled(desktop.env()));
}

TEST(VelkSuiteApp_running, matchesIdentifierOrNameIgnoringCase) {
  FakeDesktop desktop;
  const VelkSuiteApp memory = VelkSuiteApp::velkMemory;
  EXPECT_FALSE(memory.isRunning(desktop.env()));
  // Only the identifier is given, in another case; the next step gives only the name.
  desktop.running = {{QStringLiteral("com.quorvane.VelkMemory"), std::nullopt}};
  EXPECT_TRUE(memory.isRunning(desktop.env()));
  desktop.running = {{std::nullopt, QStringLiteral("velkmemory")}};
  EXPECT_TRUE(memory.isRunning(desktop.env()));
  // A matching name is enough even beside a foreign identifier.
  desktop.running = {{QStringLiteral("org.example.other"), QStringLiteral("VelkMemory")}};
  EXPECT_TRUE(memory.isRunning(desktop.env()));
  // The whole text must match: an identifier with one more letter fails, and so does part of the
  // name.
  desktop.running = {{QStringLiteral("com.quorvane.velkmemoryx"), QStringLiteral("Memory")}};
  EXPECT_FALSE(memory.isRunning(desktop.env()));
}

TEST(VelkSuiteApp_launch, activatesARunningAppElseOpensTheInstalledOneElseFails) {
  FakeDesktop desktop;
  const VelkSuiteApp memory = VelkSuiteApp::velkMemory;
  // Nothing is installed or running yet, so there is nothing to launch.
  EXPECT_FALSE(memory.launch(desktop.env()));
  const QString entry = desktop.installSystem(memory);
  EXPECT_TRUE(memory.launch(desktop.env()));
  EXPECT_EQ(desktop.opened, QStringList{entry});
  // Another application comes first in the list, so launch() has to pick the matching entry and
  // not the front one.
  desktop.running = {{std::nullopt, QStringLiteral("VelkSensor")}, {QStringLiteral("com.quorvane.velkmemory"), std::nullopt}};
  EXPECT_TRUE(memory.launch(desktop.env()));
  ASSERT_EQ(desktop.activated.size(), 1);
  EXPECT_EQ(desktop.activated.front().bundleIdentifier, QStringLiteral("com.quorvane.velkmemory"));
  // Still the one opening from before: the application is installed too, but being activated keeps
  // it from being opened again.
  EXPECT_EQ(desktop.opened.size(), 1);
}

TEST(VelkSuiteApp_launch, refusedOffTheMainThread) {
  FakeDesktop desktop;
  desktop.installSystem(VelkSuiteApp::velkMemory);
  // Starts as true so that the final false can only come from launch().
  bool launched = true;
  QThread *worker = QThread::create([&] { launched = VelkSuiteApp(VelkSuiteApp::velkMemory).launch(desktop.env()); });
  worker->start();
  // The lambda refers to local variables, so the thread must have ended before they are read or
  // destroyed.
  worker->wait();
  delete worker;
  EXPECT_FALSE(launched);
  // The entry is installed, so only the thread can be the reason nothing was opened.
  EXPECT_TRUE(desktop.opened.isEmpty());
}
