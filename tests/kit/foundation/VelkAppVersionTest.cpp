// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkAppVersion.h"

#include <gtest/gtest.h>

TEST(AppVersion_values, trimmedTextsOrTheirFallbacks) {
  struct Case {
    QVariant shortVersion;
    QVariant build;
    VelkAppVersion expected;
  };
  const QString fbVersion = QStringLiteral(" 9.9.9 ");
  const QString fbBuild = QStringLiteral("900");
  // Each value falls back on its own: the second row keeps 2.4.1 but takes the build 900. Text
  // that is blank after trimming counts as missing, and so does a number, although QVariant could
  // turn it into text.
  const Case cases[] = {
      {QStringLiteral(" 2.4.1\n"), QStringLiteral("\t241 "), {QStringLiteral("2.4.1"), QStringLiteral("241")}},
      {QStringLiteral("2.4.1"), QStringLiteral(""), {QStringLiteral("2.4.1"), fbBuild}},
      {QStringLiteral(" \n "), QVariant(), {fbVersion, fbBuild}}, // the fallback is not trimmed
      {QVariant(241), QStringLiteral("7"), {fbVersion, QStringLiteral("7")}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(VelkAppVersion::fromValues(c.shortVersion, c.build, fbVersion, fbBuild), c.expected)
        << c.shortVersion.toString().toStdString();
  }
}

// These texts have to change together with the version the build sets, here and in the logger's
// default provider test.
TEST(AppVersion_current, isTheVersionTheBuildSets) {
  EXPECT_EQ(VelkAppVersion::current(), (VelkAppVersion{QStringLiteral("1.1.1"), QStringLiteral("111")}));
}

TEST(AppVersion_display, tagDetailAndSemVer) {
  const VelkAppVersion version{QStringLiteral("1.0.0"), QStringLiteral("100")};
  EXPECT_EQ(version.tag(), QStringLiteral("v1.0.0"));
  EXPECT_EQ(version.detailedDisplay(), QStringLiteral("v1.0.0 (100)"));
  EXPECT_EQ(version.semVer(), VelkSemVer(1, 0, 0));
  // Two parts are not filled up to three: "1.0" gives no value.
  EXPECT_FALSE((VelkAppVersion{QStringLiteral("1.0"), QStringLiteral("1")}.semVer().has_value()));
}
