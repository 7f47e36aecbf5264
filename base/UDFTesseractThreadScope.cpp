// SPDX-License-Identifier: LicenseRef-Proprietary
#include "base/UDFTesseractThreadScope.h"

#include <dlfcn.h>

UDFTesseractThreadScope::UDFTesseractThreadScope() {
  useCNumericConventions();
  holdOpenMPToOneThread();
}

UDFTesseractThreadScope::~UDFTesseractThreadScope() {
  if (m_setDynamic) {
    m_setThreads(m_threads);
    m_setDynamic(m_dynamic);
  }
  if (m_numericC) {
    uselocale(m_previousLocale);
    freelocale(m_numericC);
  }
}

// Tesseract reads the numbers of its model and configuration files with the C library, which
// follows LC_NUMERIC; a Qt program takes LC_NUMERIC from the environment, and under a Turkish
// locale "0.5" would read as 0.
void UDFTesseractThreadScope::useCNumericConventions() {
  const locale_t current = duplocale(LC_GLOBAL_LOCALE);
  if (!current) {
    return;
  }
  // newlocale takes over `current`, or leaves it to us when it fails.
  m_numericC = newlocale(LC_NUMERIC_MASK, "C", current);
  if (m_numericC) {
    m_previousLocale = uselocale(m_numericC);
  } else {
    freelocale(current);
  }
}

// Tesseract's neural network opens an OpenMP parallel region for every step of every text line.
// When the machine is busy, the runtime's threads spin against the other work and a page that
// takes a second alone takes minutes. One page at a time on the calling thread is fast and
// predictable, so the thread asks for dynamic adjustment down to one thread, which also caps the
// regions that name their own thread count. The runtime is found through the dynamic linker: a
// Tesseract built without OpenMP simply has none.
void UDFTesseractThreadScope::holdOpenMPToOneThread() {
  using GetInt = int (*)();
  const auto setDynamic = reinterpret_cast<SetInt>(dlsym(RTLD_DEFAULT, "omp_set_dynamic"));
  const auto setThreads = reinterpret_cast<SetInt>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
  const auto getDynamic = reinterpret_cast<GetInt>(dlsym(RTLD_DEFAULT, "omp_get_dynamic"));
  const auto getThreads = reinterpret_cast<GetInt>(dlsym(RTLD_DEFAULT, "omp_get_max_threads"));
  if (!setDynamic || !setThreads || !getDynamic || !getThreads) {
    return;
  }
  m_setDynamic = setDynamic;
  m_setThreads = setThreads;
  m_dynamic = getDynamic();
  m_threads = getThreads();
  m_setDynamic(1);
  m_setThreads(1);
}
