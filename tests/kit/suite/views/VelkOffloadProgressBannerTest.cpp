// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkOffloadProgressBanner.h"
#include "kit/suite/VelkOffloadBannerParts.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QTest>
#include <QTimeZone>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Model = VelkOffloadProgressBannerModel;
using State = Model::StepState;

// A run in progress, by default at step 2 of 4 and 40 percent. The Turkish detail is left empty on
// purpose, so that tests can see the English one take its place.
VelkMemoryOffloadLiveProgress run(std::int64_t step = 2, double fraction = 0.4, QString pressure = QStringLiteral("normal")) {
  return VelkMemoryOffloadLiveProgress::make({QDateTime(QDate(2026, 3, 1), QTime(10, 0), QTimeZone::utc()),
                                              true,
                                              false,
                                              step,
                                              4,
                                              fraction,
                                              QStringLiteral("Freezing idle apps"),
                                              QStringLiteral("Pasif uygulamalar donduruluyor"),
                                              QStringLiteral("Mail, Photos and 3 more frozen"),
                                              QString(),
                                              3'200'000'000,
                                              8'000'000'000,
                                              {QStringLiteral("Mail")},
                                              std::move(pressure)});
}

// A completed run that still carries critical pressure, so a test can tell which of the two
// decides the colour. Running and completed are separate flags; both have to be changed here,
// since neither follows from the other.
VelkMemoryOffloadLiveProgress finished() {
  VelkMemoryOffloadLiveProgress p = run(4, 1, QStringLiteral("critical"));
  p.isRunning = false;
  p.isCompletedSummary = true;
  p.phaseTitleEN = QStringLiteral("Offload complete");
  p.phaseTitleTR = QStringLiteral("Boşaltma tamamlandı");
  p.detailEN = QStringLiteral("5.1 GB returned to the system");
  p.detailTR = QStringLiteral("5,1 GB sisteme iade edildi");
  return p;
}

// Reduces the steps to their states, so a whole row can be compared at once.
std::vector<State> states(const Model &model) {
  std::vector<State> result;
  for (const auto &step : model.steps())
    result.push_back(step.state);
  return result;
}

} // namespace

TEST(VelkOffloadProgressBanner_model, runningStepTwoOfFour) {
  // The last two arguments tell the model whether a cancel and a dismiss action exist. The button
  // depends on them as well as on the state of the run.
  const Model m(run(), VelkLanguage::en, false, true, false);
  EXPECT_EQ(m.accentColor(), VelkGlassTokens::accentViolet());
  EXPECT_EQ(m.badgeText(), QStringLiteral("STEP 2/4"));
  EXPECT_TRUE(m.showsByteFigures());
  // Gigabytes are decimal: 3,200,000,000 bytes divided by 10^9 give 3.20.
  EXPECT_EQ(m.byteFiguresText(), QStringLiteral("3.20 GB / 8.00 GB"));
  EXPECT_EQ(m.percentText(), QStringLiteral("40%"));
  EXPECT_EQ(m.button(), Model::Button::cancel);
  // A running banner offers only cancel. A dismiss action alone therefore leaves it without a
  // button.
  EXPECT_EQ(Model(run(), VelkLanguage::en, false, false, true).button(), Model::Button::none);
  const auto steps = m.steps();
  // With the run at step 2, lower numbers are done, the same number is current and higher ones are
  // pending.
  EXPECT_EQ(states(m), (std::vector<State>{State::done, State::current, State::pending, State::pending}));
  EXPECT_EQ(steps[0].color, VelkGlassTokens::success());
  EXPECT_EQ(steps[0].backgroundOpacity, 0.14);
  EXPECT_EQ(steps[0].symbolName, QStringLiteral("checkmark.circle.fill"));
  EXPECT_EQ(steps[1].color, VelkGlassTokens::accentViolet());
  EXPECT_EQ(steps[1].backgroundOpacity, 0.22);
  EXPECT_EQ(steps[1].symbolName, QStringLiteral("bolt.circle.fill"));
  EXPECT_EQ(steps[2].color, VelkGlassTokens::textMuted());
  EXPECT_EQ(steps[2].backgroundOpacity, 0.06);
  EXPECT_FALSE(steps[2].semibold);

  VelkMemoryOffloadLiveProgress noTarget = run();
  // Without a target there is nothing to set the freed amount against, so the figures are hidden.
  noTarget.targetBytes = 0;
  EXPECT_FALSE(Model(noTarget, VelkLanguage::en, false, true, false).showsByteFigures());
  VelkMemoryOffloadLiveProgress stopped = run(3);
  stopped.isRunning = false;
  const Model stoppedModel(stopped, VelkLanguage::en, false, true, true);
  EXPECT_FALSE(stoppedModel.showsByteFigures());
  EXPECT_EQ(stoppedModel.button(), Model::Button::dismiss);
  EXPECT_EQ(stoppedModel.badgeText(), QStringLiteral("STEP 3/4"));
  // A run that stopped at step 3 without completing has no current step: 1 and 2 remain done, and
  // 3 falls back to pending. The badge still names step 3.
  EXPECT_EQ(states(stoppedModel), (std::vector<State>{State::done, State::done, State::pending, State::pending}));
}

