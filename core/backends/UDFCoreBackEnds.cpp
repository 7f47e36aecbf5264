// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/backends/UDFCoreBackEnds.h"

#include "core/backends/UDFBackEnds.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/UDFImageTranscoder.h"
#include "core/convert/pdf/UDFPrintFormPDF.h"
#include "core/scan/UDFScanImporter.h"
#include "core/sign/UDFDocumentServiceSignature.h"

namespace UDFCoreBackEnds {

// Fills a local table with one function pointer per back end and hands it over in a single call
// once all five are assigned. Taking the addresses here is what ties a program using this function
// to those core classes.
void install() {
  UDFBackEnds backEnds;
  backEnds.pdfExport = &UDFDocumentConverter::exportVectorPDF;
  backEnds.pdfPrint = &UDFPrintFormPDF::start;
  backEnds.pngEncoder = &UDFImageTranscoder::toPNG;
  backEnds.signatureCheck = &UDFDocumentService::verifySignature;
  backEnds.scanImport = &UDFScanImporter::importScan;
  UDFBackEnds::install(backEnds);
}

}
