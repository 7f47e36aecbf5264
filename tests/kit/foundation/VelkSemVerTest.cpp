// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkSemVer.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <limits>

// Checks version text parsing, ordering, bumping, transition rules and the JSON form of
// VelkSemVer. Text goes in either through parsing(), which gives an optional, or through parse(),
// which gives a result carrying an error with a code and a message. The three-argument constructor
// turns negative parts into zero, while the JSON decoder keeps them, so the two ways of building a
// value are checked apart. validateTransition() returns an empty optional for a permitted step and
// otherwise an error whose wording is compared in full, so a changed message breaks these tests.
TEST(SemVer_parsing, acceptsOnlyThreeNonNegativeWholeParts) {
  struct Case {
    const char *text;
    // An empty optional means the text has to be refused.
    std::optional<VelkSemVer> expected;
  };
  // A single sign before the digits is accepted as long as the number is not negative, so "+1" and
  // "-0" pass while "-1" and "+-3" fail. White space is dropped at the two ends only, and at most
  // one leading v is skipped. 9223372036854775807 is the largest 64-bit value, and the row one
  // higher must be refused rather than wrap.
  const Case cases[] = {
      {"1.2.3", VelkSemVer(1, 2, 3)},
      {"v1.2.3", VelkSemVer(1, 2, 3)},
      {" \tV1.2.3\n", VelkSemVer(1, 2, 3)},
      {"01.002.3", VelkSemVer(1, 2, 3)},
      {"+1.2.3", VelkSemVer(1, 2, 3)},
      {"1.-0.3", VelkSemVer(1, 0, 3)},
      {"9223372036854775807.0.0", VelkSemVer(std::numeric_limits<std::int64_t>::max(), 0, 0)},
      {"1.2", std::nullopt},
      {"1.2.3.4", std::nullopt},
      {"1..3", std::nullopt},
      {"1.2.-1", std::nullopt},
      {"1.2.3-beta", std::nullopt},
      {"1.2.3+build", std::nullopt},
      {"vv1.2.3", std::nullopt},
      {"1.2.3 ", VelkSemVer(1, 2, 3)},
      {"1.2. 3", std::nullopt},
      {"1.2.+-3", std::nullopt},
      {"1.2.x", std::nullopt},
      {"1.2.٣", std::nullopt}, // Arabic-Indic digit
      {"9223372036854775808.0.0", std::nullopt},
      {"", std::nullopt},
      {"v", std::nullopt},
  };
  for (const Case &c : cases) {
    // The rows are UTF-8 bytes, and decoding them as such lets the non-ASCII digit reach the
    // parser as one character.
    EXPECT_EQ(VelkSemVer::parsing(QString::fromUtf8(c.text)), c.expected) << c.text;
  }
}

TEST(SemVer_parse, refusalCarriesTheTextUntrimmed) {
  // The blanks around x must come back inside the quotes of the message, although parsing ignores
  // outer white space.
  const auto result = VelkSemVer::parse(QStringLiteral(" x "));
  // A fatal check, because the lines below read error(), which is meaningful only after a refusal.
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().code, VelkSemVerErrc::invalidFormat);
  EXPECT_EQ(result.error().describe(), QStringLiteral("Invalid SemVer 2.0.0 string: ' x ' (expected MAJOR.MINOR.PATCH)."));
  const auto good = VelkSemVer::parse(QStringLiteral("v3.0.1"));
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(good.value(), VelkSemVer(3, 0, 1));
}

TEST(SemVer_values, negativesBecomeZeroAndOrderIsLexicographic) {
  // Each part is clamped on its own: -1 and -3 become 0 and the 2 between them stays.
  EXPECT_EQ(VelkSemVer(-1, 2, -3), VelkSemVer(0, 2, 0));
  // The major part decides first, so 1.9.9 sorts below 2.0.0 despite its larger minor and patch.
  EXPECT_LT(VelkSemVer(1, 9, 9), VelkSemVer(2, 0, 0));
  EXPECT_LT(VelkSemVer(1, 2, 9), VelkSemVer(1, 3, 0));
  EXPECT_LT(VelkSemVer(1, 2, 3), VelkSemVer(1, 2, 4));
  EXPECT_EQ(VelkSemVer(10, 0, 7).description(), QStringLiteral("10.0.7"));
}

