// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkSuiteCommandEnvelope.h"
#include "kit/suite/commands/VelkSuiteCommandKind.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <map>

namespace {

using K = VelkSuiteCommandKind;
using Style = VelkSuiteCommandExecutionStyle;

// A fixed envelope, so the encoded text can be compared literally. Its 750 ms make the loss of
// fractions visible, and the three optional fields are empty.
VelkSuiteCommandEnvelope sample() {
  return {QUuid::fromString(QStringLiteral("6f1c2f4e-8a1b-4c3d-9e2f-0a1b2c3d4e5f")),
          QDateTime(QDate(2026, 3, 1), QTime(10, 0, 5, 750), QTimeZone::utc()),
          VelkSuiteApp::velkPlanner,
          VelkSuiteApp::velkMemory,
          K::memorySmartOffload,
          std::nullopt,
          std::nullopt,
          std::nullopt};
}

// Encodes the sample and changes exactly one key, so a failed decode can be traced to that key. An
// undefined value removes the key, while a null value stays in the object as an explicit null; the
// decoder treats the two cases separately for required and optional fields.
QByteArray withKey(const char *key, const QJsonValue &value) {
  QJsonObject object = QJsonDocument::fromJson(sample().toJson()).object();
  if (value.isUndefined())
    object.remove(QLatin1String(key));
  else
    object.insert(QLatin1String(key), value);
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

TEST(VelkSuiteCommandKind_table, countsOrderAndNaming) {
  std::map<Style, int> styles;
  QSet<QString> names;
  QSet<VelkSuiteApp> applications;
  for (const VelkSuiteCommandKind kind : VelkSuiteCommandKind::allCases()) {
    ++styles[kind.executionStyle()];
    names.insert(kind.rawValue());
    applications.insert(kind.application());
    EXPECT_EQ(VelkSuiteCommandKind::fromRawValue(kind.rawValue()), kind);
    // The name begins with the application's product word, then an upper-case letter.
    const QString word = kind.application().rawValue().mid(4);
    const QString name = kind.rawValue();
    // For memorySmartOffload the word is "memory", six letters long, and the character at index 6
    // is S. The upper-case test stops a word from matching merely the beginning of a longer one.
    EXPECT_TRUE(name.startsWith(word, Qt::CaseInsensitive) && name.at(word.size()).isUpper()) << name.toStdString();
    EXPECT_TRUE(name.at(0).isLower()) << name.toStdString();
  }
  // A set drops duplicates, so equal sizes mean that no two kinds share a raw value.
  EXPECT_EQ(names.size(), VelkSuiteCommandKind::count);
  EXPECT_EQ(applications.size(), 40);
  // The three style counts add up to 139, which is also the last position checked below. Adding or
  // moving a kind means updating these numbers and the positions together.
  EXPECT_EQ(styles[Style::headlessFeature], 75);
  EXPECT_EQ(styles[Style::overlayOrMiniUI], 14);
  EXPECT_EQ(styles[Style::openUI], 50);

  const auto &all = VelkSuiteCommandKind::allCases();
  // Positions count from 1, so 7 reads index 6. They pin the order of the table, which the sets
  // above cannot see.
  const std::vector<std::pair<int, K>> positions{
      {1, K::memorySmartOffload},           {7, K::memoryToggleHUD},          {8, K::reaperAllFrozen},
      {19, K::sensorStartThermalBenchmark}, {37, K::playerTogglePlayPause},   {40, K::playerSetVolume},
      {42, K::soundBoardToggleAppMute},     {47, K::knowledgeToggleQuickBar}, {122, K::workSessionStartTaskSession},
      {133, K::plannerOpenQuickCapture},    {139, K::plannerOpenToday}};
  for (const auto &[position, kind] : positions)
    EXPECT_EQ(all[static_cast<size_t>(position - 1)], kind) << position;
}

TEST(VelkSuiteCommandKind_table, stylesAndRawValues) {
  EXPECT_FALSE(VelkSuiteCommandKind(K::memoryToggleHUD).isHeadlessFeature());
  EXPECT_FALSE(VelkSuiteCommandKind(K::plannerOpenToday).isHeadlessFeature());
  EXPECT_TRUE(VelkSuiteCommandKind(K::plannerRefreshFromWorkSession).isHeadlessFeature());
  // The style cannot be derived from the name: this kind contains "Open" and is still an overlay.
  EXPECT_EQ(VelkSuiteCommandKind(K::reaperOpenCrosshair).executionStyle(), Style::overlayOrMiniUI);
  // Matching is exact; neither a different case nor a trailing blank is forgiven.
  EXPECT_EQ(VelkSuiteCommandKind::fromRawValue(u"MemorySmartOffload"), std::nullopt);
  EXPECT_EQ(VelkSuiteCommandKind::fromRawValue(u"memorySmartOffload "), std::nullopt);
  EXPECT_EQ(VelkSuiteCommandExecutionStyles::fromRawValue(u"openUI"), Style::openUI);
  EXPECT_EQ(VelkSuiteCommandExecutionStyles::fromRawValue(u"OpenUI"), std::nullopt);
  EXPECT_EQ(VelkSuiteCommandExecutionStyles::rawValue(Style::overlayOrMiniUI), QStringLiteral("overlayOrMiniUI"));
}

TEST(VelkSuiteCommandEnvelope_json, fiveKeysWithoutOptionalsAndWholeSeconds) {
  const VelkSuiteCommandEnvelope envelope = sample();
  const QByteArray json = envelope.toJson();
  const QJsonObject object = QJsonDocument::fromJson(json).object();
  // QJsonObject returns its keys sorted, so this checks which keys exist, not the order in which
  // they were written. Empty optional fields leave out their key instead of writing null.
  EXPECT_EQ(object.keys(), (QStringList{QStringLiteral("id"), QStringLiteral("kind"), QStringLiteral("sourceApp"),
                                        QStringLiteral("targetApp"), QStringLiteral("timestamp")}));
  // Upper case without braces, whereas QUuid by default prints lower case with braces.
  EXPECT_EQ(object.value(QStringLiteral("id")).toString(), QStringLiteral("6F1C2F4E-8A1B-4C3D-9E2F-0A1B2C3D4E5F"));
  // The fraction is cut off, not rounded: 10:00:05.750 becomes 10:00:05, not 10:00:06.
  EXPECT_EQ(object.value(QStringLiteral("timestamp")).toString(), QStringLiteral("2026-03-01T10:00:05Z"));
  EXPECT_FALSE(json.contains('\n'));

  const std::optional<VelkSuiteCommandEnvelope> back = VelkSuiteCommandEnvelope::fromJson(json);
  ASSERT_TRUE(back.has_value());
  VelkSuiteCommandEnvelope expected = envelope;
  // The decoded envelope can equal the original only after the original's milliseconds are
  // removed.
  expected.timestamp = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 5), QTimeZone::utc());
  EXPECT_EQ(*back, expected);
}

