// SPDX-License-Identifier: LicenseRef-Proprietary
// A worker's result reaches its continuation on the owner's thread, moved rather than copied: a
// document read on a worker must not be copied again on the GUI thread.
#include "base/UDFFutures.h"
#include "tests/support/CopyCounted.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

TEST(UDFFutures, whenFinishedHandsTheResultOverWithoutACopy) {
  QObject owner;
  auto copies = std::make_shared<int>(0);
  std::optional<CopyCounted> received;
  QEventLoop loop;
  UDFFutures::whenFinished(&owner, QtConcurrent::run([copies] { return CopyCounted(copies); }), [&](CopyCounted result) {
    received.emplace(std::move(result));
    loop.quit();
  });
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  loop.exec();
  ASSERT_TRUE(received.has_value());
  EXPECT_EQ(*copies, 0);
}
