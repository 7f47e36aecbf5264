// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/feedback/VelkFeedbackButton.h"
#include "kit/foundation/VelkAppLogger.h"
#include "kit/ui/glass/VelkSegmentedPicker.h"
#include "kit/versionlogs/VelkVersionAndLogsView.h"
#include "kit/versionlogs/VelkVersionBadgeButton.h"
#include "kit/versionlogs/VelkVersionLogsViewState.h"
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Tests the version and logs screen in three layers: the state that picks releases and filters,
// copies and clears the log, the view that shows that state embedded or as a sheet, and the badge
// button that opens the sheet. All tests but the one for the time of day share a fixture with a
// real logger and four records in a temporary folder. Tests of the state and the view write the
// release log file first and then build the object that reads it. Clicks and keys are sent through
// QTest, so they take the widgets' own event paths.
const VelkAppVersion version{QStringLiteral("1.1.1"), QStringLiteral("111")};

// Each call gives one complete line of the release log, so a test can join several calls into a
// file and put a broken line between them.
QByteArray releaseLine(const QString &app, const QString &toVersion, int toBuild, const QString &summary,
                       const QStringList &details) {
  const QJsonObject record{{QStringLiteral("timestamp"), QStringLiteral("2026-11-0%1T10:00:00Z").arg(toBuild % 10)},
                           {QStringLiteral("app"), app},
                           {QStringLiteral("fromVersion"), QStringLiteral("1.0.0")},
                           {QStringLiteral("toVersion"), toVersion},
                           {QStringLiteral("fromBuild"), toBuild - 1},
                           {QStringLiteral("toBuild"), toBuild},
                           {QStringLiteral("bumpKind"), QStringLiteral("minor")},
                           {QStringLiteral("section"), QStringLiteral("Added")},
                           {QStringLiteral("summary"), summary},
                           {QStringLiteral("details"), QJsonArray::fromStringList(details)}};
  // The compact form has no line breaks of its own, which keeps the record on a single line; the
  // newline at the end separates it from the next.
  return QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
}

// Goes through the same JSON text and parser as a record from the file. The parsed result is
// dereferenced unchecked, so releaseLine must keep supplying whatever the parser requires.
VelkReleaseLogRecord fallbackRecord(const QString &toVersion) {
  return *VelkReleaseLogRecord::fromJson(
      QJsonDocument::fromJson(releaseLine(QStringLiteral("VelkUDF"), toVersion, 101, QStringLiteral("Fallback ") + toVersion, {}))
          .object());
}

// A logger writing into a temporary folder, with records at every level, and a release log.
class VersionLogsTest : public testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // folder that was not created.
    ASSERT_TRUE(folder.isValid());
    logger = std::make_shared<VelkAppLogger>(QStringLiteral("VelkUDF"), folder.filePath(QStringLiteral("logs")), 1 << 20, 2,
                                             [] { return version; });
    // The order counts: the tests expect the newest record first, so the signature error written
    // last must head the list.
    logger->debug(QStringLiteral("Cache warmed"), QStringLiteral("startup"));
    logger->info(QStringLiteral("Opened dilekce.udf"), QStringLiteral("document"));
    logger->warn(QStringLiteral("Font Calibri replaced by Carlito"), QStringLiteral("render"));
    logger->error(QStringLiteral("Signature chain incomplete"), QStringLiteral("sign"));
    // Only the path is set here; the file exists once a test calls writeReleaseLog.
    releaseLog = folder.filePath(QStringLiteral("release-log.jsonl"));
  }

  void writeReleaseLog(const QByteArray &lines) {
    QFile file(releaseLog);
    // The assertion leaves this helper only, not the test that called it. Opening for writing
    // empties an earlier file, and the data is flushed when the QFile goes out of scope.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines);
  }

  // Declared first and so destroyed last: the fixture lets go of its logger before the folder it
  // writes into is removed.
  QTemporaryDir folder;
  std::shared_ptr<VelkAppLogger> logger;
  QString releaseLog;
};

