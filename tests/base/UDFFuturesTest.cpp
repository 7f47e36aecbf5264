// SPDX-License-Identifier: LicenseRef-Proprietary
// A worker's result reaches its continuation on the owner's thread, moved rather than copied: a
// document read on a worker must not be copied again on the GUI thread.
#include "base/UDFFutures.h"
#include "tests/support/CopyCounted.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPromise>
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

// A promise dropped before it gave a result (the print job went with the batch it printed for)
// finishes its future cancelled and empty: there is nothing to hand on, and nothing is called.
TEST(UDFFutures, aFutureEndedWithoutAResultCallsNothing) {
  QObject owner;
  bool called = false;
  auto promise = std::make_unique<QPromise<CopyCounted>>();
  promise->start();
  UDFFutures::whenFinished(&owner, promise->future(), [&called](CopyCounted) { called = true; });
  promise.reset();
  QEventLoop loop;
  QTimer::singleShot(200, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_FALSE(called);
}
