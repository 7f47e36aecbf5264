// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkLiveActivityTile.h"
#include "kit/suite/VelkMemoryLiveStatus.h"
#include "kit/suite/VelkPlannerLiveStatus.h"
#include "kit/suite/VelkPlayerLiveStatus.h"
#include "kit/suite/VelkReaperLiveStatus.h"
#include "kit/suite/VelkSensorLiveStatus.h"
#include "kit/suite/VelkSoundBoardLiveStatus.h"
#include "kit/suite/VelkSuiteJson.h"
#include "kit/suite/VelkWorkSessionLiveStatus.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <unistd.h>

namespace {

// Checks the status records that suite applications exchange as JSON, together with their bounds,
// derived values and freshness rule. A record is filled directly or through make(), encoded by
// VelkSuiteJson::encode() and read back by decode(), both of which return an empty optional on
// failure. Several types clamp in make() but keep stored values when decoding, while the work
// session and planner records apply bounds during decoding. The fixed time t0 has no fraction of a
// second, because the date format would lose it and round trips would no longer compare equal.
const QDateTime t0(QDate(2026, 3, 1), QTime(10, 0, 0), QTimeZone::utc());

// Text that does not parse, or whose top level is no object, gives an empty object here instead of
// an error.
QJsonObject objectOf(const QByteArray &bytes) { return QJsonDocument::fromJson(bytes).object(); }
QByteArray bytesOf(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// An encoding failure also gives an empty optional, which compares unequal to the record, so a
// caller's equality check still fails.
template <class T> std::optional<T> roundTrip(const T &record) {
  const auto bytes = VelkSuiteJson::encode(record);
  if (!bytes)
    return std::nullopt;
  return VelkSuiteJson::decode<T>(*bytes);
}

// The empty optional is the focus profile name, the one key of this record that may be absent.
VelkReaperLiveStatus reaper() {
  return {t0, 4242, 310, 1, 2, {QStringLiteral("Frozen App")}, 3, {101, 102}, std::nullopt, 1 << 20, 17};
}

// Built through make(), so it starts within the bounds; tests that need bad values set them
// afterwards.
VelkMemoryOffloadLiveProgress progress() {
  return VelkMemoryOffloadLiveProgress::make({t0,
                                              true,
                                              false,
                                              2,
                                              4,
                                              0.4,
                                              "Freeze",
                                              "Dondur",
                                              "",
                                              "",
                                              3'200'000'000,
                                              8'000'000'000,
                                              {QStringLiteral("Mail")},
                                              QStringLiteral("normal")});
}

// Sets only a few fields and leaves the rest, including offloadProgress, at their defaults.
VelkMemoryLiveStatus memory() {
  VelkMemoryLiveStatus s;
  s.timestamp = t0;
  s.senderPID = 77;
  s.physicalTotalBytes = 16'000'000'000;
  s.pressureLevel = QStringLiteral("warning");
  s.diskPoolNames = {QStringLiteral("pool-a")};
  s.frozenPIDs = {5, 6};
  return s;
}

} // namespace

TEST(VelkSuiteJson_dates, wholeSecondsInUtcAndOnlyTheInternetForm) {
  const QDateTime withFraction = t0.addMSecs(750);
  // The fraction is cut off and not rounded: 750 ms after ten o'clock is still 10:00:00.
  EXPECT_EQ(VelkSuiteDate::format(withFraction), QStringLiteral("2026-03-01T10:00:00Z"));
  // The same instant in a zone three hours ahead is written in UTC; the next check reads an offset
  // back to the same instant.
  EXPECT_EQ(VelkSuiteDate::format(t0.toTimeZone(QTimeZone(3 * 3600))), QStringLiteral("2026-03-01T10:00:00Z"));
  EXPECT_EQ(VelkSuiteDate::parse(QStringLiteral("2026-03-01T13:00:00+03:00")), t0);
  // Refused in turn: a fraction, a blank instead of T, no zone, a day that does not exist, a bare
  // number of seconds and an impossible hour.
  for (const char *bad : {"2026-03-01T10:00:00.5Z", "2026-03-01 10:00:00Z", "2026-03-01T10:00:00", "2026-02-30T10:00:00Z",
                          "1772359200", "2026-03-01T25:00:00Z"})
    EXPECT_FALSE(VelkSuiteDate::parse(QString::fromUtf8(bad))) << bad;
}

TEST(VelkSuiteJson_integers, wholeNumbersWithinTheFieldWidthOnly) {
  // Held in 64 bits so that adding one below does not overflow.
  const qint64 int32Max = std::numeric_limits<std::int32_t>::max();
  // A number counts as whole by its value, so 1.0 passes and 1.5 does not.
  EXPECT_EQ(VelkSuiteJson::integer(QJsonValue(1.0), 0, 10), 1);
  EXPECT_FALSE(VelkSuiteJson::integer(QJsonValue(1.5), 0, 10));
  EXPECT_FALSE(VelkSuiteJson::integer(QJsonValue(QStringLiteral("1")), 0, 10));
  EXPECT_FALSE(VelkSuiteJson::integer(QJsonValue(int32Max + 1), 0, int32Max));
  // 9007199254740993 is 2^53 + 1, which a double cannot hold. The exact result shows that large
  // integers must not pass through floating point.
  const auto big = objectOf("{\"v\":9007199254740993}").value(QStringLiteral("v"));
  EXPECT_EQ(VelkSuiteJson::integer(big, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()),
            9007199254740993LL);
}

TEST(VelkSensorLiveStatus_json, optionalTemperaturesAndHeadline) {
  // The fields are given by position, so adding or moving one in the record means revisiting this
  // list.
  VelkSensorLiveStatus s{t0,
                         9,
                         12.5,
                         3,
                         61,
                         0,
                         std::nullopt,
                         std::nullopt,
                         std::nullopt,
                         std::nullopt,
                         std::nullopt,
                         88,
                         QStringLiteral("nominal"),
                         std::nullopt};
  const QByteArray bytes = *VelkSuiteJson::encode(s);
  // An empty optional is left out of the JSON and not written as null.
  EXPECT_FALSE(objectOf(bytes).contains(QStringLiteral("cpuTempCelsius")));
  const auto back = VelkSuiteJson::decode<VelkSensorLiveStatus>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, s);
  // Without a temperature there is no headline, and not a zero.
  EXPECT_FALSE(back->headlineTempCelsius());
  // With only the GPU value known, that value is the headline.
  s.gpuTempCelsius = 50;
  EXPECT_EQ(s.headlineTempCelsius(), 50);
  s.socTempCelsius = 45;
  s.cpuTempCelsius = 70;
  // 70 is both the CPU value and the highest of the three, so this check alone does not tell which
  // rule picks it.
  EXPECT_EQ(s.headlineTempCelsius(), 70);

