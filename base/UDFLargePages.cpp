// SPDX-License-Identifier: LicenseRef-Proprietary
#include "base/UDFLargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace UDFLargePages {

void advise(void *data, qsizetype bytes) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  // Rounds the start up and the end down to 2 MiB, leaving out pages only partly inside: 5 MiB
  // starting at address 1 MiB gives 2 MiB to 6 MiB.
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + std::uintptr_t(bytes)) & ~(kHugePage - 1);
  // A negative size would wrap in the unsigned sum, hence the test on `bytes`.
  if (bytes > 0 && last > first) {
    ::madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
  }
}

} // namespace UDFLargePages
