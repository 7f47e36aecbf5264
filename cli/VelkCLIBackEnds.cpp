// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/VelkCLIBackEnds.h"

#include "cli/renderer/VelkRendererPart.h"
#include "cli/signature/VelkSignaturePart.h"
#include "core/backends/UDFBackEnds.h"

namespace VelkCLIBackEnds {

void install() {
  UDFBackEnds backEnds;
  // Only function addresses are handed over, so installing calls none of the three; entries not
  // set here keep the defaults of UDFBackEnds.
  backEnds.pdfExport = &VelkRendererPart::exportPDFInModule;
  backEnds.pngEncoder = &VelkRendererPart::encodePNGInModule;
  backEnds.signatureCheck = &VelkSignaturePart::verifyInModule;
  UDFBackEnds::install(backEnds);
}

}