  QJsonObject o = objectOf(bytes);
  // Null is accepted for an optional field, while removing the required thermalState below fails
  // the record.
  o.insert(QStringLiteral("nvmeHealthPercent"), QJsonValue::Null);
  EXPECT_TRUE(VelkSuiteJson::decode<VelkSensorLiveStatus>(bytesOf(o)));
  o.remove(QStringLiteral("thermalState"));
  EXPECT_FALSE(VelkSuiteJson::decode<VelkSensorLiveStatus>(bytesOf(o)));
}

TEST(VelkReaperLiveStatus_json, roundTripKeepsWholeSecondsOnly) {
  const VelkReaperLiveStatus s = reaper();
  const QByteArray bytes = *VelkSuiteJson::encode(s);
  EXPECT_FALSE(bytes.contains("activeFocusProfileName"));
  // The encoding is compact and stays on a single line.
  EXPECT_FALSE(bytes.contains('\n'));
  EXPECT_EQ(VelkSuiteJson::decode<VelkReaperLiveStatus>(bytes), s);

  VelkReaperLiveStatus fractional = s;
  fractional.timestamp = t0.addMSecs(300);
  // The 300 ms are lost in the text form, so the record comes back with t0 and differs.
  EXPECT_NE(roundTrip(fractional), fractional);

  QJsonObject o = objectOf(bytes);
  // 2147483648 is one above the 32-bit maximum; a single bad element fails the whole record
  // instead of being skipped.
  o.insert(QStringLiteral("autoFrozenPIDs"), QJsonArray{1, 2147483648LL});
  EXPECT_FALSE(VelkSuiteJson::decode<VelkReaperLiveStatus>(bytesOf(o)));
}