TEST(SemVer_bump, eachKindMovesOneStep) {
  const VelkSemVer base(1, 2, 3);
  // A build bump leaves the three numbers alone, which is why the transition table below accepts
  // 1.2.3 to 1.2.3 for that kind.
  EXPECT_EQ(base.bumped(VelkVersionBumpKind::build), VelkSemVer(1, 2, 3));
  EXPECT_EQ(base.bumped(VelkVersionBumpKind::patch), VelkSemVer(1, 2, 4));
  // Raising a part resets the parts to its right: 1.2.3 becomes 1.3.0, not 1.3.3.
  EXPECT_EQ(base.bumped(VelkVersionBumpKind::minor), VelkSemVer(1, 3, 0));
  EXPECT_EQ(base.bumped(VelkVersionBumpKind::major), VelkSemVer(2, 0, 0));
  const std::int64_t top = std::numeric_limits<std::int64_t>::max();
  // The major part stays at the maximum, yet the lower parts are still reset to zero.
  EXPECT_EQ(VelkSemVer(top, 5, 5).bumped(VelkVersionBumpKind::major), VelkSemVer(top, 0, 0)); // no overflow
}

TEST(SemVer_transition, allowsOneStepAndNamesEachRefusal) {
  using K = VelkVersionBumpKind;
  struct Case {
    VelkSemVer to;
    K kind;
    const char *error; // nullptr: valid
  };
  const VelkSemVer from(1, 2, 3);
  // The rows also fix which refusal wins. A downgrade is reported whatever kind was asked for, and
  // a jump such as 1.2.3 to 3.0.0 is reported as multi-step even when a patch was requested. A
  // target like 2.1.0 raises major by one but does not reset minor, so it counts as a mismatch
  // with the requested kind.
  const Case cases[] = {
      {{1, 2, 4}, K::patch, nullptr},
      {{1, 3, 0}, K::minor, nullptr},
      {{2, 0, 0}, K::major, nullptr},
      {{1, 2, 3}, K::build, nullptr},
      {{1, 2, 2}, K::patch, "Version downgrade blocked: 1.2.3 -> 1.2.2."},
      {{1, 2, 2}, K::build, "Version downgrade blocked: 1.2.3 -> 1.2.2."},
      {{0, 9, 9}, K::major, "Version downgrade blocked: 1.2.3 -> 0.9.9."},
      {{1, 2, 5},
       K::patch,
       "Multi-step version jump blocked by Quorvane policy: 1.2.3 -> 1.2.5. Only +1 increments are permitted."},
      {{1, 4, 0},
       K::minor,
       "Multi-step version jump blocked by Quorvane policy: 1.2.3 -> 1.4.0. Only +1 increments are permitted."},
      {{3, 0, 0},
       K::major,
       "Multi-step version jump blocked by Quorvane policy: 1.2.3 -> 3.0.0. Only +1 increments are permitted."},
      {{3, 0, 0},
       K::patch,
       "Multi-step version jump blocked by Quorvane policy: 1.2.3 -> 3.0.0. Only +1 increments are permitted."},
      {{1, 3, 0}, K::patch, "Transition 1.2.3 -> 1.3.0 does not match requested 'patch' bump."},
      {{1, 2, 4}, K::minor, "Transition 1.2.3 -> 1.2.4 does not match requested 'minor' bump."},
      {{1, 2, 3}, K::patch, "Transition 1.2.3 -> 1.2.3 does not match requested 'patch' bump."},
      {{2, 1, 0}, K::major, "Transition 1.2.3 -> 2.1.0 does not match requested 'major' bump."},
      {{1, 2, 4}, K::build, "Transition 1.2.3 -> 1.2.4 does not match requested 'build' bump."},
      {{1, 3, 7}, K::minor, "Transition 1.2.3 -> 1.3.7 does not match requested 'minor' bump."},
  };
  for (const Case &c : cases) {
    const std::optional<VelkSemVerError> error = VelkSemVer::validateTransition(from, c.to, c.kind);
    // Names the target and kind on failure, since many rows share one assertion.
    const std::string label = c.to.description().toStdString() + " " + VelkVersionBumpKinds::rawValue(c.kind).toStdString();
    if (c.error == nullptr) {
      // The streamed message is evaluated only when the check fails, that is, when error holds a
      // value, so reading through it here is valid.
      EXPECT_FALSE(error.has_value()) << label << ": " << error->describe().toStdString();
    } else {
      ASSERT_TRUE(error.has_value()) << label;
      EXPECT_EQ(error->describe().toStdString(), std::string(c.error)) << label;
    }
  }
}

