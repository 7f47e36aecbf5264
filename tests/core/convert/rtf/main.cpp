// SPDX-License-Identifier: LicenseRef-Proprietary
// HTML reading goes through Qt's rich-text engine, which needs a Gui application.
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