TEST(VelkSuiteJson_strict, missingNullOrMistypedKeysFailTheRecordExtraKeysDoNot) {
  const QJsonObject good = objectOf(*VelkSuiteJson::encode(reaper()));
  struct Case {
    const char *key;
    QJsonValue value; // undefined removes the key
    bool decodes;
  };
  // Each row changes one key of a good record. 4294967296 is 2^32, which would turn into 0 if it
  // were simply cut to 32 bits, so the range check must come before the conversion. Null passes
  // only for the optional key, and a key the record does not know is ignored.
  const std::vector<Case> cases{
      {"totalProcessCount", QJsonValue(QJsonValue::Undefined), false},
      {"totalProcessCount", QJsonValue(QJsonValue::Null), false},
      {"totalProcessCount", QJsonValue(QStringLiteral("310")), false},
      {"totalProcessCount", QJsonValue(310.5), false},
      {"senderPID", QJsonValue(4294967296.0), false},
      {"timestamp", QJsonValue(QStringLiteral("2026-03-01T10:00:00.000Z")), false},
      {"unresponsiveAppNames", QJsonArray{1}, false},
      {"activeFocusProfileName", QJsonValue(QJsonValue::Null), true},
      {"activeFocusProfileName", QJsonValue(3), false},
      {"somethingNew", QJsonValue(true), true},
  };
  for (const Case &c : cases) {
    QJsonObject o = good;
    if (c.value.isUndefined())
      o.remove(QLatin1String(c.key));
    else
      o.insert(QLatin1String(c.key), c.value);
    EXPECT_EQ(VelkSuiteJson::decode<VelkReaperLiveStatus>(bytesOf(o)).has_value(), c.decodes) << c.key;
  }
  EXPECT_FALSE(VelkSuiteJson::decode<VelkReaperLiveStatus>("[1]"));
  // Cutting off the last three bytes imitates a file that was only partly written.
  EXPECT_FALSE(VelkSuiteJson::decode<VelkReaperLiveStatus>(bytesOf(good).chopped(3)));
}

TEST(VelkMemoryLiveStatus_json, progressIsOptionalButCompleteWhenPresent) {
  VelkMemoryLiveStatus s = memory();
  EXPECT_FALSE(objectOf(*VelkSuiteJson::encode(s)).contains(QStringLiteral("offloadProgress")));
  EXPECT_EQ(roundTrip(s), s);
  s.offloadProgress = progress();
  EXPECT_EQ(roundTrip(s), s);

  QJsonObject o = objectOf(*VelkSuiteJson::encode(s));
  // toObject() returns a copy, so the changed object has to be inserted again before it is
  // encoded.
  QJsonObject nested = o.value(QStringLiteral("offloadProgress")).toObject();
  nested.remove(QStringLiteral("livePressure"));
  o.insert(QStringLiteral("offloadProgress"), nested);
  // A progress object lacking one key fails the whole record; it is not treated as having no
  // progress.
  EXPECT_FALSE(VelkSuiteJson::decode<VelkMemoryLiveStatus>(bytesOf(o)));
  // Null, by contrast, means that there is no progress, and the rest is still read.
  o.insert(QStringLiteral("offloadProgress"), QJsonValue::Null);
  const auto withoutProgress = VelkSuiteJson::decode<VelkMemoryLiveStatus>(bytesOf(o));
  ASSERT_TRUE(withoutProgress);
  EXPECT_FALSE(withoutProgress->offloadProgress);
  o.remove(QStringLiteral("healthScore"));
  EXPECT_FALSE(VelkSuiteJson::decode<VelkMemoryLiveStatus>(bytesOf(o)));
}