TEST(VelkSuiteCommandEnvelope_json, optionalFieldsRoundTrip) {
  VelkSuiteCommandEnvelope envelope = sample();
  envelope.kind = K::memoryFreezePID;
  envelope.targetPID = 812;
  envelope.targetName = QStringLiteral("worker");
  // Quotes need escaping inside the JSON string, and the last letter lies outside ASCII, so both
  // escaping and UTF-8 are exercised.
  envelope.payload = QStringLiteral("{\"a\":1} ğ");
  // Whole seconds, because a fraction would be lost and break the comparison.
  envelope.timestamp = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 5), QTimeZone::utc());
  EXPECT_EQ(VelkSuiteCommandEnvelope::fromJson(envelope.toJson()), envelope);
  VelkSuiteCommandEnvelope other = envelope;
  // Shows that equality takes the payload into account; otherwise the round trip above would prove
  // little about it.
  other.payload.reset();
  EXPECT_NE(other, envelope);
}

TEST(VelkSuiteCommandEnvelope_json, strictReading) {
  struct Case {
    const char *key;
    QJsonValue value;
    bool readable;
  };
  // Required keys must be present and in the exact written form, so braces, fractions of a second
  // and a time offset are all refused. A process number must be whole and fit 32 bits: 1.5 and
  // 4294967296, which is 2 to the power of 32, fail. An optional null counts as absent and unknown
  // keys are ignored. The number -4 decodes, since its range is judged by the bus and not here.
  const std::vector<Case> cases{
      {"id", QJsonValue::Undefined, false},
      {"id", QStringLiteral("not-a-uuid"), false},
      {"id", QStringLiteral("{6f1c2f4e-8a1b-4c3d-9e2f-0a1b2c3d4e5f}"), false},
      {"timestamp", QStringLiteral("2026-03-01T10:00:05.250Z"), false},
      {"timestamp", QStringLiteral("2026-03-01T10:00:05+01:00"), false},
      {"timestamp", 1772359205, false},
      {"sourceApp", QStringLiteral("velkmemory"), false},
      {"targetApp", QJsonValue::Undefined, false},
      {"kind", QStringLiteral("MemorySmartOffload"), false},
      {"kind", QStringLiteral("memoryDefrag"), false},
      {"targetPID", QStringLiteral("812"), false},
      {"targetPID", 1.5, false},
      {"targetPID", 4294967296.0, false},
      {"payload", 5, false},
      {"targetName", QJsonValue::Null, true},
      {"extra", QStringLiteral("ignored"), true},
      {"targetPID", -4, true},
  };
  for (const Case &c : cases)
    EXPECT_EQ(VelkSuiteCommandEnvelope::fromJson(withKey(c.key, c.value)).has_value(), c.readable) << c.key;
  // A top level that is not an object and a text that breaks off both give an empty result.
  EXPECT_FALSE(VelkSuiteCommandEnvelope::fromJson("[]").has_value());
  EXPECT_FALSE(VelkSuiteCommandEnvelope::fromJson("{\"id\":").has_value());
}

TEST(VelkSuiteCommandEnvelope_make, freshIdentifierAndCurrentTime) {
  const QDateTime before = QDateTime::currentDateTimeUtc();
  const auto a = VelkSuiteCommandEnvelope::make(K::reaperAllFrozen, VelkSuiteApp::velkSensor, VelkSuiteApp::velkReaper);
  const auto b = VelkSuiteCommandEnvelope::make(K::reaperAllFrozen, VelkSuiteApp::velkSensor, VelkSuiteApp::velkReaper);
  EXPECT_NE(a.id, b.id);
  // Holds because make keeps the milliseconds; a time cut to whole seconds could lie before the
  // one taken above.
  EXPECT_GE(a.timestamp, before);
  EXPECT_EQ(a.targetApp, VelkSuiteApp(VelkSuiteApp::velkReaper));
}
