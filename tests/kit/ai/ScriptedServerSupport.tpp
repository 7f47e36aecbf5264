// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

template <typename T> T runTask(QCoro::Task<T> task, std::chrono::milliseconds limit) {
  std::optional<T> result;
  auto waiter = [](QCoro::Task<T> inner, std::optional<T> &out) -> QCoro::Task<void> {
    out.emplace(co_await std::move(inner));
  }(std::move(task), result);
  const bool finished = spinUntil([&result] { return result.has_value(); }, limit);
  EXPECT_TRUE(finished) << "the task did not finish in time";
  if (!finished) {
    std::abort();
  }
  return std::move(*result);
}
