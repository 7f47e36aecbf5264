// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StoreSupport.h"

#include "kit/aiviews/VelkBudgetEditorUIState.h"
#include "kit/aiviews/VelkBudgetSummaryModel.h"
#include "kit/aiviews/VelkCompactProgressFill.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Checks budgets at three levels: the fill width of a progress bar, the summary model built from a
// budget status, and the editor state that saves and removes caps through a store. The first two
// are plain calls on values; the helper here fixes month spending at 3 and sets no month cap. The
// editor tests talk to a fake gateway: the fixture saves a token, scripts the answers and
// refreshes the store before an editor is built, because opening the editor fills its fields from
// that store. What was sent is then read back from the gateway's recorded requests.
VelkAppBudgetStatus budget(std::optional<double> daily, double spentToday, std::optional<double> ratio = std::nullopt) {
  VelkAppBudgetStatus status;
  status.app = QStringLiteral("VelkUDF");
  status.dailyLimitCredits = daily;
  status.spentTodayCredits = spentToday;
  status.dailyRatio = ratio;
  status.spentMonthCredits = 3;
  return status;
}

} // namespace

TEST(CompactProgressFill, widthsAt200Points) {
  // At 200 points a ratio of 0.001 would give 0.2 points, yet 4 is expected, so any small spending
  // stays visible. 1.7 and infinity are cut to the full 200, while -2 and NaN draw nothing.
  const std::pair<double, double> cases[] = {{0, 0},
                                             {0.001, 4},
                                             {0.5, 100},
                                             {1.7, 200},
                                             {-2, 0},
                                             {std::numeric_limits<double>::quiet_NaN(), 0},
                                             {std::numeric_limits<double>::infinity(), 200}};
  for (const auto &[ratio, width] : cases) {
    EXPECT_EQ(VelkCompactProgressFill::width(ratio, 200), width) << ratio;
  }
  // Half of 2 is 1, which the minimum of 4 would lift beyond the bar, so the bar's own width has
  // the last word.
  EXPECT_EQ(VelkCompactProgressFill::width(0.5, 2), 2) << "the sliver never passes the bar's end";
}