QStringList messages(const QList<VelkLogEntry> &entries) {
  QStringList list;
  for (const VelkLogEntry &entry : entries) {
    list.append(entry.message);
  }
  return list;
}

// The search goes through the whole widget tree, so it also finds labels nested inside cards,
// whether or not they are visible.
QStringList labelTexts(const QWidget &root) {
  QStringList texts;
  for (const QLabel *label : root.findChildren<QLabel *>()) {
    texts.append(label->text());
  }
  return texts;
}

}

TEST_F(VersionLogsTest, stateFiltersCopiesAndClears) {
  // The file is readable and has a record, but not one for this application, so the state must
  // turn to the fallback records.
  writeReleaseLog(releaseLine(QStringLiteral("OtherApp"), QStringLiteral("9.0.0"), 900, QStringLiteral("x"), {}));
  VelkVersionLogsViewState state(QStringLiteral("VelkUDF"), logger,
                                 {fallbackRecord(QStringLiteral("0.9.0")), fallbackRecord(QStringLiteral("0.8.0"))}, releaseLog);
  state.reloadAll();
  ASSERT_EQ(state.releases().size(), 2) << "records of other applications count as none";
  EXPECT_EQ(state.releases()[0].toVersion, QStringLiteral("0.9.0")) << "fallbacks in their own order";
  EXPECT_EQ(messages(state.entries()).size(), 4);
  EXPECT_EQ(state.entries().first().message, QStringLiteral("Signature chain incomplete")) << "newest first";

  // The chosen level is a lower limit: warn keeps the warning and the error, two of the four
  // records.
  state.setSelectedMinLevel(VelkLogLevel::warn);
  EXPECT_EQ(messages(state.entries()), (QStringList{"Signature chain incomplete", "Font Calibri replaced by Carlito"}));
  state.setSelectedMinLevel(VelkLogLevel::error);
  EXPECT_EQ(messages(state.entries()), QStringList{"Signature chain incomplete"});

  state.copy();
  EXPECT_TRUE(state.copiedToast());
  // The clipboard must equal the logger's own export for the same level, so the filter applies to
  // the copied text as well as to the list.
  EXPECT_EQ(QApplication::clipboard()->text(), logger->exportPlainText(250, VelkLogLevel::error));
  EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("[ERROR] [v1.1.1#111] [sign]")));

  state.clear();
  EXPECT_TRUE(state.entries().isEmpty());
  // Back to the lowest level before copying, so that the empty text comes from the cleared log and
  // not from the filter.
  state.setSelectedMinLevel(VelkLogLevel::debug);
  state.copy();
  EXPECT_EQ(QApplication::clipboard()->text(), QString()) << "an empty log copies the empty text";
  EXPECT_TRUE(state.copiedToast());
}

TEST_F(VersionLogsTest, stateReadsTheApplicationsReleasesNewestFirst) {
  // The name is spelled in lower case here and must still match VelkUDF. The line that is not JSON
  // is passed over, and the record after it is still read. With two records of its own the
  // application does not get the fallback.
  writeReleaseLog(releaseLine(QStringLiteral("velkudf"), QStringLiteral("1.0.0"), 100, QStringLiteral("First"), {}) +
                  releaseLine(QStringLiteral("OtherApp"), QStringLiteral("5.0.0"), 500, QStringLiteral("Other"), {}) +
                  "not json\n" +
                  releaseLine(QStringLiteral("VelkUDF"), QStringLiteral("1.1.0"), 110, QStringLiteral("Second"), {}));
  VelkVersionLogsViewState state(QStringLiteral("VelkUDF"), logger, {fallbackRecord(QStringLiteral("0.1.0"))}, releaseLog);
  state.reloadAll();
  ASSERT_EQ(state.releases().size(), 2);
  // Just the last digit of the build goes into the timestamp, so builds 100 and 110 carry the same
  // one; the expected order does not rest on it.
  EXPECT_EQ(state.releases()[0].toVersion, QStringLiteral("1.1.0"));
  EXPECT_EQ(state.releases()[1].toVersion, QStringLiteral("1.0.0"));
}