TEST(SemVer_transition, errorsCarryTheirCodeAndVersions) {
  const auto error = VelkSemVer::validateTransition({1, 2, 3}, {1, 3, 0}, VelkVersionBumpKind::patch);
  ASSERT_TRUE(error.has_value());
  // Callers can branch on the code and fields without taking the message apart; the versions are
  // held as text.
  EXPECT_EQ(error->code, VelkSemVerErrc::unexpectedBumpKind);
  EXPECT_EQ(error->expected, VelkVersionBumpKind::patch);
  EXPECT_EQ(error->from, QStringLiteral("1.2.3"));
  EXPECT_EQ(error->to, QStringLiteral("1.3.0"));
}

TEST(SemVer_kinds, rawValuesRoundTripInCaseOrder) {
  QStringList raw;
  // The order of allCases is part of what is checked, from the smallest kind to the largest.
  for (VelkVersionBumpKind kind : VelkVersionBumpKinds::allCases) {
    raw.append(VelkVersionBumpKinds::rawValue(kind));
    EXPECT_EQ(VelkVersionBumpKinds::fromRawValue(raw.last()), kind);
  }
  EXPECT_EQ(raw,
            (QStringList{QStringLiteral("build"), QStringLiteral("patch"), QStringLiteral("minor"), QStringLiteral("major")}));
  // Raw values are case-sensitive.
  EXPECT_FALSE(VelkVersionBumpKinds::fromRawValue(QStringLiteral("Major")).has_value());
}

TEST(SemVer_json, objectWithThreeRequiredIntegers) {
  // QJsonObject keeps its keys sorted, so the compact text can be compared byte for byte.
  EXPECT_EQ(QJsonDocument(VelkSemVer(1, 20, 3).toJson()).toJson(QJsonDocument::Compact),
            QByteArray(R"({"major":1,"minor":20,"patch":3})"));
  struct Case {
    const char *json;
    std::optional<VelkSemVer> expected;
  };
  // Decoded values are taken as they are, without the clamping of the initializer.
  const auto unclamped = [](std::int64_t major, std::int64_t minor, std::int64_t patch) {
    // Filling the fields one by one goes around the clamping constructor, which would turn -4 into
    // 0.
    VelkSemVer version;
    version.major = major;
    version.minor = minor;
    version.patch = patch;
    return version;
  };
  // Unknown keys are ignored, but a missing key, a number given as a string or a fraction refuses
  // the whole object.
  const Case cases[] = {
      {R"({"major":1,"minor":2,"patch":3})", VelkSemVer(1, 2, 3)},
      {R"({"major":1,"minor":-4,"patch":0,"extra":true})", unclamped(1, -4, 0)},
      {R"({"major":1,"minor":2})", std::nullopt},
      {R"({"major":1,"minor":2,"patch":"3"})", std::nullopt},
      {R"({"major":1,"minor":2.5,"patch":3})", std::nullopt},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(VelkSemVer::fromJson(QJsonDocument::fromJson(c.json).object()), c.expected) << c.json;
  }
}
