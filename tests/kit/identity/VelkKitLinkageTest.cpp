// SPDX-License-Identifier: LicenseRef-Proprietary
// The identities are read by tools that start often and render nothing: the kit must not drag
// the document areas' heavy libraries along.
#include "kit/identity/VelkAppIdentity.h"
#include "tests/support/LoadedLibraries.h"

#include <gtest/gtest.h>

TEST(KitIdentity_linkage, loadsNoWebEngineTextRecognitionOrWidgets) {
  ASSERT_FALSE(LoadedLibraries::matching({QStringLiteral("libQt6Core.so")}).isEmpty()) << "the process maps cannot be read";
  EXPECT_EQ(VelkAppIdentity::fromRawValue(VelkAppIdentity::allCases().front().rawValue()), VelkAppIdentity::allCases().front());
  const QStringList unwanted = LoadedLibraries::matching({QStringLiteral("libQt6WebEngine"), QStringLiteral("libtesseract"),
                                                          QStringLiteral("libQt6Widgets"), QStringLiteral("libQt6Pdf"),
                                                          QStringLiteral("libQt6Quick")});
  EXPECT_TRUE(unwanted.isEmpty()) << unwanted.join(QLatin1Char(' ')).toStdString();
}
