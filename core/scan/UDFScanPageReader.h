// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/scan/values/UDFScanImportError.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

// Hands out the page images of a scanned file one at a time: the pages of a PDF rendered on
// opaque white at twice their point size, or every frame of an image file (all pages of a
// TIFF). Only the page being handed out is ever decoded, so a long scan costs the memory of
// one page. Pages that cannot be rendered or decoded, or that would hold more than
// `maxPixels` pixels, are skipped.
class UDFScanPageReader {
public:
  // Opens `path`, told by its bytes and never by its name: a PDF header in the first kilobyte
  // selects the PDF renderer, anything else the image decoders (which know their formats by
  // their bytes too). Fails when the file cannot be read at all (missing, not permitted, a
  // folder, a pipe), when the PDF cannot be opened or has no pages, or when the file cannot be
  // read as an image.
  static UDFResult<UDFScanPageReader, UDFScanImportError> open(const QString &path, qint64 maxPixels);

  UDFScanPageReader(UDFScanPageReader &&) noexcept;
  UDFScanPageReader &operator=(UDFScanPageReader &&) noexcept;
  ~UDFScanPageReader();

  // The next page image, or nothing when every page has been visited.
  std::optional<QImage> next();

  // Pages or frames not yet visited; some of them may still turn out unreadable.
  int remaining() const;

  // The pixel size of a PDF page of `points` at the render scale: each side rounded to the
  // nearest pixel (halves away from zero), at least one.
  static QSize pdfPixelSize(QSizeF points);

private:
  struct State;
  explicit UDFScanPageReader(std::unique_ptr<State> state);
  std::unique_ptr<State> m_state;
};
