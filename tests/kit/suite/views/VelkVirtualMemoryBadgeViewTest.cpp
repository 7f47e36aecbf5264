// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkVirtualMemoryBadgeView.h"
#include "kit/suite/VelkVirtualMemoryBadgeParts.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Gauge = VelkVirtualMemoryGaugeModel;
using Command = Gauge::Command;
using VelkVirtualMemoryBadgeParts::TextLine;

constexpr std::int64_t GB = 1'000'000'000;

VelkVirtualMemorySummary idle() {
  VelkVirtualMemorySummary s;
  s.physicalTotalBytes = 16 * GB;
  s.physicalUsedBytes = 9 * GB;
  return s;
}

// Swap, disk pool and sparse disks get different sizes, so a wrong field in a sum shows up in the
// text. The virtual totals are 2 + 8 + 4 = 14 GB and the used bytes are 1 + 3 + 0.5 = 4.5 GB.
VelkVirtualMemorySummary busy(QString pressure = QStringLiteral("normal")) {
  VelkVirtualMemorySummary s = idle();
  s.pressureLevel = std::move(pressure);
  s.isVelkMemoryRunning = true;
  s.swapTotalBytes = 2 * GB;
  s.swapUsedBytes = GB;
  s.swapFileCount = 3;
  s.swapEncrypted = true;
  s.activeDiskPoolCount = 1;
  s.diskPoolVirtualBytes = 8 * GB;
  s.diskPoolActualDiskBytes = 3 * GB;
  s.diskPoolNames = {QStringLiteral("pool-a")};
  s.mountedSparseDiskCount = 1;
  s.sparseDiskVirtualBytes = 4 * GB;
  s.sparseDiskActualBytes = GB / 2;
  s.sparseDiskNames = {QStringLiteral("VelkSparse-1"), QStringLiteral("VelkSparse-2")};
  s.frozenAppCount = 2;
  s.reclaimedFromFrozenBytes = 700'000'000;
  return s;
}

Gauge model(const VelkVirtualMemorySummary &s, VelkLanguage language = VelkLanguage::en, bool tool = true,
            bool installed = true) {
  return Gauge(s, language, VelkGlassTokens::accentViolet(), tool, installed);
}

TEST(VirtualMemoryPill, pill_titleSymbolAndColourFollowTheSummary) {
  const VelkVirtualMemoryPillModel plain(idle(), VelkLanguage::en);
  EXPECT_EQ(plain.pillTitle(), QStringLiteral("VM ON"));
  EXPECT_EQ(VelkVirtualMemoryPillModel(idle(), VelkLanguage::tr).pillTitle(), QStringLiteral("Sanal Bellek ON"));
  EXPECT_EQ(plain.symbolName(), QStringLiteral("memorychip"));
  EXPECT_EQ(plain.color(), VelkGlassTokens::accentCyan());
  EXPECT_FALSE(plain.isActive());

  struct Case {
    QString pressure;
    bool pool;
    QColor color;
  };
  // Critical pressure beats a mounted pool, a pool beats warning, and warning beats the cyan
  // default. Levels match case-sensitively: "Critical" with a pool falls through to violet, and
  // "WARNING" without one ends at cyan.
  const Case cases[] = {
      {QStringLiteral("critical"), true, VelkGlassTokens::danger()},
      {QStringLiteral("critical"), false, VelkGlassTokens::danger()},
      {QStringLiteral("warning"), true, VelkGlassTokens::accentViolet()},
      {QStringLiteral("warning"), false, VelkGlassTokens::warning()},
      {QStringLiteral("Critical"), true, VelkGlassTokens::accentViolet()},
      {QStringLiteral("WARNING"), false, VelkGlassTokens::accentCyan()},
  };
  for (const Case &c : cases) {
    VelkVirtualMemorySummary s = idle();
    s.pressureLevel = c.pressure;
    s.mountedRAMDiskCount = c.pool ? 1 : 0;
    const VelkVirtualMemoryPillModel pill(s, VelkLanguage::en);
    EXPECT_EQ(pill.color(), c.color) << c.pressure.toStdString() << c.pool;
    EXPECT_EQ(pill.symbolName(), c.pool ? QStringLiteral("externaldrive.badge.timemachine") : QStringLiteral("memorychip"));
    EXPECT_EQ(pill.toolTip(), QStringLiteral("Virtual Memory active — click to open VelkMemory"));
  }

  // Used swap alone leaves the pill inactive, while the gauge card shows a swap-only summary as
  // ACTIVE. The two rules differ, so a change to one must not be copied to the other.
  VelkVirtualMemorySummary swapOnly = idle();
  swapOnly.swapUsedBytes = GB;
  EXPECT_FALSE(VelkVirtualMemoryPillModel(swapOnly, VelkLanguage::en).isActive());
  // Pool and vDisk show their virtual sizes, 8 and 4 GB, not the 3 and 0.5 GB they take on disk;
  // swap shows the 1 GB in use, not its 2 GB total.
  EXPECT_EQ(VelkVirtualMemoryPillModel(busy(), VelkLanguage::en).pillTitle(),
            QStringLiteral("VM: Pool 8.00 GB + vDisk 4.00 GB + Swap 1.00 GB"));
}