TEST(VelkMemoryOffloadLiveProgress_make, clampsStepsAndFractionDecodingKeepsThem) {
  // The total is at least one, so 0 and -3 both become 1 while 4 is kept.
  const std::vector<std::pair<std::int64_t, std::int64_t>> steps{{0, 1}, {-3, 1}, {4, 4}};
  for (const auto &[given, held] : steps) {
    VelkMemoryOffloadLiveProgress p = progress();
    p.totalSteps = given;
    EXPECT_EQ(VelkMemoryOffloadLiveProgress::make(p).totalSteps, held);
  }
  // Not-a-number becomes 0 and infinity becomes 1. A plain comparison with NaN is false both ways,
  // so that value needs its own thought when the clamp is changed.
  const std::vector<std::pair<double, double>> fractions{
      {-0.2, 0}, {1.7, 1}, {0.35, 0.35}, {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), 1}};
  for (const auto &[given, held] : fractions) {
    VelkMemoryOffloadLiveProgress p = progress();
    p.fractionCompleted = given;
    EXPECT_EQ(VelkMemoryOffloadLiveProgress::make(p).fractionCompleted, held) << given;
  }
  QJsonObject o = objectOf(*VelkSuiteJson::encode(progress()));
  o.insert(QStringLiteral("totalSteps"), 0);
  o.insert(QStringLiteral("fractionCompleted"), 1.7);
  const auto decoded = VelkSuiteJson::decode<VelkMemoryOffloadLiveProgress>(bytesOf(o));
  ASSERT_TRUE(decoded);
  // The decoder hands over 0 and 1.7 as stored, so code that divides by totalSteps cannot rely on
  // the bounds of make().
  EXPECT_EQ(decoded->totalSteps, 0);
  EXPECT_EQ(decoded->fractionCompleted, 1.7);
}

