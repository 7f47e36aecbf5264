// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkReleaseLogReader.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString writeLog(const QTemporaryDir &dir, const QByteArray &text) {
  const QString path = dir.filePath(QStringLiteral("release-log.jsonl"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
  return path;
}

QStringList versionsOf(const QList<VelkReleaseLogRecord> &records) {
  QStringList versions;
  for (const VelkReleaseLogRecord &record : records) {
    versions.append(record.app + QLatin1Char('@') + record.toVersion);
  }
  return versions;
}

std::optional<VelkReleaseLogRecord> decode(const char *json) {
  return VelkReleaseLogRecord::fromJson(QJsonDocument::fromJson(json).object());
}

}

TEST(ReleaseLog_record, missingAndNullKeysTakeDefaults) {
  for (const char *json : {"{}", R"({"app":null,"toBuild":null,"details":null,"summary_i18n":null})"}) {
    const auto record = decode(json);
    ASSERT_TRUE(record.has_value()) << json;
    EXPECT_EQ(*record, (VelkReleaseLogRecord{{},
                                             {},
                                             QStringLiteral("0.0.0"),
                                             QStringLiteral("1.0.0"),
                                             0,
                                             100,
                                             QStringLiteral("patch"),
                                             QStringLiteral("Changed"),
                                             {},
                                             {},
                                             {},
                                             {},
                                             {}}))
        << json;
  }
}

TEST(ReleaseLog_record, wrongTypesMakeTheRecordUnreadable) {
  const char *cases[] = {
      R"({"toBuild":"111"})",
      R"({"fromBuild":1.5})",
      R"({"app":7})",
      R"({"details":["a",2]})",
      R"({"details":"a"})",
      R"({"summary_i18n":{"en":1}})",
      R"({"details_i18n":{"tr":"a"}})",
      R"({"details_i18n":{"tr":[1]}})",
      R"({"gitCommit":false})",
  };
  for (const char *json : cases) {
    EXPECT_FALSE(decode(json).has_value()) << json;
  }
  EXPECT_TRUE(decode(R"({"fromBuild":1.0,"unknown":[1,2]})").has_value());
}

TEST(ReleaseLog_record, encodesAllKeysAndRoundTrips) {
  const VelkReleaseLogRecord record{QStringLiteral("2026-11-26T16:05:00+03:00"),
                                    QStringLiteral("VelkUDF"),
                                    QStringLiteral("1.1.0"),
                                    QStringLiteral("1.1.1"),
                                    110,
                                    111,
                                    QStringLiteral("patch"),
                                    QStringLiteral("Improved"),
                                    QStringLiteral("s"),
                                    {QStringLiteral("d1")},
                                    {{QStringLiteral("tr"), QStringLiteral("ö")}},
                                    {{QStringLiteral("en"), {QStringLiteral("x"), QStringLiteral("y")}}},
                                    QStringLiteral("abc123")};
  const QJsonObject json = record.toJson();
  EXPECT_EQ(json.keys().size(), 13);
  EXPECT_EQ(VelkReleaseLogRecord::fromJson(json), record);
  EXPECT_EQ(record.shortDate(), QStringLiteral("2026-11-26"));
  EXPECT_EQ(record.id(), QStringLiteral("2026-11-26T16:05:00+03:00-VelkUDF-1.1.1-111"));
  VelkReleaseLogRecord shortStamp = record;
  shortStamp.timestamp = QStringLiteral("2026-11");
  EXPECT_EQ(shortStamp.shortDate(), QStringLiteral("2026-11"));
}