TEST(VirtualMemoryPill, pill_clickRunsTheHostsActionInstead) {
  int taps = 0;
  VelkVirtualMemoryHeaderPill pill(busy(), VelkLanguage::en, [&taps] { ++taps; });
  // Without a layout the pill needs a real size: QTest clicks the centre of the widget when no
  // position is given, and that point must lie inside it.
  pill.resize(pill.sizeHint());
  pill.show();
  QTest::mouseClick(&pill, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(pill.toolTip(), QStringLiteral("Virtual Memory active — click to open VelkMemory"));
}

TEST(VirtualMemoryGauge, gauge_allZeroSummaryIsOnStandby) {
  const Gauge m = model(VelkVirtualMemorySummary{}, VelkLanguage::en);
  EXPECT_EQ(m.stateBadgeText(), QStringLiteral("STANDBY"));
  EXPECT_EQ(model(VelkVirtualMemorySummary{}, VelkLanguage::tr).stateBadgeText(), QStringLiteral("HAZIR"));
  EXPECT_EQ(m.statusColor(), VelkGlassTokens::success());
  EXPECT_FALSE(m.showsLiveBadge());
  EXPECT_EQ(m.effectiveBadgeText(), std::nullopt);
  // A total of zero must yield 0% and a fraction of 0. A plain division would put NaN into the
  // text and the bar.
  EXPECT_EQ(m.physicalGauge().valueText, QStringLiteral("0 B / 0 B (0%)"));
  EXPECT_EQ(m.physicalGauge().fraction, 0);
  EXPECT_EQ(m.virtualGauge().valueText, QStringLiteral("0 B (Standby)"));
  EXPECT_EQ(model(VelkVirtualMemorySummary{}, VelkLanguage::tr).virtualGauge().valueText, QStringLiteral("0 B (Boşta)"));
  const auto tiles = m.statTiles();
  // Fatal check, because the lines below index the tiles and would read past the end of a shorter
  // list.
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_EQ(tiles[0].label, QStringLiteral("Linux Swap"));
  EXPECT_EQ(tiles[0].detail, QString());
  EXPECT_EQ(tiles[0].tint, VelkGlassTokens::textSecondary());
  EXPECT_EQ(tiles[1].value, QStringLiteral("Off"));
  EXPECT_EQ(tiles[2].value, QStringLiteral("Off"));
  EXPECT_EQ(model(VelkVirtualMemorySummary{}, VelkLanguage::tr).statTiles()[2].value, QStringLiteral("Kapalı"));
  EXPECT_EQ(tiles[3].value, QStringLiteral("0 frozen"));
  EXPECT_EQ(tiles[3].tint, VelkGlassTokens::textMuted());
}

TEST(VirtualMemoryGauge, gauge_busySummaryFillsEveryTile) {
  const Gauge m = model(busy(QStringLiteral("critical")));
  EXPECT_EQ(m.stateBadgeText(), QStringLiteral("ACTIVE"));
  EXPECT_EQ(m.statusColor(), VelkGlassTokens::danger());
  EXPECT_EQ(m.virtualGauge().tint, VelkGlassTokens::danger());
  EXPECT_TRUE(m.showsLiveBadge());
  // 16 GB of physical memory plus the 14 GB virtual total. The virtual gauge below divides 4.5 by
  // 14, which is 32.1% and is shown as 32%.
  EXPECT_EQ(m.effectiveBadgeText(), QStringLiteral("Effective: 30.00 GB"));
  EXPECT_EQ(m.virtualGauge().valueText, QStringLiteral("4.50 GB / 14.00 GB (32%)"));
  const auto tiles = m.statTiles();
  EXPECT_EQ(tiles[0].label, QStringLiteral("Linux Swap (3)"));
  EXPECT_EQ(tiles[0].detail, QStringLiteral("50% • AES-XTS"));
  EXPECT_EQ(tiles[0].tint, Gauge::cyan());
  EXPECT_EQ(tiles[1].value, QStringLiteral("3.00 GB / 8.00 GB"));
  EXPECT_EQ(tiles[1].tint, Gauge::violet());
  EXPECT_EQ(tiles[2].detail, QStringLiteral("VelkSparse-1, VelkSparse-2"));
  EXPECT_EQ(tiles[2].tint, Gauge::mint());
  EXPECT_EQ(tiles[3].value, QStringLiteral("2 frozen"));
  EXPECT_EQ(tiles[3].detail, QStringLiteral("↓ 700.0 MB"));
  EXPECT_EQ(tiles[3].tint, VelkGlassTokens::warning());
  // Warning pressure changes nothing on the card.
  EXPECT_EQ(model(busy(QStringLiteral("warning"))).statusColor(), Gauge::violet());

  // Swap alone: 1 of 4 GB is 25%, and with swapEncrypted left at its default the detail says
  // Plain. The status turns cyan here, whereas the summary with a pool gives violet.
  VelkVirtualMemorySummary swapOnly = idle();
  swapOnly.swapTotalBytes = 4 * GB;
  swapOnly.swapUsedBytes = GB;
  const Gauge swap = model(swapOnly);
  EXPECT_EQ(swap.stateBadgeText(), QStringLiteral("ACTIVE"));
  EXPECT_EQ(swap.statusColor(), Gauge::cyan());
  EXPECT_TRUE(swap.effectiveBadgeText().has_value());
  EXPECT_EQ(swap.statTiles()[0].detail, QStringLiteral("25% • Plain"));
}

TEST(VirtualMemoryGauge, gauge_percentagesRoundAndClamp) {
  VelkVirtualMemorySummary over = idle();
  // 20 of 16 GB is 125%. The percentage and the bar stop at 100% while the byte text keeps the
  // real figures.
  over.physicalUsedBytes = 20 * GB;
  EXPECT_EQ(model(over).physicalGauge().valueText, QStringLiteral("20.00 GB / 16.00 GB (100%)"));
  EXPECT_EQ(model(over).physicalGauge().fraction, 1.0);
  VelkVirtualMemorySummary half = idle();
  // 1 of 200 bytes is 0.5%, which must round up to 1%; truncating would show 0%.
  half.physicalTotalBytes = 200;
  half.physicalUsedBytes = 1;
  EXPECT_EQ(model(half).physicalGauge().valueText, QStringLiteral("1 B / 200 B (1%)"));
  struct Case {
    double fraction;
    double width;
    double fill;
  };
  // A tiny share stays visible: 0.001 of 300 is 0.3, raised to 4. Exactly 0 gets no bar, 1.5 is
  // cut to the full 300, and negative or NaN fractions give 0. NaN fails every ordered comparison,
  // so a plain min and max can let it through.
  const Case cases[] = {{0.001, 300, 4}, {0, 300, 0},    {0.5, 300, 150},       {1, 300, 300},
                        {1.5, 300, 300}, {-0.2, 300, 0}, {std::nan(""), 300, 0}};
  for (const Case &c : cases) {
    EXPECT_EQ(Gauge::fillWidth(c.fraction, c.width), c.fill) << c.fraction;
  }
}

TEST(VirtualMemoryGauge, gauge_buttonsFollowToolAndInstallation) {
  const auto titles = [](const Gauge &m) {
    QStringList list;
    for (const auto &action : m.buttons()) {
      list.append(action.title);
    }
    return list;
  };
  // Either the tool or the installed app is enough for Smart Offload and Thaw; Disk Lab needs the
  // app. Thaw also needs frozen apps, which is why the idle summary keeps Smart Offload alone.
  EXPECT_EQ(titles(model(busy(), VelkLanguage::en, false, false)), QStringList());
  EXPECT_EQ(titles(model(busy(), VelkLanguage::en, false, true)), (QStringList{"Smart Offload", "Thaw (2)", "Disk Lab"}));
  EXPECT_EQ(titles(model(busy(), VelkLanguage::tr, true, false)), (QStringList{"Akıllı RAM Aç", "Uyandır (2)"}));
  EXPECT_EQ(titles(model(idle(), VelkLanguage::en, true, false)), QStringList{"Smart Offload"});
}

TEST(VirtualMemoryGauge, gauge_feedbackTexts) {
  // A text from the command wins over the stock sentence, on success as on failure. Without one,
  // success gets a sentence in the chosen language and failure gives an empty string.
  EXPECT_EQ(Gauge::feedbackText(Command::smartOffload, true, QString(), VelkLanguage::en),
            QStringLiteral("Completed VelkMemory Smart RAM Offload"));
  EXPECT_EQ(Gauge::feedbackText(Command::thawAll, true, QString(), VelkLanguage::tr),
            QStringLiteral("VelkMemory CLI ile donuk uygulamalar uyandırıldı"));
  EXPECT_EQ(Gauge::feedbackText(Command::thawAll, true, QStringLiteral("3 thawed"), VelkLanguage::en),
            QStringLiteral("3 thawed"));
  EXPECT_EQ(Gauge::feedbackText(Command::smartOffload, false, QString(), VelkLanguage::en), QString());
  EXPECT_EQ(Gauge::feedbackText(Command::smartOffload, false, QStringLiteral("no tool"), VelkLanguage::en),
            QStringLiteral("no tool"));
}

TEST(VirtualMemoryGaugeCard, card_buttonsSendTheirCommandAndReportBack) {
  std::vector<Command> sent;
  std::vector<VelkSuiteApp> senders;
  QStringList feedback;
  int diskLabs = 0;
  VelkVirtualMemoryCardCommands commands;
  commands.isToolAvailable = [] { return true; };
  commands.isInstalled = [] { return true; };
  // Answers at once, inside the click, so the feedback can be checked without waiting. Smart
  // offload succeeds and thaw fails, both with no text, which covers both outcomes of feedbackText
  // without a message.
  commands.execute = [&](Command command, VelkSuiteApp sender, std::function<void(bool, QString)> done) {
    sent.push_back(command);
    senders.push_back(sender);
    done(command == Command::smartOffload, QString());
  };
  commands.openDiskLab = [&](VelkSuiteApp) { ++diskLabs; };
  VelkVirtualMemoryGaugeCard card(
      busy(), VelkLanguage::en, VelkGlassTokens::accentViolet(), VelkSuiteApp::velkSensor,
      [&](const QString &text) { feedback.append(text); }, commands);
  // heightForWidth gives -1 when the height does not depend on the width, and then the size hint
  // is used. The card needs its full size so that the buttons have room to receive the clicks.
  card.resize(720, card.heightForWidth(720) > 0 ? card.heightForWidth(720) : card.sizeHint().height());
  card.show();
  for (const char *name : {"smartOffload", "thaw", "diskLab"}) {
    auto *button = card.findChild<QAbstractButton *>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  EXPECT_EQ(sent, (std::vector<Command>{Command::smartOffload, Command::thawAll}));
  EXPECT_EQ(senders.front(), VelkSuiteApp(VelkSuiteApp::velkSensor));
  // The failed thaw still reports, with an empty text: the card passes the result on without
  // filtering it.
  EXPECT_EQ(feedback, (QStringList{QStringLiteral("Completed VelkMemory Smart RAM Offload"), QString()}));
  EXPECT_EQ(diskLabs, 1);

  // With no handlers set and an idle summary, the button row, live badge and effective badge must
  // not be created at all; a hidden child would still be found here.
  VelkVirtualMemoryCardCommands none;
  VelkVirtualMemoryGaugeCard bare(idle(), VelkLanguage::en, VelkGlassTokens::accentViolet(), VelkSuiteApp::velkSensor, {}, none);
  EXPECT_EQ(bare.findChild<QWidget *>(QStringLiteral("buttons")), nullptr);
  EXPECT_EQ(bare.findChild<QWidget *>(QStringLiteral("live")), nullptr);
  EXPECT_EQ(bare.findChild<QWidget *>(QStringLiteral("effective")), nullptr);
}

// The widgets over the dark ground: a pill row above two cards, at the narrowest width the
// cards accept.
void writeBadgeGallery(VelkLanguage language, const QString &name, int width) {
  // On the stack, so the widgets created below are freed with it: adding them to its layout makes
  // the window their parent.
  QWidget window;
  auto *ground = new VelkGroundBackground(VelkProductPalette::deepIndigo, &window);
  auto *column = new QVBoxLayout(&window);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  auto *pills = new QHBoxLayout;
  pills->setSpacing(8);
  const auto noop = [] {};
  pills->addWidget(new VelkVirtualMemoryHeaderPill(idle(), language, noop));
  VelkVirtualMemorySummary ramDisk = idle();
  ramDisk.mountedRAMDiskCount = 1;
  ramDisk.ramDiskTotalBytes = 2 * GB;
  ramDisk.pressureLevel = QStringLiteral("warning");
  pills->addWidget(new VelkVirtualMemoryHeaderPill(ramDisk, language, noop));
  pills->addStretch();
  column->addLayout(pills);
  column->addWidget(new VelkVirtualMemoryHeaderPill(busy(QStringLiteral("critical")), language, noop), 0, Qt::AlignLeft);
  VelkVirtualMemoryCardCommands commands;
  commands.isToolAvailable = [] { return true; };
  commands.isInstalled = [] { return true; };
  column->addWidget(
      new VelkVirtualMemoryGaugeCard(busy(), language, VelkGlassTokens::accentViolet(), VelkSuiteApp::velkSensor, {}, commands));
  column->addWidget(new VelkVirtualMemoryGaugeCard(VelkVirtualMemorySummary{}, language, VelkGlassTokens::accentCyan(),
                                                   VelkSuiteApp::velkSensor, {}, VelkVirtualMemoryCardCommands{}));
  column->addStretch();
  const int shown = width > 0 ? width : window.minimumSizeHint().width();
  window.resize(shown, std::max(window.heightForWidth(shown), window.sizeHint().height()));
  window.show();
  column->activate();
  // Sized a second time because the first height was computed before the window was shown and its
  // layout activated. The minimum hint then replaces the size hint as the lower bound.
  window.resize(shown, std::max(window.heightForWidth(shown), window.minimumSizeHint().height()));
  // The background is a child of the window but not in the layout, so it is fitted by hand after
  // the last resize. lower() puts it behind the pills and cards.
  ground->setGeometry(window.rect());
  ground->lower();
  EXPECT_FALSE(UiScreenshots::save(window, name).isEmpty());
}

TEST(VirtualMemoryScreenshots, bothLanguagesAtMinimumAndRoomyWidths) {
  for (const auto &[language, code] :
       {std::pair{VelkLanguage(VelkLanguage::en), "en"}, std::pair{VelkLanguage(VelkLanguage::tr), "tr"}}) {
    // Width kind and language code are both in the name, so the four runs get four names.
    writeBadgeGallery(language, QStringLiteral("virtual-memory-minimum-") + QLatin1String(code), 0);
    writeBadgeGallery(language, QStringLiteral("virtual-memory-") + QLatin1String(code), 760);
  }
}

}