TEST(VelkOffloadProgressBanner_model, finishedRunIsGreenEvenUnderCriticalPressure) {
  const Model m(finished(), VelkLanguage::en, false, true, true);
  EXPECT_EQ(m.accentColor(), VelkGlassTokens::success());
  EXPECT_EQ(m.badgeText(), QStringLiteral("DONE"));
  EXPECT_EQ(m.button(), Model::Button::dismiss);
  for (const auto &step : m.steps()) {
    EXPECT_EQ(step.state, State::done);
    EXPECT_EQ(step.backgroundOpacity, 0.14);
  }
  VelkMemoryOffloadLiveProgress stillRunning = finished();
  // Both flags set at once: the state is still done, but the last step keeps the stronger
  // background of a current one, 0.22 instead of 0.14.
  stillRunning.isRunning = true;
  EXPECT_EQ(Model(stillRunning, VelkLanguage::en, false, true, true).steps()[3].backgroundOpacity, 0.22);
}

TEST(VelkOffloadProgressBanner_model, accentFollowsPressureWordsExactly) {
  const std::vector<std::pair<QString, QColor>> cases{{QStringLiteral("critical"), VelkGlassTokens::danger()},
                                                      {QStringLiteral("warning"), VelkGlassTokens::warning()},
                                                      {QStringLiteral("Critical"), VelkGlassTokens::accentViolet()},
                                                      {QStringLiteral("normal"), VelkGlassTokens::accentViolet()}};
  // The words are compared with their case, so "Critical" gets the ordinary violet.
  for (const auto &[pressure, colour] : cases) {
    const Model m(run(2, 0.4, pressure), VelkLanguage::en, false, true, false);
    EXPECT_EQ(m.accentColor(), colour) << pressure.toStdString();
    // Index 1 is the current step of a run at step 2, and it takes the accent colour of the
    // banner.
    EXPECT_EQ(m.steps()[1].color, colour);
  }
}

TEST(VelkOffloadProgressBanner_model, fillAndPercentage) {
  struct Case {
    double fraction;
    qreal fill;
    const char *percent;
  };
  // On a track of 300, a fraction of 0.125 fills 37.5 and its 12.5 percent is shown as 13%. A
  // fraction of 0.001 would fill only 0.3 and is raised to 6, while exactly 0 stays empty. Values
  // outside 0 to 1 are clamped, and NaN counts as 0.
  const std::vector<Case> cases{{0, 0, "0%"},     {0.001, 6, "0%"},        {0.125, 37.5, "13%"},
                                {1, 300, "100%"}, {std::nan(""), 0, "0%"}, {1.7, 300, "100%"},
                                {-0.5, 0, "0%"}};
  for (const Case &c : cases) {
    VelkMemoryOffloadLiveProgress p = run();
    p.fractionCompleted = c.fraction; // as a decoded record may hold it
    const Model m(p, VelkLanguage::en, false, false, false);
    EXPECT_EQ(m.fillWidth(300), c.fill) << c.fraction;
    EXPECT_EQ(m.percentText(), QString::fromUtf8(c.percent)) << c.fraction;
  }
}