TEST(BudgetSummary, rowsBadgesTonesAndWarnings) {
  using Tone = VelkViewTone;
  // No ratio is passed, so the model works it out: 12.5 / 50 = 0.25, shown as 25%.
  const VelkBudgetSummaryModel en = VelkBudgetSummaryModel::make(QStringLiteral("VelkUDF"), budget(50, 12.5), {},
                                                                 VelkLanguage::en);
  EXPECT_EQ(en.title, QStringLiteral("VelkUDF Spending"));
  EXPECT_FALSE(en.badge);
  ASSERT_EQ(en.rows.size(), 2);
  EXPECT_EQ(en.rows[0].figures, QStringLiteral("12.5 / 50 cr (25%)"));
  EXPECT_EQ(en.rows[0].tone, Tone::success);
  EXPECT_DOUBLE_EQ(en.rows[0].ratio, 0.25);
  // The day row comes first and the month row second. Without a cap the month row shows the
  // spending alone, with no percentage.
  EXPECT_EQ(en.rows[1].figures, QStringLiteral("3 cr · No cap"));
  EXPECT_FALSE(en.rows[1].capped);
  const VelkBudgetSummaryModel tr = VelkBudgetSummaryModel::make(QStringLiteral("VelkUDF"), budget(50, 12.5), {},
                                                                 VelkLanguage::tr);
  EXPECT_EQ(tr.rows[0].figures, QStringLiteral("12,5 / 50 kr (25%)"));
  EXPECT_EQ(tr.title, QStringLiteral("VelkUDF Harcaması"));

  struct Case {
    double ratio;
    QString percent;
    Tone tone;
  };
  // The percentage is rounded but the tone is not: 0.799 reads 80% and is still success, while 0.8
  // is warning and 1.0 is danger. 12.3 would read 1230% and stops at 999%, and NaN counts as 0.
  for (const Case &c : {Case{0.799, QStringLiteral("80%"), Tone::success}, Case{0.8, QStringLiteral("80%"), Tone::warning},
                        Case{1.0, QStringLiteral("100%"), Tone::danger}, Case{12.3, QStringLiteral("999%"), Tone::danger},
                        Case{std::numeric_limits<double>::quiet_NaN(), QStringLiteral("0%"), Tone::success}}) {
    // A given ratio wins over the amounts, since 10 of 40 would read 25% in every case. The row is
    // copied because the model is a temporary, and a reference into its rows would dangle after
    // this statement.
    const VelkSpendRowModel row = VelkBudgetSummaryModel::make({}, budget(40, 10, c.ratio), {}, VelkLanguage::en).rows[0];
    EXPECT_TRUE(row.figures.endsWith(QStringLiteral("(") + c.percent + QStringLiteral(")"))) << row.figures.toStdString();
    EXPECT_EQ(row.tone, c.tone) << c.ratio;
    EXPECT_TRUE(std::isfinite(row.ratio));
  }
  EXPECT_TRUE(
      VelkBudgetSummaryModel::make({}, budget(40, 10), {}, VelkLanguage::en).rows[0].figures.endsWith(QStringLiteral("(25%)")))
      << "without the gateway's ratio, spent over the cap";
  EXPECT_FALSE(VelkBudgetSummaryModel::make({}, budget(0, 10), {}, VelkLanguage::en).rows[0].capped) << "a cap of 0 is no cap";

  // Both flags are set to show that the reached cap wins the badge. The row ignores them and goes
  // by its own ratio, 1 / 40 = 2.5%.
  VelkAppBudgetStatus reached = budget(40, 1);
  reached.exceeded = true;
  reached.nearLimit = true;
  const VelkBudgetSummaryModel full = VelkBudgetSummaryModel::make({}, reached, {}, VelkLanguage::en);
  EXPECT_EQ(full.badge, QStringLiteral("Cap Reached"));
  EXPECT_EQ(full.badgeTone, Tone::danger);
  EXPECT_EQ(full.rows[0].tone, Tone::success) << "the row is below its cap";

  // Severity is matched without regard to case, and "info" still gets the warning tone. The two
  // warnings share their first field and both must survive. The markup in the first message has to
  // come through unchanged.
  const QList<VelkBudgetWarning> warnings{
      {QStringLiteral("k"), QStringLiteral("CRITICAL"), std::nullopt, QStringLiteral("<b>x</b>")},
      {QStringLiteral("k"), QStringLiteral("info"), QStringLiteral("a"), QStringLiteral("y")}};
  // Without a budget status the rows give way to a sentence, but the warnings are still listed.
  const VelkBudgetSummaryModel none = VelkBudgetSummaryModel::make(QStringLiteral("VelkUDF"), std::nullopt, warnings,
                                                                   VelkLanguage::tr);
  EXPECT_EQ(none.noBudgetText, QStringLiteral("VelkUDF için henüz harcama limiti tanımlanmadı."));
  EXPECT_TRUE(none.rows.isEmpty());
  ASSERT_EQ(none.warnings.size(), 2);
  EXPECT_TRUE(none.warnings[0].critical);
  EXPECT_EQ(none.warnings[0].tone, Tone::danger);
  EXPECT_EQ(none.warnings[0].message, QStringLiteral("<b>x</b>"));
  EXPECT_EQ(none.warnings[1].tone, Tone::warning);
}

class BudgetEditor : public CreditsStoreTest {
protected:
  // The token and the answers have to be in place before the refresh, which loads the caps 12.5
  // and 50 into the store. Both budget paths answer 200 so that saving and removing succeed.
  void SetUp() override {
    CreditsStoreTest::SetUp();
    saveToken();
    answerProfile(R"({"available_micros":5,"current_app_budget":{"app":"VelkUDF","daily_limit_credits":12.5,
        "monthly_limit_credits":50,"spent_today_credits":1,"spent_month_credits":2,"near_limit":false,"exceeded":false}})");
    gateway.answer("/v1/app-budgets", FakeGateway::json(200, "{}"));
    gateway.answer("/v1/app-budgets/VelkUDF", FakeGateway::json(200, "{}"));
    runTask(store->refresh());
  }
  // Filters the recorded requests by method and keeps their order, so the profile reads made by
  // the refresh don't disturb the counts of saves and removals.
  QList<FakeGateway::Request> sent(const QByteArray &method) const {
    QList<FakeGateway::Request> out;
    for (const FakeGateway::Request &request : gateway.requests()) {
      if (request.method == method) {
        out.append(request);
      }
    }
    return out;
  }
};

