// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/scan/UDFScanImporter.h"

#include "core/format/UDFContentRefresh.h"
#include "core/scan/UDFScanImportConstants.h"
#include "core/scan/UDFScanPageBlocks.h"
#include "core/scan/UDFScanPageReader.h"
#include "core/scan/UDFTextRecognizer.h"

#include <optional>

namespace UDFScanImporter {

// Drives the import page by page: the reader hands out an image, the page block functions turn it
// into blocks, and the blocks gather in one body that becomes the document at the end. An error
// from opening the file or from the recognizer ends the import and drops the pages done so far.
UDFResult<UDFDocument, UDFScanImportError> importScan(const QString &from, UDFScanImportMode mode, const Progress &progress) {
  auto reader = UDFScanPageReader::open(from, UDFScanImportConstants::maxPagePixels);
  if (!reader.ok())
    return reader.error();
  // Made at the first page that needs it: loading the language models is the slow part.
  std::optional<UDFTextRecognizer> recognizer;
  std::vector<UDFBlock> body;
  int pageNumber = 0;
  while (std::optional<QImage> page = reader->next()) {
    ++pageNumber;
    // Placed before a page rather than after it, so the document doesn't end in an empty page.
    if (pageNumber > 1)
      body.push_back(UDFBlock::pageBreak());
    if (mode == UDFScanImportMode::embeddedScannedPages) {
      body.push_back(UDFScanPageBlocks::embeddedPage(*page, pageNumber));
    } else {
      if (!recognizer) {
        auto created = UDFTextRecognizer::create();
        if (!created.ok())
          return created.error();
        recognizer.emplace(std::move(created).value());
      }
      auto lines = recognizer->recognizeLines(*page);
      if (!lines.ok())
        return lines.error();
      for (UDFBlock &block : UDFScanPageBlocks::recognisedPage(*lines, pageNumber))
        body.push_back(std::move(block));
    }
    // If the third of ten pages is skipped, the reports run 1 of 10, 2 of 10, then 3 of 9.
    if (progress)
      progress(pageNumber, pageNumber + reader->remaining());
  }
  // The file opened, but every page in it was skipped.
  if (pageNumber == 0)
    return UDFScanImportError{UDFScanImportErrc::noPageImages, {}};
  UDFDocument document = UDFScanPageBlocks::scanDocument(std::move(body));
  // Must follow the assembly of the body, since scanDocument leaves the raw content unset.
  UDFContentRefresh::refreshRawContent(document, UDFContentRefresh::UDFStoredBytes::keep);
  return document;
}

}
