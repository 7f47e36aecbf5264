// SPDX-License-Identifier: LicenseRef-Proprietary
// The default entry of a test executable: a QCoreApplication, so that Qt's event loop and
// application paths exist. Test folders that need a Gui application bring their own main.cpp.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