TEST(VersionLogsState_timeOfDay, takesWhatFollowsTheT) {
  // The expected values agree with taking the text after the T, or the whole text without one, and
  // keeping at most eight characters: "09:05:01.042Z" becomes "09:05:01", and "20261213 090501"
  // becomes "20261213".
  const std::pair<const char *, const char *> cases[] = {
      {"2026-12-13T09:05:01.042Z", "09:05:01"},
      {"2026-12-13T09:05", "09:05"},
      {"09:05", "09:05"},
      {"20261213 090501", "20261213"},
      {"", ""},
  };
  for (const auto &[timestamp, shown] : cases) {
    EXPECT_EQ(VelkVersionLogsViewState::timeOfDay(QString::fromLatin1(timestamp)), QString::fromLatin1(shown)) << timestamp;
  }
}

TEST_F(VersionLogsTest, embeddedViewShowsOnlyTheCards) {
  // An empty file holds no releases, so the fallback record given to the view is the one it shows.
  writeReleaseLog({});
  VelkVersionAndLogsView view(QStringLiteral("VelkUDF"), version, logger, VelkProductPalette::deepIndigo, VelkLanguage::en,
                              {fallbackRecord(QStringLiteral("0.9.0"))}, {}, nullptr, releaseLog);
  view.resize(720, 560);
  view.show();
  // No close callback was passed, and that makes the view embedded: it has neither header nor
  // close button.
  EXPECT_FALSE(view.hasHeader());
  EXPECT_EQ(view.closeButton(), nullptr);
  const QStringList texts = labelTexts(view);
  EXPECT_FALSE(texts.contains(view.title()));
  EXPECT_TRUE(texts.contains(QStringLiteral("Fallback 0.9.0")));
  EXPECT_TRUE(texts.contains(QStringLiteral("v1.1.1")));
  EXPECT_TRUE(texts.contains(QStringLiteral("#111")));
  // The 101 comes from fallbackRecord, and the kind and section from releaseLine; a change there
  // has to be made here too.
  EXPECT_TRUE(texts.contains(QStringLiteral("Build 101 · minor/Added")));
  EXPECT_TRUE(texts.contains(QStringLiteral("[render]")));
  EXPECT_TRUE(texts.contains(QStringLiteral("velkudf.log")) || texts.filter(QStringLiteral(".log")).size() == 1);
  UiScreenshots::save(view, QStringLiteral("version-logs-embedded-en"));
}

TEST_F(VersionLogsTest, sheetViewFiltersCopiesAndCloses) {
  writeReleaseLog(releaseLine(QStringLiteral("VelkUDF"), QStringLiteral("1.1.1"), 111, QStringLiteral("Signature report"),
                              {QStringLiteral("Shows every signer"), QStringLiteral("Exports to PDF")}));
  for (VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    int closed = 0;
    // The close callback turns the view into a sheet with a header. It only counts, so the view
    // stays open and can be closed a second time below.
    VelkVersionAndLogsView view(
        QStringLiteral("VelkUDF"), version, logger, VelkProductPalette::deepIndigo, language, {}, [&closed] { ++closed; },
        nullptr, releaseLog);
    view.resize(720, 560);
    view.show();
    ASSERT_NE(view.closeButton(), nullptr);
    const bool english = language == VelkLanguage::en;
    EXPECT_EQ(view.title(), english ? QStringLiteral("VelkUDF · Version & Logs") : QStringLiteral("VelkUDF · Sürüm & Loglar"));
    EXPECT_TRUE(labelTexts(view).contains(QStringLiteral("• Exports to PDF")));
    UiScreenshots::save(view, english ? QStringLiteral("version-logs-sheet-en") : QStringLiteral("version-logs-sheet-tr"));

    // Index 2 is the third segment, which stands for warn; the click goes to its centre as the
    // picker itself lays it out.
    QTest::mouseClick(view.filter(), Qt::LeftButton, {}, view.filter()->segmentRect(2).center().toPoint());
    EXPECT_EQ(view.filter()->currentIndex(), 2);
    EXPECT_EQ(view.uiState().selectedMinLevel(), VelkLogLevel::warn);
    EXPECT_EQ(view.uiState().entries().size(), 2);
    EXPECT_EQ(view.copyButton()->text(), english ? QStringLiteral("Copy") : QStringLiteral("Kopyala"));
    QTest::mouseClick(view.copyButton(), Qt::LeftButton);
    EXPECT_EQ(view.copyButton()->text(), english ? QStringLiteral("Copied") : QStringLiteral("Kopyalandı"));

    QTest::mouseClick(view.closeButton(), Qt::LeftButton);
    // The key goes to the filter, not to the view, so Escape has to work while a child widget
    // receives the keys.
    QTest::keyClick(view.filter(), Qt::Key_Escape);
    EXPECT_EQ(closed, 2) << "close button and Escape";
  }
}

