// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/common/UDFResult.h"
#include "core/convert/UDFConversionError.h"
#include "core/model/UDFDocument.h"
#include "core/scan/UDFScanImporter.h"

#include <QByteArray>
#include <QString>

#include <chrono>

// What the renderer module (velkudf's PDF export in the web engine and its scan import through
// QtPdf and Tesseract) offers the tool. The module is built from the same sources in the same
// build, so these C++ types cross unchanged; `interfaceVersion` and `projectVersion` refuse a
// module left over from another build.
struct VelkRendererFunctions {
  int interfaceVersion;
  const char *projectVersion;
  // UDFWebEngineSetup::prepareProcess() of the module, before the Gui application exists.
  void (*prepareProcess)();
  UDFResult<QByteArray, UDFConversionError> (*exportVectorPDF)(const UDFDocument &document, const QString &title,
                                                               std::chrono::milliseconds timeout);
  UDFResult<UDFDocument, UDFScanImportError> (*importScan)(const QString &from, UDFScanImportMode mode,
                                                           const UDFScanImporter::Progress &progress);
};

namespace VelkRendererInterface {

// Raised whenever VelkRendererFunctions changes.
inline constexpr int kVersion = 1;

// The C name of the module's one exported function, returning its VelkRendererFunctions.
inline constexpr char kEntryName[] = "velkudf_renderer_functions";
using Entry = const VelkRendererFunctions *(*)();

}