TEST(VelkOffloadProgressBanner_model, turkishTextsAndTheEnglishDetailFallback) {
  const Model m(run(), VelkLanguage::tr, false, true, false);
  EXPECT_EQ(m.badgeText(), QStringLiteral("ADIM 2/4"));
  EXPECT_EQ(m.cancelText(), QStringLiteral("İptal"));
  EXPECT_EQ(m.titleText(), QStringLiteral("Pasif uygulamalar donduruluyor"));
  // The record has no Turkish detail, so the English text is shown even though title and badge are
  // Turkish.
  EXPECT_EQ(m.detailText(), QStringLiteral("Mail, Photos and 3 more frozen"));
  EXPECT_EQ(m.steps()[3].title, QStringLiteral("4. İade & Sonuç"));
  EXPECT_EQ(Model(finished(), VelkLanguage::tr, false, false, false).badgeText(), QStringLiteral("TAMAMLANDI"));
  EXPECT_EQ(Model(run(), VelkLanguage::en, false, false, false).steps()[0].title, QStringLiteral("1. Measure RAM"));
}

TEST(VelkOffloadProgressBanner_view, buttonsCallTheirActionOnce) {
  int cancels = 0;
  int dismissals = 0;
  VelkOffloadProgressBanner running(
      run(), VelkLanguage::en, false, [&cancels] { ++cancels; }, [&dismissals] { ++dismissals; });
  // Given a real size before the click, because mouseClick aims at the centre of the button.
  running.resize(560, running.sizeHint().height());
  running.show();
  // Both actions were supplied, so the missing dismiss button follows from the run still being in
  // progress.
  ASSERT_EQ(running.findChild<QWidget *>(QStringLiteral("dismiss")), nullptr);
  auto *cancel = running.findChild<VelkGlassButton *>(QStringLiteral("cancel"));
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_EQ(cancels, 1);

  VelkOffloadProgressBanner done(
      finished(), VelkLanguage::en, false, [&cancels] { ++cancels; }, [&dismissals] { ++dismissals; });
  done.resize(560, done.sizeHint().height());
  done.show();
  ASSERT_EQ(done.findChild<QWidget *>(QStringLiteral("cancel")), nullptr);
  auto *dismiss = done.findChild<QAbstractButton *>(QStringLiteral("dismiss"));
  ASSERT_NE(dismiss, nullptr);
  QTest::mouseClick(dismiss, Qt::LeftButton);
  EXPECT_EQ(dismissals, 1);
  // Still 1 from the first banner: dismissing does not also cancel.
  EXPECT_EQ(cancels, 1);

  // With empty callbacks no button is created, so there is never one that does nothing.
  VelkOffloadProgressBanner bare(run(), VelkLanguage::en, false, {}, {});
  EXPECT_EQ(bare.findChild<QAbstractButton *>(), nullptr);
}