TEST_F(VersionLogsTest, badgeButtonOpensAndClosesTheSheet) {
  VelkVersionBadgeButton button(QStringLiteral("VelkUDF"), version, logger, VelkProductPalette::deepIndigo, VelkLanguage::en,
                                false, true);
  button.show();
  EXPECT_EQ(button.badge()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(button.badge()->toolTip(), QStringLiteral("Version v1.1.1 (111) — Click to view Release History & Logs"));
  ASSERT_NE(button.feedbackButton(), nullptr);
  EXPECT_EQ(button.feedbackButton()->style(), VelkFeedbackButtonStyle::compactIcon);
  UiScreenshots::save(button, QStringLiteral("version-badge-button-en"));

  // The click lands near the corner of the badge, so the edge must react as well as the middle.
  QTest::mouseClick(button.badge(), Qt::LeftButton, {}, QPoint(2, 2));
  ASSERT_TRUE(button.sheetState().isPresented());
  QDialog *sheet = button.sheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->minimumSize(), QSize(720, 560));
  auto *view = sheet->findChild<VelkVersionAndLogsView *>();
  ASSERT_NE(view, nullptr);
  // Compared with what the reader loads for the same name, so the test holds whatever the bundled
  // log contains at the time.
  EXPECT_EQ(view->uiState().releases().size(), VelkReleaseLogReader::loadBundled(QStringLiteral("VelkUDF")).size())
      << "the program's own release log, no fallback records";
  QTest::mouseClick(view->closeButton(), Qt::LeftButton);
  // The state changes at once, but the dialog is only expected to be gone after queued events have
  // run.
  EXPECT_FALSE(button.sheetState().isPresented());
  QApplication::processEvents();
  EXPECT_EQ(button.sheet(), nullptr);

  // A null logger makes the button find its own by application name. The name differs from the
  // fixture's, so these two buttons do not share with the tests above.
  VelkVersionBadgeButton bare(QStringLiteral("VelkUDFSharedTest"), version, nullptr, VelkProductPalette::deepIndigo,
                              VelkLanguage::tr, true, false);
  VelkVersionBadgeButton again(QStringLiteral("VelkUDFSharedTest"), version, nullptr, VelkProductPalette::deepIndigo,
                               VelkLanguage::tr, true, false);
  EXPECT_EQ(bare.feedbackButton(), nullptr);
  EXPECT_EQ(bare.logger(), again.logger()) << "one shared logger per application name";
  EXPECT_EQ(bare.badge()->toolTip(), QStringLiteral("Sürüm v1.1.1 (111) — Sürüm Geçmişi ve Logları görmek için tıklayın"));
  bare.show();
  UiScreenshots::save(bare, QStringLiteral("version-badge-button-tr"));
}
