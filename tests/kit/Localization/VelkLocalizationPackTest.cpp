// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/VelkLocalizationPack.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

TEST(LocalizationPack_json, encodesAllSixKeysAndDecodesBack) {
  VelkLocalizationPack pack;
  pack.code = QStringLiteral("he");
  pack.nativeName = QString::fromUtf8("עברית");
  pack.englishName = QStringLiteral("Hebrew");
  pack.isRTL = true;
  pack.strings.insert(QStringLiteral("Save"), QString::fromUtf8("שמור"));
  pack.templates.insert(QStringLiteral("Page {0}"), QString::fromUtf8("עמוד {0}"));
  const QByteArray json = pack.encode();
  // QJsonObject returns its keys sorted, so this list is alphabetical whatever order encode()
  // inserts them in.
  EXPECT_EQ(QJsonDocument::fromJson(json).object().keys(),
            (QStringList{"code", "englishName", "isRTL", "nativeName", "strings", "templates"}));
  EXPECT_EQ(VelkLocalizationPack::decode(json), pack);
  // Empty fields are written too: a default pack still has six keys.
  EXPECT_EQ(QJsonDocument::fromJson(VelkLocalizationPack().encode()).object().size(), 6);
}

struct DecodeCase {
  const char *json;
  bool decodes;
};

// A key that is absent, null or unknown does no harm, but one value of the wrong type rejects the
// whole pack, even a single number inside strings. The top level must be an object, so an array
// fails although it is valid JSON.
TEST(LocalizationPack_json, missingKeysDefaultAndWrongTypesFail) {
  const DecodeCase cases[] = {
      {"{}", true},
      {R"({"code":"de","unknown":[1]})", true},
      {R"({"code":null,"strings":null})", true},
      {R"({"code":7})", false},
      {R"({"isRTL":"yes"})", false},
      {R"({"strings":{"a":1}})", false},
      {R"({"templates":["a"]})", false},
      {R"(["code"])", false},
      {"{", false},
  };
  for (const DecodeCase &c : cases) {
    EXPECT_EQ(VelkLocalizationPack::decode(c.json).has_value(), c.decodes) << c.json;
  }
  const auto empty = VelkLocalizationPack::decode("{}");
  ASSERT_TRUE(empty.has_value());
  // Keys left out take the same values as in a freshly constructed pack.
  EXPECT_EQ(*empty, VelkLocalizationPack());
}

} // namespace