TEST(ReleaseLog_record, localizedTextsFollowTheLanguageChain) {
  const auto record = decode(R"({"summary":"plain","details":["plain line"],
      "summary_i18n":{"pt-BR":"brasil","tr":"","de":"deutsch"},
      "details_i18n":{"pt-BR":["linha"],"tr":[],"zh-Hans":["简"]}})");
  ASSERT_TRUE(record.has_value());
  struct Case {
    VelkLanguage language;
    QString summary;
    QStringList details;
  };
  const Case cases[] = {
      {VelkLanguage::ptBR, QStringLiteral("brasil"), {QStringLiteral("linha")}},
      {VelkLanguage::ptPT, QStringLiteral("brasil"), {QStringLiteral("linha")}},
      {VelkLanguage::tr, QStringLiteral("plain"), {QStringLiteral("plain line")}}, // empty text and list fall through
      {VelkLanguage::de, QStringLiteral("deutsch"), {QStringLiteral("plain line")}},
      {VelkLanguage::zhHant, QStringLiteral("plain"), {QStringLiteral("简")}},
      {VelkLanguage::es, QStringLiteral("plain"), {QStringLiteral("plain line")}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(record->localizedSummary(c.language), c.summary) << c.language.rawValue().toStdString();
    EXPECT_EQ(record->localizedDetails(c.language), c.details) << c.language.rawValue().toStdString();
  }
  const auto englishOnly = decode(R"({"summary":"plain","summary_i18n":{"en":"english"},"details_i18n":{"en":[]}})");
  for (VelkLanguage language : VelkLanguage::allCases()) {
    EXPECT_EQ(englishOnly->localizedSummary(language), QStringLiteral("english")) << language.rawValue().toStdString();
    EXPECT_TRUE(englishOnly->localizedDetails(language).isEmpty());
  }
}

TEST(ReleaseLog_reader, newestFirstSkippingBadLinesAndOtherApps) {
  QTemporaryDir dir;
  const QString path = writeLog(dir, "{\"app\":\"VelkUDF\",\"toVersion\":\"1.0.0\"}\n"
                                     "\n"
                                     "{\"app\":\"Other\",\"toVersion\":\"5.0.0\"}\n"
                                     "{\"app\":\"VelkUDF\",\"toVersion\":\"1.0.1\",\"toBuild\":\"101\"}\n"
                                     "not json\n"
                                     "[]\n"
                                     "{\"app\":\"velkudf\",\"toVersion\":\"1.1.0\"}\n"
                                     "{\"app\":\"VelkUDF\",\"toVersion\":\"0.9.0\"}");
  EXPECT_EQ(versionsOf(VelkReleaseLogReader::load(path, std::nullopt)),
            (QStringList{QStringLiteral("VelkUDF@0.9.0"), QStringLiteral("velkudf@1.1.0"), QStringLiteral("Other@5.0.0"),
                         QStringLiteral("VelkUDF@1.0.0")}));
  EXPECT_EQ(versionsOf(VelkReleaseLogReader::load(path, QStringLiteral("VELKUDF"))),
            (QStringList{QStringLiteral("VelkUDF@0.9.0"), QStringLiteral("velkudf@1.1.0"), QStringLiteral("VelkUDF@1.0.0")}));
  EXPECT_TRUE(VelkReleaseLogReader::load(path, QStringLiteral("Nobody")).isEmpty());
}

TEST(ReleaseLog_reader, missingOrEmptyFilesGiveNothing) {
  QTemporaryDir dir;
  EXPECT_TRUE(VelkReleaseLogReader::load(dir.filePath(QStringLiteral("none.jsonl")), std::nullopt).isEmpty());
  EXPECT_TRUE(VelkReleaseLogReader::load(writeLog(dir, ""), std::nullopt).isEmpty());
  EXPECT_TRUE(VelkReleaseLogReader::loadBundled(std::nullopt, QStringLiteral(":/velkudf/no-such.jsonl")).isEmpty());
}

TEST(ReleaseLog_bundled, holdsTheReleasesUpToThisBuild) {
  const QList<VelkReleaseLogRecord> records = VelkReleaseLogReader::loadBundled(QStringLiteral("VelkUDF"));
  ASSERT_FALSE(records.isEmpty());
  EXPECT_EQ(records.size(), VelkReleaseLogReader::loadBundled(std::nullopt).size()) << "every record names VelkUDF";
  EXPECT_EQ(records.first().toVersion, QStringLiteral("1.1.1"));
  EXPECT_EQ(records.first().toBuild, 111);
  EXPECT_EQ(records.last().fromVersion, QStringLiteral("0.0.0"));
  for (qsizetype i = 0; i + 1 < records.size(); ++i) {
    // Each record continues where the older one stopped.
    EXPECT_EQ(records[i].fromVersion, records[i + 1].toVersion);
    EXPECT_EQ(records[i].fromBuild, records[i + 1].toBuild);
  }
  for (const VelkReleaseLogRecord &record : records) {
    EXPECT_FALSE(record.summaryI18n.value(QStringLiteral("en")).isEmpty()) << record.id().toStdString();
    EXPECT_FALSE(record.summaryI18n.value(QStringLiteral("tr")).isEmpty()) << record.id().toStdString();
  }
}
