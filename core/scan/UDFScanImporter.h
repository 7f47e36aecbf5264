// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/model/UDFDocument.h"
#include "core/scan/values/UDFScanImportError.h"
#include "core/scan/values/UDFScanImportMode.h"

#include <QString>

#include <functional>

// Turns a scanned file (a PDF, a multi-page TIFF or another image file) into a new document:
// the pages recognised as editable Turkish and English text, or kept as JPEG pictures. Keeps
// no state; safe on any thread, one import per call.
namespace UDFScanImporter {

// Called on the importing thread after each page with the pages done and the pages in
// total. The total counts the pages not yet read as well, so it drops when a later page
// proves unreadable.
using Progress = std::function<void(int done, int total)>;

// Imports the file at `from`. One page of the scan is decoded at a time; pages that cannot
// be rendered or decoded, or that are larger than the page pixel cap, are left out and the
// remaining pages are numbered without them. Each page after the first is preceded by a
// page break.
UDFResult<UDFDocument, UDFScanImportError> importScan(const QString &from, UDFScanImportMode mode, const Progress &progress = {});

}
