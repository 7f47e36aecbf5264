// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <memory>

// Counts the copies made of it and of its copies (moves are free): a worker's result must reach
// the GUI thread by moving, never by copying.
struct CopyCounted {
  std::shared_ptr<int> copies = std::make_shared<int>(0);

  CopyCounted() = default;
  explicit CopyCounted(std::shared_ptr<int> counter) : copies(std::move(counter)) {}
  CopyCounted(const CopyCounted &other) : copies(other.copies) { ++*copies; }
  CopyCounted(CopyCounted &&) noexcept = default;
  CopyCounted &operator=(const CopyCounted &other) {
    copies = other.copies;
    ++*copies;
    return *this;
  }
  CopyCounted &operator=(CopyCounted &&) noexcept = default;
  ~CopyCounted() = default;
};