TEST(VelkMemoryLiveStatus_derived, expansionAndSaturatingSums) {
  VelkMemoryLiveStatus s = memory();
  s.diskPoolVirtualBytes = 10'000'000'000;
  s.sparseDiskVirtualBytes = 5'000'000'000;
  s.ramDiskTotalBytes = 2'000'000'000;
  // Sizes alone do not count as an expansion; raising the number of mounted RAM disks to 1 below
  // is what turns the answer.
  EXPECT_FALSE(s.hasVirtualDiskExpansion());
  // 10 + 5 billion: the 2 billion of the RAM disk are not part of this sum.
  EXPECT_EQ(s.totalVirtualPoolCapacityBytes(), 15'000'000'000);
  s.mountedRAMDiskCount = 1;
  EXPECT_TRUE(s.hasVirtualDiskExpansion());
  // The largest 64-bit value plus 1 would overflow, so the sum has to stop at the maximum.
  s.diskPoolActualDiskBytes = std::numeric_limits<std::int64_t>::max();
  s.sparseDiskActualBytes = 1;
  EXPECT_EQ(s.totalVirtualDiskActualBytes(), std::numeric_limits<std::int64_t>::max());
}

TEST(VelkSuiteJson_nonFinite, aNumberWithoutJsonFormFailsTheEncoding) {
  VelkMemoryLiveStatus s = memory();
  // JSON has no form for NaN or infinity. The encoding fails as a whole instead of writing null or
  // a made-up number.
  s.usedPercent = std::nan("");
  EXPECT_FALSE(VelkSuiteJson::encode(s));
  s.usedPercent = 1;
  VelkMemoryOffloadLiveProgress p = progress();
  // Set after make(), which would have bounded it to 1; this way the infinity reaches the encoder
  // inside a nested object.
  p.fractionCompleted = std::numeric_limits<double>::infinity();
  s.offloadProgress = p;
  EXPECT_FALSE(VelkSuiteJson::encode(s));
}

TEST(VelkSoundBoardLiveStatus_make, boundsAndCounts) {
  // The master volume is held between 0 and 1, whereas a single application may go up to 2, as
  // checked below.
  EXPECT_EQ(VelkSoundBoardLiveStatus::make({t0, 1, 1.4, "out", {}}).masterVolume, 1);
  EXPECT_EQ(VelkSoundBoardLiveStatus::make({t0, 1, -0.3, "out", {}}).masterVolume, 0);
  const auto item = [](double volume, float rms) {
    return VelkSoundBoardAudioAppItem::make({"a", "b", "c", true, false, volume, rms});
  };
  EXPECT_EQ(item(2.5, 0).volume, 2);
  EXPECT_EQ(item(-1, 0).volume, 0);
  EXPECT_EQ(item(1, -0.1F).rmsLevel, 0);
  // The level has a lower bound only, so 3.0 stays.
  EXPECT_EQ(item(1, 3.0F).rmsLevel, 3.0F);

  VelkSoundBoardLiveStatus s{t0, 1, 0.5, "out", {}};
  EXPECT_EQ(s.activePlayingCount(), 0);
  EXPECT_EQ(s.mutedCount(), 0);
  // The four rows cover each combination of playing and muted.
  for (const auto &[playing, muted] :
       std::vector<std::pair<bool, bool>>{{true, false}, {true, true}, {false, true}, {false, false}})
    s.channels.append({"id", "b", "n", playing, muted, 1, 0.25F});
  // A muted channel does not count as playing, which leaves only the first of the four. The muted
  // count ignores whether a channel plays and gives 2.
  EXPECT_EQ(s.activePlayingCount(), 1);
  EXPECT_EQ(s.mutedCount(), 2);
  // 0.25 and 0.5 have exact binary forms, so the trip through JSON text cannot change them.
  EXPECT_EQ(roundTrip(s), s);

  QJsonObject o = objectOf(*VelkSuiteJson::encode(s));
  o.insert(QStringLiteral("masterVolume"), 1.4);
  // The decoder keeps 1.4, unlike make().
  EXPECT_EQ(VelkSuiteJson::decode<VelkSoundBoardLiveStatus>(bytesOf(o))->masterVolume, 1.4);
  // The array and the channel in it are copies, so both must be put back after the change.
  QJsonArray channels = o.value(QStringLiteral("channels")).toArray();
  QJsonObject channel = channels.at(1).toObject();
  channel.remove(QStringLiteral("rmsLevel"));
  channels.replace(1, channel);
  o.insert(QStringLiteral("channels"), channels);
  // One incomplete channel fails the whole record.
  EXPECT_FALSE(VelkSuiteJson::decode<VelkSoundBoardLiveStatus>(bytesOf(o)));
  o.insert(QStringLiteral("channels"), QJsonArray());
  // An empty list is valid, but a missing one is not, as the last check shows.
  EXPECT_TRUE(VelkSuiteJson::decode<VelkSoundBoardLiveStatus>(bytesOf(o))->channels.isEmpty());
  o.remove(QStringLiteral("channels"));
  EXPECT_FALSE(VelkSuiteJson::decode<VelkSoundBoardLiveStatus>(bytesOf(o)));
}

TEST(VelkPlayerLiveStatus_progress, boundedShareOfTheTrack) {
  // Only elapsed time and duration vary; the other values are fillers.
  const auto player = [](double elapsed, double duration) {
    return VelkPlayerLiveStatus::make({t0, 1, "t", "a", "al", "FLAC", true, elapsed, duration, 0.5});
  };
  // Without a positive duration the progress is 0, which also avoids dividing by zero.
  EXPECT_EQ(player(30, 0).progress(), 0);
  EXPECT_EQ(player(30, -10).progress(), 0);
  // 30 of 120 seconds give 0.25, and 200 of 120 are capped at 1.
  EXPECT_EQ(player(30, 120).progress(), 0.25);
  EXPECT_EQ(player(200, 120).progress(), 1);
  EXPECT_EQ(player(-5, 120).elapsedSeconds, 0);
  EXPECT_EQ(VelkPlayerLiveStatus::make({t0, 1, "", "", "", "", false, 0, 0, 1.5}).volume, 1);
}

TEST(VelkWorkSessionLiveStatus_json, headOnlyFileTakesEveryDefault) {
  // The timestamp and the sender are the only keys this record requires.
  const auto s = VelkSuiteJson::decode<VelkWorkSessionLiveStatus>(R"({"timestamp":"2026-03-01T10:00:00Z","senderPID":12})");
  ASSERT_TRUE(s);
  // Compared with a default-constructed record, so the decoder's fallbacks and the member defaults
  // must stay the same.
  VelkWorkSessionLiveStatus expected;
  expected.timestamp = t0;
  expected.senderPID = 12;
  EXPECT_EQ(*s, expected);
  EXPECT_EQ(s->sessionModeRaw, QStringLiteral("pomodoro25"));
  EXPECT_EQ(s->remainingSeconds, 1500);
  EXPECT_EQ(s->totalSeconds, 1500);
  // Remaining and total are both 1500, so nothing has elapsed.
  EXPECT_EQ(s->progress(), 0);
}

TEST(VelkWorkSessionLiveStatus_json, presentValuesAreBoundedNullsDefaultWrongTypesFail) {
  struct Case {
    const char *json;
    std::function<bool(const VelkWorkSessionLiveStatus &)> check; // empty: must not decode
  };
  // Numbers out of range are pulled to the nearest bound, so a score of 140 becomes 100 and a
  // total of 0 becomes 1, which keeps a divisor for progress(). Null falls back to the default,
  // whereas a wrong type or a fraction refuses the record, even for a key that could have been
  // left out.
  const std::vector<Case> cases{
      {R"("remainingSeconds":-3)", [](const auto &s) { return s.remainingSeconds == 0; }},
      {R"("totalSeconds":0)", [](const auto &s) { return s.totalSeconds == 1; }},
      {R"("focusScorePercent":140)", [](const auto &s) { return s.focusScorePercent == 100; }},
      {R"("focusScorePercent":-5)", [](const auto &s) { return s.focusScorePercent == 0; }},
      {R"("todayProductiveSeconds":-1)", [](const auto &s) { return s.todayProductiveSeconds == 0; }},
      {R"("sessionModeRaw":null)", [](const auto &s) { return s.sessionModeRaw == QStringLiteral("pomodoro25"); }},
      {R"("activeTaskTitle":null)", [](const auto &s) { return !s.activeTaskTitle; }},
      {R"("activeTaskTitle":"Brief")", [](const auto &s) { return s.activeTaskTitle == QStringLiteral("Brief"); }},
      {R"("isRunning":"true")", {}},
      {R"("lockedAppsCount":"3")", {}},
      {R"("lockedAppsCount":2.5)", {}},
      {R"("isBreak":1)", {}},
  };
  for (const Case &c : cases) {
    // The head ends with a comma, so each row must supply exactly one key with its value before
    // the closing brace.
    const QByteArray json = QByteArray(R"({"timestamp":"2026-03-01T10:00:00Z","senderPID":12,)") + c.json + "}";
    const auto s = VelkSuiteJson::decode<VelkWorkSessionLiveStatus>(json);
    if (c.check) {
      ASSERT_TRUE(s) << c.json;
      EXPECT_TRUE(c.check(*s)) << c.json;
    } else {
      EXPECT_FALSE(s) << c.json;
    }
  }
  // The lenient treatment stops at the two head keys: a missing sender or a null timestamp is
  // refused.
  EXPECT_FALSE(VelkSuiteJson::decode<VelkWorkSessionLiveStatus>(R"({"timestamp":"2026-03-01T10:00:00Z"})"));
  EXPECT_FALSE(VelkSuiteJson::decode<VelkWorkSessionLiveStatus>(R"({"timestamp":null,"senderPID":1})"));
}

TEST(VelkWorkSessionLiveStatus_progress, elapsedShareOfThePeriod) {
  VelkWorkSessionLiveStatus s;
  s.totalSeconds = 1200;
  // With a total of 1200 and 300 remaining, (1200 - 300) / 1200 = 0.75. A remaining time of 1500
  // exceeds the total and would give a negative share, so it is held at 0.
  for (const auto &[remaining, expected] : std::vector<std::pair<std::int64_t, double>>{{300, 0.75}, {1500, 0}, {0, 1}}) {
    s.remainingSeconds = remaining;
    EXPECT_EQ(s.progress(), expected) << remaining;
  }
}

TEST(VelkPlannerLiveStatus_json, defaultsBoundsAndFrames) {
  const auto head = VelkSuiteJson::decode<VelkPlannerLiveStatus>(R"({"timestamp":"2026-03-01T10:00:00Z","senderPID":12})");
  ASSERT_TRUE(head);
  // These defaults lie above the lower bounds of 30 and 5 that the next record runs into.
  EXPECT_EQ(head->dailyCapacityMinutes, 360);
  EXPECT_EQ(head->nextBestTaskMinutes, 25);
  EXPECT_FALSE(head->miniPanelFrame);
  EXPECT_FALSE(head->isWorkSessionDockedInside);

  const auto bounded = VelkSuiteJson::decode<VelkPlannerLiveStatus>(
      R"({"timestamp":"2026-03-01T10:00:00Z","senderPID":12,"dailyCapacityMinutes":10,"nextBestTaskMinutes":2,"overdueCount":-4,
          "studioWindowFrame":{"x":1,"y":2,"width":-10,"height":40}})");
  ASSERT_TRUE(bounded);
  // Stored values below the minimum are raised while decoding: 10 to 30 minutes, 2 to 5, and a
  // count of -4 to 0.
  EXPECT_EQ(bounded->dailyCapacityMinutes, 30);
  EXPECT_EQ(bounded->nextBestTaskMinutes, 5);
  EXPECT_EQ(bounded->overdueCount, 0);
  // The frame is the exception, as its negative width is kept as stored.
  EXPECT_EQ(bounded->studioWindowFrame, (VelkScreenRect{1, 2, -10, 40}));
  // A frame without a height fails the whole record, although the frame itself is optional.
  EXPECT_FALSE(VelkSuiteJson::decode<VelkPlannerLiveStatus>(
      R"({"timestamp":"2026-03-01T10:00:00Z","senderPID":12,"miniPanelFrame":{"x":1,"y":2,"width":3}})"));

  // make() turns the negative width into 0 where decoding keeps it.
  EXPECT_EQ(VelkScreenRect::make(0, 0, -10, 40), (VelkScreenRect{0, 0, 0, 40}));
  VelkPlannerLiveStatus noFrames = *head;
  const QJsonObject encoded = objectOf(*VelkSuiteJson::encode(noFrames));
  // Empty frames are left out of the JSON, but a count of zero is still written, so a reader can
  // tell an absent frame from a plain zero.
  EXPECT_FALSE(encoded.contains(QStringLiteral("miniPanelFrame")));
  EXPECT_FALSE(encoded.contains(QStringLiteral("studioWindowFrame")));
  EXPECT_TRUE(encoded.contains(QStringLiteral("overdueCount")));
}

