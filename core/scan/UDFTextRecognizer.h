// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/scan/values/UDFScanImportError.h"

#include <QImage>
#include <QStringList>

#include <memory>

// On-device text recognition in Turkish and English (Tesseract, LSTM engine). Loading the
// language models is the expensive part, so one recognizer serves every page of an import.
// Not shareable between threads; each import makes its own.
class UDFTextRecognizer {
public:
  // Loads the Turkish and English models; fails when they cannot be loaded.
  static UDFResult<UDFTextRecognizer, UDFScanImportError> create();

  UDFTextRecognizer(UDFTextRecognizer &&) noexcept;
  UDFTextRecognizer &operator=(UDFTextRecognizer &&) noexcept;
  ~UDFTextRecognizer();

  // The text lines of `page` in the recognizer's reading order, each trimmed of white space
  // and line breaks, empty lines left out.
  UDFResult<QStringList, UDFScanImportError> recognizeLines(const QImage &page);

private:
  struct Engine;
  explicit UDFTextRecognizer(std::unique_ptr<Engine> engine);
  std::unique_ptr<Engine> m_engine;
};
