// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/quickactions/VelkSuiteQuickActionsStrip.h"
#include "kit/suite/quickactions/VelkSuiteQuickActionChip.h"
#include "kit/suite/quickactions/VelkVirtualMemoryCardBusCommands.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Path = VelkSuiteQuickAction::Path;

// The desktop the strip sees: a home folder of its own with desktop entries and tools.
class QuickActions : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_root.isValid());
    home = m_root.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
  }

  VelkSuiteAppEnvironment apps() {
    VelkSuiteAppEnvironment env;
    // The lambdas read the fixture when they are called, not when the environment is built, so
    // apps marked as running later are still seen. They capture this, so no environment may be
    // used after the fixture is gone.
    env.homeDirectory = [this] { return home; };
    // Points at a folder that the fixture does not create, so applications installed on the
    // machine running the test cannot count as installed.
    env.systemApplicationsDirectory = [this] { return home + QStringLiteral("/none"); };
    env.runningApplications = [this] { return running; };
    // Raising and starting are recorded in separate lists and both report success, so a test can
    // tell which of the two a chip chose.
    env.activate = [this](const VelkRunningApp &app) {
      activated.append(app.bundleIdentifier.value_or(QString()));
      return true;
    };
    env.open = [this](const QString &path) {
      opened.append(path);
      return true;
    };
    return env;
  }
  // Each call builds a new bus, but over the same suite folder, so two of them agree on the
  // mailbox paths.
  VelkSuiteCommandBus bus() {
    VelkSuiteCommandBusEnvironment env;
    env.apps = apps();
    return VelkSuiteCommandBus(m_root.filePath(QStringLiteral("suite")), env);
  }
  // An empty file under the expected name is enough to make an app installed; it adds no tool and
  // does not mark the app as running.
  void install(VelkSuiteApp app) const {
    QDir().mkpath(home + QStringLiteral("/.local/share/applications"));
    QFile entry(home + QStringLiteral("/.local/share/applications/") + app.desktopEntryName());
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
  }
  void installTool(const QString &name, const QByteArray &body) const {
    const QString path = home + QStringLiteral("/.local/bin/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body + "\n");
    // Closed before the script is run: that flushes it, and Linux refuses to execute a file that
    // is still open for writing. The mode set next adds the execute bit a tool needs.
    file.close();
    ::chmod(QFile::encodeName(path).constData(), 0755);
  }
  void run(VelkSuiteApp app) { running.append(VelkRunningApp{app.bundleIdentifier(), std::nullopt}); }
  void installAll() {
    install(VelkSuiteApp::velkMemory);
    install(VelkSuiteApp::velkReaper);
    install(VelkSuiteApp::velkSensor);
  }

  // No value for problems means no live status at all, which differs from a status whose count is
  // 0. The app environment is built afresh, so the model reflects what the test has installed so
  // far.
  VelkSuiteQuickActionsModel model(VelkSuiteApp host, bool compact, std::int64_t frozen = 0,
                                   std::optional<std::int64_t> problems = {}, VelkLanguage language = VelkLanguage::en) {
    VelkVirtualMemorySummary summary;
    summary.frozenAppCount = frozen;
    std::optional<VelkReaperLiveStatus> reaper;
    if (problems) {
      reaper = VelkReaperLiveStatus{};
      reaper->problematicCount = *problems;
    }
    return VelkSuiteQuickActionsModel(host, summary, reaper, language, compact, apps());
  }

  static QList<int> numbers(const VelkSuiteQuickActionsModel &m) {
    QList<int> result;
    for (const auto &action : m.actions())
      result.append(action.number);
    return result;
  }

  QTemporaryDir m_root;
  QString home;
  QList<VelkRunningApp> running;
  QStringList activated;
  QStringList opened;
};

} // namespace

