// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkPermissionPromptLedger.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The ledger under test remembers which prompts were shown, as a map from prompt id to a time in
// seconds, stored under this single settings key. Each test gets a fresh settings file and a
// ledger working on it. The tests ask the ledger and also read or overwrite the raw map through
// the same QSettings, so the stored format is checked along with the answers.
const QString storageKey = QStringLiteral("prompts");

class PromptLedgerTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_settings = std::make_unique<QSettings>(m_folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
    m_ledger = std::make_unique<VelkPermissionPromptLedger>(storageKey, *m_settings);
  }

  // The order of these members matters: they are destroyed in reverse, so the ledger goes before
  // the settings it uses, and the settings can still write their file before the folder is
  // deleted.
  QTemporaryDir m_folder;
  std::unique_ptr<QSettings> m_settings;
  std::unique_ptr<VelkPermissionPromptLedger> m_ledger;
  // The half second is deliberate: 1700000000500 ms must be stored as 1700000000.5, so rounding to
  // whole seconds would show.
  const QDateTime m_at = QDateTime::fromMSecsSinceEpoch(1700000000500, Qt::UTC);
};

TEST_F(PromptLedgerTest, ledger_marksWithSecondsSince1970) {
  EXPECT_FALSE(m_ledger->hasPrompted(QStringLiteral("camera")));
  m_ledger->markPrompted(QStringLiteral("camera"), m_at);
  EXPECT_TRUE(m_ledger->hasPrompted(QStringLiteral("camera")));
  EXPECT_DOUBLE_EQ(m_settings->value(storageKey).toMap().value(QStringLiteral("camera")).toDouble(), 1700000000.5);
  // Another ledger on the same settings file sees it.
  QSettings reread(m_folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
  EXPECT_TRUE(VelkPermissionPromptLedger(storageKey, reread).hasPrompted(QStringLiteral("camera")));
}

TEST_F(PromptLedgerTest, ledger_oneTimePromptIsClaimedOnceUntilReset) {
  EXPECT_TRUE(m_ledger->claimOneTimePrompt(QStringLiteral("microphone"), m_at));
  EXPECT_FALSE(m_ledger->claimOneTimePrompt(QStringLiteral("microphone"), m_at));
  m_ledger->reset(QStringLiteral("microphone"));
  // Resetting an id that was never marked must do no harm.
  m_ledger->reset(QStringLiteral("never"));
  EXPECT_TRUE(m_ledger->claimOneTimePrompt(QStringLiteral("microphone"), m_at));
  m_ledger->resetAll();
  // resetAll() removes the key itself; an empty map left behind would fail here.
  EXPECT_FALSE(m_settings->contains(storageKey));
  EXPECT_TRUE(m_ledger->claimOneTimePrompt(QStringLiteral("microphone"), m_at));
}

// Eight threads claim the same id. Looking up the mark and setting it must be one locked step, or
// two threads could both find it unset and both win.
TEST_F(PromptLedgerTest, ledger_concurrentClaimsHaveOneWinner) {
  std::atomic<int> winners = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      if (m_ledger->claimOneTimePrompt(QStringLiteral("screenRecording"), m_at)) {
        ++winners;
      }
    });
  }
  // The threads use the counter and the fixture by reference, so all must have ended before the
  // count is read and the test returns.
  for (std::thread &thread : threads) {
    thread.join();
  }
  EXPECT_EQ(winners.load(), 1);
}

TEST_F(PromptLedgerTest, ledger_malformedValueReadsAsEmpty) {
  // One value is no map at all; the other holds a valid number next to a text. A single bad entry
  // voids the whole map, so camera does not count as prompted, and the next mark writes a map with
  // automation alone.
  const QList<QVariant> malformed = {
      QVariant(QStringLiteral("text")),
      QVariant(QVariantMap{{QStringLiteral("camera"), 1.0}, {QStringLiteral("bad"), QStringLiteral("x")}}),
  };
  for (const QVariant &value : malformed) {
    m_settings->setValue(storageKey, value);
    EXPECT_FALSE(m_ledger->hasPrompted(QStringLiteral("camera")));
    m_ledger->markPrompted(QStringLiteral("automation"), m_at);
    EXPECT_EQ(m_settings->value(storageKey).toMap().keys(), QStringList{QStringLiteral("automation")});
  }
}

}