TEST_F(BudgetEditor, savingACommaCapUnderTurkishSendsTheNumber) {
  // Copied into a string because the returned pointer may be overwritten by the next setlocale
  // call.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr);
  VelkBudgetEditorUIState editor(store.get(), VelkLanguage::tr);
  editor.toggleExpanded();
  // Opening fills the fields from the store. The text keeps a point and two decimals even though
  // both the editor and the C locale are Turkish.
  EXPECT_EQ(editor.dailyLimitText(), QStringLiteral("12.50"));
  EXPECT_EQ(editor.monthlyLimitText(), QStringLiteral("50"));
  EXPECT_TRUE(editor.showsRemoveButton());
  editor.setDailyLimitText(QStringLiteral("12,5"));
  editor.setMonthlyLimitText(QStringLiteral("1 000,5"));
  runTask(editor.saveCaps());
  // The locale belongs to the whole process, so it is put back before the next ASSERT, which could
  // leave the test early and pass Turkish numbers on to later tests.
  std::setlocale(LC_ALL, previous.c_str());
  ASSERT_EQ(sent("PUT").size(), 1);
  const QJsonObject body = sent("PUT").first().json();
  EXPECT_EQ(body.value(QStringLiteral("daily_limit_credits")).toDouble(), 12.5);
  // The space in "1 000,5" is dropped and the comma read as the decimal point, giving 1000.5.
  EXPECT_EQ(body.value(QStringLiteral("monthly_limit_credits")).toDouble(), 1000.5);
  // The outer parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(editor.message(),
            (VelkBudgetEditorUIState::Message{QStringLiteral("Uygulama limitleri güncellendi."), VelkViewTone::success}));
}

TEST_F(BudgetEditor, unreadableCapsSendNothingAndBlankOrZeroCapsSendNull) {
  VelkBudgetEditorUIState editor(store.get(), VelkLanguage::en);
  editor.toggleExpanded();
  // The monthly field still holds a readable 50, so one bad field is enough to stop the whole
  // save.
  for (const char *bad : {"-5", "abc"}) {
    editor.setDailyLimitText(QLatin1String(bad));
    runTask(editor.saveCaps());
    EXPECT_EQ(editor.message()->tone, VelkViewTone::danger) << bad;
    EXPECT_EQ(editor.message()->text, QStringLiteral("Enter valid non-negative numbers (or leave blank for unlimited)."));
  }
  EXPECT_TRUE(sent("PUT").isEmpty());
  // Zero and blank both mean unlimited, and the month field shows that a lone space counts as
  // blank.
  editor.setDailyLimitText(QStringLiteral("0"));
  editor.setMonthlyLimitText(QStringLiteral(" "));
  runTask(editor.saveCaps());
  ASSERT_EQ(sent("PUT").size(), 1);
  // A missing key would be undefined, for which isNull is false, so these checks also prove that
  // both keys are sent.
  EXPECT_TRUE(sent("PUT").first().json().value(QStringLiteral("daily_limit_credits")).isNull());
  EXPECT_TRUE(sent("PUT").first().json().value(QStringLiteral("monthly_limit_credits")).isNull());
  EXPECT_EQ(editor.message()->text, QStringLiteral("App limits updated.")) << "the earlier message went first";

  runTask(editor.removeCaps());
  ASSERT_EQ(sent("DELETE").size(), 1);
  EXPECT_EQ(sent("DELETE").first().target, "/v1/app-budgets/VelkUDF");
  EXPECT_TRUE(editor.dailyLimitText().isEmpty() && editor.monthlyLimitText().isEmpty());
  EXPECT_EQ(editor.message()->text, QStringLiteral("Caps removed."));

  editor.toggleExpanded();
  EXPECT_FALSE(editor.isExpanded());
  EXPECT_TRUE(editor.message()) << "collapsing keeps the notice";
  editor.toggleExpanded();
  EXPECT_FALSE(editor.message()) << "opening drops it and refills from the store";
  // The scripted profile still carries the 12.5 cap after the removal, which is why the refilled
  // field isn't empty.
  EXPECT_EQ(editor.dailyLimitText(), QStringLiteral("12.50"));
}