TEST_F(QuickActions, groupsShowWhenInstalledOrReachableByTheirTool) {
  EXPECT_TRUE(model(VelkSuiteApp::velkPlanner, false).isEmpty());
  installTool(QStringLiteral("velkreaper"), "exit 0");
  EXPECT_EQ(numbers(model(VelkSuiteApp::velkPlanner, false)), (QList<int>{4, 5, 6, 7}));
  install(VelkSuiteApp::velkMemory);
  install(VelkSuiteApp::velkSensor);
  // The groups are 1 to 3 for VelkMemory, 4 to 7 for VelkReaper and 8 to 9 for VelkSensor. Number
  // 2 is missing because it thaws frozen apps and the count is 0; with 3 frozen it appears.
  // Compact mode leaves out 3, 7 and 9.
  EXPECT_EQ(numbers(model(VelkSuiteApp::velkPlanner, false)), (QList<int>{1, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(numbers(model(VelkSuiteApp::velkPlanner, false, 3)), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(numbers(model(VelkSuiteApp::velkPlanner, true, 3)), (QList<int>{1, 2, 4, 5, 6, 8}));
  // The host's own group never shows.
  EXPECT_EQ(numbers(model(VelkSuiteApp::velkReaper, true)), (QList<int>{1, 8}));
}

TEST_F(QuickActions, hostedByTheOffloaderWithNothingElseTheStripIsEmptyAndTakesNoSpace) {
  install(VelkSuiteApp::velkMemory);
  // VelkMemory is installed, but it is also the host, so its group is left out and nothing
  // remains. The strip then builds no header and asks for 0 by 0, so that a layout reserves no
  // room.
  VelkSuiteQuickActionsStrip strip(VelkSuiteApp::velkMemory, std::nullopt, std::nullopt, VelkLanguage::en, false, {}, bus());
  EXPECT_TRUE(strip.model().isEmpty());
  EXPECT_TRUE(strip.chips().isEmpty());
  EXPECT_EQ(strip.findChild<QLabel *>(QStringLiteral("headerTitle")), nullptr);
  EXPECT_EQ(strip.sizeHint(), QSize(0, 0));
  EXPECT_TRUE(strip.isHidden());
}

TEST_F(QuickActions, countsDriveTitlesAndEmphasis) {
  installAll();
  const auto plain = model(VelkSuiteApp::velkPlanner, false, 0, 0);
  // With nothing frozen the list starts 1, 3, 4, so Kill Frozen is at index 2. Below, 3 frozen
  // apps insert action 2 and push it to index 3. The fatal number check guards against testing
  // another action.
  const VelkSuiteQuickAction kill = plain.actions().at(2);
  ASSERT_EQ(kill.number, 4);
  EXPECT_EQ(kill.title, QStringLiteral("Kill Frozen"));
  EXPECT_FALSE(kill.emphasized);
  EXPECT_EQ(kill.tint, VelkGlassTokens::danger());
  const VelkSuiteQuickActionChip plainChip(kill, false);
  EXPECT_EQ(plainChip.fillOpacity(), 0.14);
  EXPECT_EQ(plainChip.borderOpacity(), 0.32);
  EXPECT_EQ(plainChip.contentColor(), VelkGlassTokens::danger());

  const auto counted = model(VelkSuiteApp::velkPlanner, false, 3, 2);
  const VelkSuiteQuickAction thaw = counted.actions().at(1);
  EXPECT_EQ(thaw.title, QStringLiteral("Thaw Apps (3)"));
  EXPECT_EQ(thaw.tint, VelkGlassTokens::warning());
  const VelkSuiteQuickAction killCounted = counted.actions().at(3);
  EXPECT_EQ(killCounted.title, QStringLiteral("Kill Frozen (2)"));
  EXPECT_TRUE(killCounted.emphasized);
  // The non-zero problem count sets emphasis, and the chip turns that into looks: fill goes from
  // 0.14 to 0.3, border from 0.32 to 0.65, and the content from the tint to white.
  const VelkSuiteQuickActionChip countedChip(killCounted, false);
  EXPECT_EQ(countedChip.fillOpacity(), 0.3);
  EXPECT_EQ(countedChip.borderOpacity(), 0.65);
  EXPECT_EQ(countedChip.contentColor(), QColor(Qt::white));

  const auto turkish = model(VelkSuiteApp::velkPlanner, false, 3, 2, VelkLanguage::tr);
  EXPECT_EQ(turkish.actions().at(1).title, QStringLiteral("Donukları Uyandır (3)"));
  EXPECT_EQ(turkish.actions().at(3).title, QStringLiteral("Donmuşları Öldür (2)"));
  EXPECT_EQ(turkish.headerTitle(), QStringLiteral("Suite Hızlı İşlemler"));
  EXPECT_EQ(turkish.actions().at(0).help, QStringLiteral("Arka planda VelkMemory akıllı bellek rahatlatmayı çalıştır"));
  EXPECT_EQ(VelkSuiteQuickActionsModel::groupTint(VelkSuiteApp::velkReaper), QColor(255, 107, 129));
  EXPECT_EQ(VelkSuiteQuickActionsModel::groupTint(VelkSuiteApp::velkSensor), QColor(56, 232, 255));
}

TEST_F(QuickActions, windowAndOverlayChipsWriteTheMailboxAndStartOrRaiseTheTarget) {
  installAll();
  run(VelkSuiteApp::velkSensor);
  const VelkSuiteCommandBus b = bus();
  QStringList feedback;
  VelkSuiteQuickActionsStrip strip(
      VelkSuiteApp::velkPlanner, std::nullopt, std::nullopt, VelkLanguage::en, false,
      [&feedback](const QString &text) { feedback.append(text); }, b);
  const auto chip = [&strip](int number) {
    return strip.findChild<VelkSuiteQuickActionChip *>(QStringLiteral("chip-%1").arg(number));
  };
  strip.show();

  // Overlay to an installed target that is not running: started, not raised.
  QTest::mouseClick(chip(5), Qt::LeftButton);
  EXPECT_EQ(feedback.last(), QStringLiteral("VelkReaper window targeter activated"));
  EXPECT_TRUE(QFile::exists(b.commandFilePath(VelkSuiteApp::velkReaper)));
  // VelkReaper is not in the running list, so one path is opened to start it. The command file
  // must exist as well, since it carries the request to the app.
  EXPECT_EQ(opened.size(), 1);
  // Window of a running target: mailbox, doorbell and brought to the front.
  QTest::mouseClick(chip(9), Qt::LeftButton);
  EXPECT_EQ(feedback.last(), QStringLiteral("Opening VelkSensor Thermals & Power"));
  EXPECT_EQ(b.peekPendingCommand(VelkSuiteApp::velkSensor, QDateTime::currentDateTimeUtc(), 25)->kind,
            VelkSuiteCommandKind(VelkSuiteCommandKind::sensorOpenThermalsPower));
  // Comparing the whole list also proves that the click on chip 5 raised nothing.
  EXPECT_EQ(activated, QStringList{QStringLiteral("com.quorvane.velksensor")});
  // An overlay of a running target does not take the focus.
  QTest::mouseClick(chip(8), Qt::LeftButton);
  // Still the one entry from chip 9, although VelkSensor is running. The feedback count below
  // stands for one message per click.
  EXPECT_EQ(activated.size(), 1);
  EXPECT_EQ(feedback.size(), 3);
}

TEST_F(QuickActions, windowChipOfAToolOnlyTargetReportsNotInstalled) {
  // The tool makes chip 3 visible, but opening a window needs the application itself. The click
  // must report that and leave no command file waiting for an app that is not there.
  installTool(QStringLiteral("velkmemory-cli"), "exit 0");
  QStringList feedback;
  VelkSuiteQuickActionsStrip strip(
      VelkSuiteApp::velkPlanner, std::nullopt, std::nullopt, VelkLanguage::tr, false,
      [&feedback](const QString &text) { feedback.append(text); }, bus());
  strip.show();
  QTest::mouseClick(strip.findChild<VelkSuiteQuickActionChip *>(QStringLiteral("chip-3")), Qt::LeftButton);
  EXPECT_EQ(feedback, QStringList{QStringLiteral("VelkMemory kurulu değil")});
  EXPECT_FALSE(QFile::exists(bus().commandFilePath(VelkSuiteApp::velkMemory)));
}

TEST_F(QuickActions, backgroundChipsReportTheBusSummaryWhenTheyFinish) {
  // The script prints the JSON whose summary field becomes the feedback for chip 1. VelkReaper
  // gets a desktop entry but no tool and is not running, so chip 4 has no way to work in the
  // background and must say so.
  installTool(QStringLiteral("velkmemory-cli"), R"(echo '{"summary":"Freed 1.2 GB"}')");
  install(VelkSuiteApp::velkReaper);
  QStringList feedback;
  VelkSuiteQuickActionsStrip strip(
      VelkSuiteApp::velkPlanner, std::nullopt, std::nullopt, VelkLanguage::en, true,
      [&feedback](const QString &text) { feedback.append(text); }, bus());
  strip.show();
  QTest::mouseClick(strip.findChild<VelkSuiteQuickActionChip *>(QStringLiteral("chip-1")), Qt::LeftButton);
  QTest::mouseClick(strip.findChild<VelkSuiteQuickActionChip *>(QStringLiteral("chip-4")), Qt::LeftButton);
  // The chips work in the background, so the event loop has to turn until both have reported; the
  // wait ends as soon as they have. Their order is not fixed, hence the contains checks below.
  ASSERT_TRUE(QTest::qWaitFor([&feedback] { return feedback.size() == 2; }, 20000));
  EXPECT_TRUE(feedback.contains(QStringLiteral("Freed 1.2 GB")));
  EXPECT_TRUE(feedback.contains(QStringLiteral("VelkReaper CLI not found and app is not running in background.")));
}

TEST_F(QuickActions, withoutFeedbackCommandsAreStillSent) {
  installAll();
  const VelkSuiteCommandBus b = bus();
  // The empty callback leaves nothing to report to, so the mailbox file is what proves that the
  // command still went out.
  VelkSuiteQuickActionsStrip strip(VelkSuiteApp::velkPlanner, std::nullopt, std::nullopt, VelkLanguage::en, true, {}, b);
  strip.show();
  QTest::mouseClick(strip.findChild<VelkSuiteQuickActionChip *>(QStringLiteral("chip-6")), Qt::LeftButton);
  EXPECT_TRUE(QFile::exists(b.commandFilePath(VelkSuiteApp::velkReaper)));
}

// The memory card's buttons reach the offloader the way the strip's chips do: offload and thaw
// through its tool, Disk Lab through its mailbox.
TEST_F(QuickActions, memoryCardButtonsGoThroughTheBus) {
  // App and tool are both needed: the tool carries offload and thaw, while Disk Lab requires the
  // installed app. The frozen count must be above 0 too, or the card has no thaw button to find.
  install(VelkSuiteApp::velkMemory);
  installTool(QStringLiteral("velkmemory-cli"), R"(echo '{"summary":"Freed 1.2 GB"}')");
  const VelkSuiteCommandBus b = bus();
  VelkVirtualMemorySummary summary;
  summary.frozenAppCount = 2;
  QStringList feedback;
  VelkVirtualMemoryGaugeCard card(
      summary, VelkLanguage::en, VelkGlassTokens::accentViolet(), VelkSuiteApp::velkPlanner,
      [&feedback](const QString &text) { feedback.append(text); }, velkVirtualMemoryCardBusCommands(b));
  card.show();
  for (const char *name : {"smartOffload", "thaw", "diskLab"}) {
    auto *button = card.findChild<QAbstractButton *>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Checked before waiting: the mailbox is written during the click, whereas the two tool runs
  // finish later.
  EXPECT_EQ(b.peekPendingCommand(VelkSuiteApp::velkMemory, QDateTime::currentDateTimeUtc(), 25)->kind,
            VelkSuiteCommandKind(VelkSuiteCommandKind::memoryOpenDiskLab));
  ASSERT_TRUE(QTest::qWaitFor([&feedback] { return feedback.size() == 2; }, 20000));
  // Two entries for three clicks, as Disk Lab reports nothing on success. Both texts match because
  // the script prints the same line whatever its arguments.
  EXPECT_EQ(feedback, (QStringList{QStringLiteral("Freed 1.2 GB"), QStringLiteral("Freed 1.2 GB")}));
}

namespace {

// Both presentations over the dark ground, with counts, at the width given (0: the narrowest).
void writeGallery(const VelkSuiteCommandBus &bus, VelkLanguage language, const QString &name, int width) {
  QWidget window;
  auto *ground = new VelkGroundBackground(VelkProductPalette::deepIndigo, &window);
  auto *column = new QVBoxLayout(&window);
  // No side margins for the two full bars; the compact strip gets its 16 pixels from a row of its
  // own.
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(14);
  VelkVirtualMemorySummary summary;
  summary.frozenAppCount = 3;
  VelkReaperLiveStatus reaper;
  reaper.problematicCount = 2;
  auto *bar = new VelkSuiteQuickActionsStrip(VelkSuiteApp::velkPlanner, summary, reaper, language, false, {}, bus);
  auto *plainBar = new VelkSuiteQuickActionsStrip(VelkSuiteApp::velkPlanner, std::nullopt, std::nullopt, language, false, {},
                                                  bus);
  auto *compact = new VelkSuiteQuickActionsStrip(VelkSuiteApp::velkPlanner, summary, reaper, language, true, {}, bus);
  column->addWidget(bar);
  column->addWidget(plainBar);
  auto *compactRow = new QHBoxLayout;
  compactRow->setContentsMargins(16, 0, 16, 0);
  compactRow->addWidget(compact);
  column->addLayout(compactRow);
  column->addStretch();
  const int shown = width > 0 ? width : window.minimumSizeHint().width();
  window.resize(shown, window.sizeHint().height());
  window.show();
  column->activate();
  // The background is not in the layout, so it is fitted to the final window size by hand and put
  // behind the strips.
  ground->setGeometry(window.rect());
  ground->lower();
  EXPECT_FALSE(UiScreenshots::save(window, name).isEmpty());
}

} // namespace

TEST_F(QuickActions, screenshotsInBothLanguages) {
  // A group needs its app or tool present, or the strips would come out empty. One bus serves all
  // four runs, as nothing is clicked.
  installAll();
  const VelkSuiteCommandBus b = bus();
  for (const auto &[language, code] :
       {std::pair{VelkLanguage(VelkLanguage::en), "en"}, std::pair{VelkLanguage(VelkLanguage::tr), "tr"}}) {
    writeGallery(b, language, QStringLiteral("quick-actions-minimum-") + QLatin1String(code), 0);
    writeGallery(b, language, QStringLiteral("quick-actions-") + QLatin1String(code), 1100);
  }
}