TEST(VelkLiveActivityTile_make, progressClampAndRegistrySymbol) {
  // Varies only the progress and the symbol, so each check below depends on one of them.
  const auto tile = [](std::optional<double> p, QString symbol) {
    return VelkLiveActivityTile::make({VelkSuiteApp::velkMemory, t0, 7, "Offload", "Boşalt", "3 GB", std::nullopt, p, symbol,
                                       VelkLiveActivityTile::Tone::active, 5});
  };
  EXPECT_EQ(tile(1.7, "x").progress, 1.0);
  EXPECT_EQ(tile(-0.2, "x").progress, 0.0);
  // Not-a-number becomes 0, whereas an empty optional stays empty and is not written.
  EXPECT_EQ(tile(std::nan(""), "x").progress, 0.0);
  EXPECT_FALSE(objectOf(*VelkSuiteJson::encode(tile(std::nullopt, "x"))).contains(QStringLiteral("progress")));
  const VelkLiveActivityTile defaulted = tile(std::nullopt, QString());
  // An empty symbol is replaced by the one the suite registry holds for the tile's application.
  EXPECT_EQ(defaulted.symbolName, QStringLiteral("memorychip.fill"));
  // The replacement is stored in the tile, so it is written out and a reader need not repeat the
  // lookup.
  EXPECT_EQ(objectOf(*VelkSuiteJson::encode(defaulted)).value(QStringLiteral("symbolName")).toString(),
            QStringLiteral("memorychip.fill"));
  EXPECT_EQ(defaulted.id(), QStringLiteral("VelkMemory"));

  VelkLiveActivityTile empty = defaulted;
  empty.secondaryMetric = QString();
  // A metric that is present but blank differs from no metric, and the round trip below must keep
  // that difference.
  EXPECT_NE(empty, defaulted);
  EXPECT_EQ(roundTrip(empty), empty);
}

