// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFLargePages.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

// An allocator whose large blocks come straight from the system and go straight back when
// freed. The C allocator keeps freed blocks below its mapping threshold, which it raises up to
// 32 MiB as large blocks are freed, so the arrays of one step of a large job (the element tree
// of a content.xml) would stay resident while the next step (decoding the whole text) takes
// as much again. Pages of a block are taken only when written: room reserved and never filled
// costs no memory. Blocks under `kMappedFrom` bytes use the C allocator.
template <typename T> struct UDFMappedAllocator {
  using value_type = T;

  static constexpr std::size_t kMappedFrom = std::size_t(1) << 20;

  UDFMappedAllocator() = default;
  template <typename U> UDFMappedAllocator(const UDFMappedAllocator<U> &) noexcept {}

  T *allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    void *block = nullptr;
    if (bytes >= kMappedFrom) {
      block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      block = block == MAP_FAILED ? nullptr : block;
      if (block) {
        UDFLargePages::advise(block, qsizetype(bytes));
      }
    } else {
      block = std::malloc(bytes == 0 ? 1 : bytes);
    }
    if (!block) {
      throw std::bad_alloc();
    }
    return static_cast<T *>(block);
  }

  void deallocate(T *block, std::size_t count) noexcept {
    const std::size_t bytes = count * sizeof(T);
    if (bytes >= kMappedFrom) {
      ::munmap(block, bytes);
    } else {
      std::free(block);
    }
  }

  template <typename U> bool operator==(const UDFMappedAllocator<U> &) const noexcept { return true; }
};