TEST(VelkOffloadProgressBanner_view, compactFormHidesTheStepsAndEmptyDetailHidesItsLine) {
  VelkOffloadProgressBanner full(run(), VelkLanguage::en, false, {}, {});
  VelkOffloadProgressBanner compact(run(), VelkLanguage::en, true, {}, {});
  EXPECT_NE(full.findChild<QWidget *>(QStringLiteral("steps")), nullptr);
  EXPECT_EQ(compact.findChild<QWidget *>(QStringLiteral("steps")), nullptr);
  EXPECT_LT(compact.sizeHint().height(), full.sizeHint().height());
  auto *detail = compact.findChild<VelkOffloadBannerParts::TextLine *>(QStringLiteral("detail"));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->visibleLines(1000), QStringList{QStringLiteral("Mail, Photos and 3 more frozen")});
  // At a width of 70 the text does not fit. It is limited to two lines, and the second ends in an
  // ellipsis, U+2026.
  const QStringList wrapped = detail->visibleLines(70);
  EXPECT_EQ(wrapped.size(), 2);
  EXPECT_TRUE(wrapped.last().endsWith(QChar(0x2026))) << wrapped.join(QLatin1Char('|')).toStdString();

  VelkMemoryOffloadLiveProgress noDetail = run();
  // The Turkish detail is already empty. Clearing the English one removes the fallback too, and
  // the line is then not created.
  noDetail.detailEN.clear();
  VelkOffloadProgressBanner bare(noDetail, VelkLanguage::tr, false, {}, {});
  EXPECT_EQ(bare.findChild<QWidget *>(QStringLiteral("detail")), nullptr);
  EXPECT_EQ(full.findChild<QWidget *>(QStringLiteral("bytes")) != nullptr, true);
  // The number of columns grows with the width and ends at 4 for a wide banner, one for each of
  // the four steps.
  EXPECT_EQ(VelkOffloadBannerParts::StepGrid::columnsFor(134), 1);
  EXPECT_EQ(VelkOffloadBannerParts::StepGrid::columnsFor(276), 2);
  EXPECT_EQ(VelkOffloadBannerParts::StepGrid::columnsFor(900), 4);
}

namespace {

// The banners over the dark ground, at the smallest width they accept and at a roomy one.
void writeGallery(VelkLanguage language, const QString &name, int width) {
  // Lives on the stack and, as their parent, deletes the background, the layout and the banners
  // when the function ends.
  QWidget window;
  auto *ground = new VelkGroundBackground(VelkProductPalette::deepIndigo, &window);
  auto *column = new QVBoxLayout(&window);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  const auto noop = [] {};
  column->addWidget(new VelkOffloadProgressBanner(run(), language, false, noop, noop));
  column->addWidget(new VelkOffloadProgressBanner(run(3, 0.62, QStringLiteral("critical")), language, true, noop, noop));
  column->addWidget(new VelkOffloadProgressBanner(finished(), language, false, noop, noop));
  column->addWidget(new VelkOffloadProgressBanner(finished(), language, true, noop, noop));
  column->addStretch();
  // A width of 0 asks for the narrowest size the layout accepts, which depends on the texts of the
  // language.
  const int shown = width > 0 ? width : window.minimumSizeHint().width();
  // Wrapped text makes a narrow window taller, so the height is asked for at this exact width.
  // Taking the larger value also covers a height-for-width of -1, which Qt returns when there is
  // none.
  window.resize(shown, std::max(window.heightForWidth(shown), window.sizeHint().height()));
  window.show();
  // Forces the layout to place the banners now, so the picture does not depend on events still
  // waiting.
  column->activate();
  // The background is not part of the layout. It has to be sized by hand after the final resize
  // and moved behind the banners, which it would otherwise not fill or might cover.
  ground->setGeometry(window.rect());
  ground->lower();
  const QString path = UiScreenshots::save(window, name);
  EXPECT_FALSE(path.isEmpty());
}

} // namespace

TEST(VelkOffloadProgressBanner_screenshots, bothLanguagesAtMinimumAndRoomyWidths) {
  // Two languages at two widths give four pictures; the width and the language code in the name
  // keep them from overwriting each other.
  for (const auto &[language, code] :
       {std::pair{VelkLanguage(VelkLanguage::en), "en"}, std::pair{VelkLanguage(VelkLanguage::tr), "tr"}}) {
    writeGallery(language, QStringLiteral("offload-banner-minimum-") + QLatin1String(code), 0);
    writeGallery(language, QStringLiteral("offload-banner-") + QLatin1String(code), 640);
  }
}
