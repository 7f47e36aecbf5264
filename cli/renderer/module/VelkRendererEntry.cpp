// SPDX-License-Identifier: LicenseRef-Proprietary
// The renderer module's one exported symbol: the table of what it does for velkudf.
#include "cli/renderer/VelkRendererFunctions.h"
#include "cli/renderer/module/VelkRendererGuiApplication.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/UDFImageTranscoder.h"
#include "core/convert/pdf/UDFWebEngineSetup.h"

#include "VelkUDFVersion.h"

namespace {

const VelkRendererFunctions kFunctions{
    VelkRendererInterface::kVersion,
    VelkUDFVersion::marketing,
    &UDFWebEngineSetup::prepareProcess,
    &VelkRendererGuiApplication::make,
    &UDFDocumentConverter::exportVectorPDF,
    &UDFScanImporter::importScan,
    &UDFImageTranscoder::toPNG,
};

}

extern "C" __attribute__((visibility("default"))) const VelkRendererFunctions *velkudf_renderer_functions() {
  return &kFunctions;
}
