// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/identity/VelkAppIdentity.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

// Checks the fixed list of application identities and the ways to reach one of them.
// fromRawValue() and fromJson() take the exact product id, while resolve() first normalises looser
// names such as bundle identifiers or spaced titles. current() passes the fields of a
// VelkAppBundleInfo through that lookup in a fixed order and takes the first that resolves. The
// last current() test changes the name and domain of the process-wide QCoreApplication, and those
// settings remain after it ends.
TEST(AppIdentity_cases, haveDistinctIdsOfLettersInThreeRuns) {
  const auto &all = VelkAppIdentity::allCases();
  ASSERT_EQ(all.size(), 82u);
  QSet<QString> ids;
  const QRegularExpression shape(QStringLiteral("^[a-z]{6,16}$"));
  int runs[3] = {0, 0, 0};
  for (VelkAppIdentity identity : all) {
    EXPECT_TRUE(shape.match(identity.rawValue()).hasMatch()) << identity.rawValue().toStdString();
    ids.insert(identity.rawValue());
    // The run is used as an array index, so its enumerators must convert to 0, 1 or 2.
    ++runs[static_cast<int>(identity.run())];
    EXPECT_EQ(VelkAppIdentity::fromRawValue(identity.rawValue()), identity);
    EXPECT_EQ(identity.id(), identity.rawValue());
  }
  // The set drops duplicates, so a size of 82 proves the ids distinct; the run counts below add up
  // to the same number, 31 + 18 + 33.
  EXPECT_EQ(ids.size(), 82);
  EXPECT_EQ(runs[0], 31);
  EXPECT_EQ(runs[1], 18);
  EXPECT_EQ(runs[2], 33);
  // Index 28 is the 29th entry, so inserting or reordering identities before it breaks this check.
  EXPECT_EQ(all[28], VelkAppIdentity::velkUDF) << "the 29th productivity application";
  EXPECT_EQ(VelkAppIdentity(VelkAppIdentity::velkUDF).rawValue(), QStringLiteral("velkudf"));
}

TEST(AppIdentity_resolve, normalisesNamesAsTheTableSays) {
  struct Case {
    const char16_t *name;
    std::optional<VelkAppIdentity> expected;
  };
  // The rows fit a rule where the last non-empty part between dots decides: "velkudf." still
  // resolves, "VelkUDF.app" is looked up as "app" and "velk.pass" as "pass". Case, spaces, hyphens
  // and underscores do not matter, and some older or alternative names lead to a differently named
  // identity.
  const Case cases[] = {
      {u"com.quorvane.velkudf", VelkAppIdentity::velkUDF},
      {u"VelkUDF", VelkAppIdentity::velkUDF},
      {u"Velk UDF", VelkAppIdentity::velkUDF},
      {u"velk-udf", VelkAppIdentity::velkUDF},
      {u"VELK_UDF", VelkAppIdentity::velkUDF},
      {u"velkudf.", VelkAppIdentity::velkUDF},
      {u"VelkUDF.app", std::nullopt},
      {u"", std::nullopt},
      {u"...", std::nullopt},
      {u"-", std::nullopt},
      {u"udf", std::nullopt},
      {u"velk\u00fcdf", std::nullopt},
      {u"VELK\u0130UDF", std::nullopt}, // dotted capital I lower-cases to i plus a mark, never to "i"
      {u"Velk Passwords", VelkAppIdentity::velkKeys},
      {u"velk.pass", std::nullopt},
      {u"org.example.velk-pass", VelkAppIdentity::velkKeys},
      {u"Velk Safe", VelkAppIdentity::velkSafe},
      {u"velk-spreadsheet", VelkAppIdentity::velkSheets},
      {u"VelkTodo", VelkAppIdentity::velkTasks},
  };
  for (const Case &c : cases) {
    const QString name = QString::fromUtf16(c.name);
    EXPECT_EQ(VelkAppIdentity::resolve(name), c.expected) << name.toStdString();
  }
  EXPECT_EQ(VelkAppIdentity::fromRawValue(u"VelkUDF"), std::nullopt);
  for (VelkAppIdentity identity : VelkAppIdentity::allCases()) {
    // An alias added later must not capture a name that is already a product id.
    EXPECT_EQ(VelkAppIdentity::resolve(identity.rawValue()), identity) << "no alias shadows a product id";
  }
}

TEST(AppIdentity_current, takesTheFirstSourceThatResolves) {
  VelkAppBundleInfo info;
  // This identifier matches no identity, so the search moves on to name, which is taken before
  // processName.
  info.identifier = QStringLiteral("org.example.editor");
  info.name = QStringLiteral("VelkUDF");
  info.processName = QStringLiteral("velkmusic");
  EXPECT_EQ(VelkAppIdentity::current(info), VelkAppIdentity::velkUDF);

  // displayName now wins over name, which still holds a resolvable value.
  info.displayName = QStringLiteral("Velk Notes");
  EXPECT_EQ(VelkAppIdentity::current(info), VelkAppIdentity::velkNotes);

  // Once the identifier resolves, it beats the three other fields.
  info.identifier = QStringLiteral("com.quorvane.velkpdf");
  EXPECT_EQ(VelkAppIdentity::current(info), VelkAppIdentity::velkPdf);

  VelkAppBundleInfo onlyProcess;
  onlyProcess.processName = QStringLiteral("velkmusic");
  EXPECT_EQ(VelkAppIdentity::current(onlyProcess), VelkAppIdentity::velkMusic);
  onlyProcess.processName = QStringLiteral("tests_kit_identity");
  EXPECT_EQ(VelkAppIdentity::current(onlyProcess), std::nullopt);
}

TEST(AppIdentity_current, readsTheRunningApplication) {
  QCoreApplication::setOrganizationDomain(QStringLiteral("quorvane.com"));
  QCoreApplication::setApplicationName(QStringLiteral("VelkUDF"));
  const VelkAppBundleInfo info = VelkAppBundleInfo::fromRunningProcess();
  // The identifier is built from the reversed domain and the lower-cased application name:
  // quorvane.com and VelkUDF give com.quorvane.velkudf.
  EXPECT_EQ(info.identifier, QStringLiteral("com.quorvane.velkudf"));
  EXPECT_EQ(VelkAppIdentity::current(), VelkAppIdentity::velkUDF);
  QCoreApplication::setApplicationName(QStringLiteral("Something Else"));
  // The answer follows the changed name, so current() must not keep an earlier result.
  EXPECT_EQ(VelkAppIdentity::current(), std::nullopt);
}

TEST(AppIdentity_json, roundTripsTheProductId) {
  const VelkAppIdentity udf = VelkAppIdentity::velkUDF;
  EXPECT_EQ(udf.toJson(), QJsonValue(QStringLiteral("velkudf")));
  EXPECT_EQ(VelkAppIdentity::fromJson(QJsonValue(QStringLiteral("velkudf"))), udf);
  // JSON takes the exact id only; the same spelling is accepted by resolve().
  EXPECT_EQ(VelkAppIdentity::fromJson(QJsonValue(QStringLiteral("VelkUDF"))), std::nullopt);
  EXPECT_EQ(VelkAppIdentity::fromJson(QJsonValue(3)), std::nullopt);
}