TEST(VelkLiveActivityTile_json, storedValuesKeptAndBadFilesRefused) {
  // The symbol is empty here too, so good already carries the registry symbol; removing that key
  // below is refused, because decoding does not fill it in.
  const QJsonObject good = objectOf(*VelkSuiteJson::encode(
      VelkLiveActivityTile::make({VelkSuiteApp::velkSensor, t0, 7, "Load", "Yük", "40%", QStringLiteral("62 °C"), 0.4, "",
                                  VelkLiveActivityTile::Tone::warning, 3})));
  EXPECT_EQ(good.value(QStringLiteral("app")).toString(), QStringLiteral("VelkSensor"));
  EXPECT_EQ(good.value(QStringLiteral("tone")).toString(), QStringLiteral("warning"));
  QJsonObject over = good;
  over.insert(QStringLiteral("progress"), 1.5);
  // make() would limit 1.5 to 1; decoding keeps it.
  EXPECT_EQ(VelkSuiteJson::decode<VelkLiveActivityTile>(bytesOf(over))->progress, 1.5);
  // Tone and application names must match exactly, including case, and the tone must be a known
  // one. 3000000000 lies above the 32-bit maximum of 2147483647, and 2.5 is no whole priority.
  const std::vector<std::pair<const char *, QJsonValue>> bad{{"tone", QStringLiteral("Warning")},
                                                             {"tone", QStringLiteral("info")},
                                                             {"symbolName", QJsonValue(QJsonValue::Undefined)},
                                                             {"app", QStringLiteral("velkSensor")},
                                                             {"priority", 2.5},
                                                             {"senderPID", 3000000000.0}};
  for (const auto &[key, value] : bad) {
    QJsonObject o = good;
    if (value.isUndefined())
      o.remove(QLatin1String(key));
    else
      o.insert(QLatin1String(key), value);
    EXPECT_FALSE(VelkSuiteJson::decode<VelkLiveActivityTile>(bytesOf(o))) << key;
  }
}

