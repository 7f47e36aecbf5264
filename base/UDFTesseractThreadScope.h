// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <locale.h>

// What a Tesseract engine needs of the thread it runs on, for as long as it lives: the C numeric
// conventions and OpenMP held to one thread. Only the calling thread's settings change (both are
// per-thread values); other threads keep theirs. Made before the engine (before its Init) and
// gone after it (after its End): declare it first in whatever holds the engine.
class UDFTesseractThreadScope {
public:
  UDFTesseractThreadScope();
  ~UDFTesseractThreadScope();
  UDFTesseractThreadScope(const UDFTesseractThreadScope &) = delete;
  UDFTesseractThreadScope &operator=(const UDFTesseractThreadScope &) = delete;

private:
  using SetInt = void (*)(int);

  void useCNumericConventions();
  void holdOpenMPToOneThread();

  locale_t m_numericC = nullptr;
  locale_t m_previousLocale = nullptr;
  SetInt m_setDynamic = nullptr;
  SetInt m_setThreads = nullptr;
  int m_dynamic = 0;
  int m_threads = 1;
};
