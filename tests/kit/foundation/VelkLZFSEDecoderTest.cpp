// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkLZFSEDecoder.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(LZFSE_fixtures, decodeToTheirOriginalsByteForByte) {
  VELK_NEEDS_FIXTURES();
  for (const char *name : {"tiny.json", "small.json", "medium.json", "large.json", "random.bin"}) {
    SCOPED_TRACE(name);
    const QByteArray original = TestPaths::readFixture(QLatin1String("lzfse/") + QLatin1String(name));
    const QByteArray compressed = TestPaths::readFixture(QLatin1String("lzfse/") + QLatin1String(name) + QLatin1String(".lzfse"));
    ASSERT_FALSE(original.isEmpty());
    const std::optional<QByteArray> decoded = VelkLZFSEDecoder::decode(compressed);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->size(), original.size());
    EXPECT_TRUE(*decoded == original);
  }
}

TEST(LZFSE_truncated, failsCleanly) {
  VELK_NEEDS_FIXTURES();
  EXPECT_FALSE(VelkLZFSEDecoder::decode(TestPaths::readFixture(QStringLiteral("lzfse/truncated.json.lzfse"))).has_value());
}

} // namespace