TEST(VelkPidLiveness_isFresh, ageEitherWayAndTheSenderProbe) {
  int probed = 0;
  // Builds a fake process check that returns a fixed code, 0 or an errno value, and counts its
  // calls. The counter is captured by reference and must outlive the probes, while the code is
  // copied because the outer call has ended by then.
  const auto probe = [&probed](int result) {
    return [&probed, result](std::int32_t) {
      ++probed;
      return result;
    };
  };
  VelkMemoryLiveStatus s = memory();
  EXPECT_TRUE(s.isFresh(t0.addSecs(10), 18, probe(0)));
  // The age is taken without its sign, so a timestamp 10 seconds ahead of the reader's clock is as
  // fresh as one 10 seconds old.
  EXPECT_TRUE(s.isFresh(t0.addSecs(-10), 18, probe(0)));
  // The limit itself is included: 18 seconds pass and 20 do not.
  EXPECT_TRUE(s.isFresh(t0.addSecs(18), 18, probe(0)));
  EXPECT_FALSE(s.isFresh(t0.addSecs(20), 18, probe(0)));
  // A limit that is not a number makes the record stale, even at an age of zero.
  EXPECT_FALSE(s.isFresh(t0, std::nan(""), probe(0)));
  // EPERM means that the process exists but may not be signalled, so it counts as alive; ESRCH
  // means that there is no such process.
  EXPECT_TRUE(s.isFresh(t0, 18, probe(EPERM)));
  EXPECT_FALSE(s.isFresh(t0, 18, probe(ESRCH)));
  probed = 0;
  // For the system call kill(), 0 and -1 address groups of processes and not one sender, so such
  // ids must be refused beforehand.
  for (const std::int32_t pid : {0, -1}) {
    s.senderPID = pid;
    EXPECT_FALSE(s.isFresh(t0, 18, probe(0)));
  }
  // The probe would have answered 0, so the count proves that it was not asked at all.
  EXPECT_EQ(probed, 0);
}

TEST(VelkPidLiveness_system, ownProcessLivesAndAnImpossiblePidDoesNot) {
  // These two checks go through the real system and not through a fake probe.
  EXPECT_TRUE(VelkPidLiveness::isPIDAlive(static_cast<std::int32_t>(::getpid())));
  EXPECT_FALSE(VelkPidLiveness::isPIDAlive(std::numeric_limits<std::int32_t>::max()));
}
