// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkHotkeyDescriptor.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(HotkeyDescriptor, hotkeys_writesBothKeysInOrder) {
  const VelkHotkeyDescriptor descriptor{0x20, VelkHotkeyDescriptor::cmdShiftFlag};
  EXPECT_EQ(descriptor.toJson(), QByteArrayLiteral(R"({"keyCode":32,"carbonModifiers":768})"));
  EXPECT_EQ(VelkHotkeyDescriptor::fromJson(descriptor.toJson()), descriptor);
  EXPECT_EQ(VelkHotkeyDescriptor::fromJsonObject(descriptor.toJsonObject()), descriptor);
  EXPECT_EQ(VelkHotkeyDescriptor::cmdOptionFlag, 2304u);
}

TEST(HotkeyDescriptor, hotkeys_decodingIsStrict) {
  struct Case {
    const char *json;
    std::optional<VelkHotkeyDescriptor> expected;
  };
  const Case cases[] = {
      {R"({"carbonModifiers":2304,"keyCode":4294967295})", VelkHotkeyDescriptor{4294967295u, 2304}},
      {R"({"keyCode":1,"carbonModifiers":0,"extra":true})", VelkHotkeyDescriptor{1, 0}},
      {R"({"keyCode":1})", std::nullopt},
      {R"({"carbonModifiers":256})", std::nullopt},
      {R"({"keyCode":"1","carbonModifiers":256})", std::nullopt},
      {R"({"keyCode":null,"carbonModifiers":256})", std::nullopt},
      {R"({"keyCode":1.5,"carbonModifiers":256})", std::nullopt},
      {R"({"keyCode":-1,"carbonModifiers":256})", std::nullopt},
      {R"({"keyCode":4294967296,"carbonModifiers":256})", std::nullopt},
      {R"([1,256])", std::nullopt},
      {R"({"keyCode":1,)", std::nullopt},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(VelkHotkeyDescriptor::fromJson(QByteArray(c.json)), c.expected);
  }
}

TEST(HotkeyDescriptor, hotkeys_equalityAndHashUseBothFields) {
  const VelkHotkeyDescriptor a{10, 256};
  EXPECT_EQ(a, (VelkHotkeyDescriptor{10, 256}));
  EXPECT_NE(a, (VelkHotkeyDescriptor{10, 512}));
  EXPECT_NE(a, (VelkHotkeyDescriptor{11, 256}));
  EXPECT_LT(a, (VelkHotkeyDescriptor{11, 0}));
  const QSet<VelkHotkeyDescriptor> set = {a, {10, 256}, {256, 10}};
  EXPECT_EQ(set.size(), 2);
}

}
