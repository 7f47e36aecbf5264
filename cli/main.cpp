// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/VelkCLIApplication.h"
#include "cli/VelkCLIBackEnds.h"
#include "cli/VelkCLIChildProcesses.h"
#include "cli/VelkCLIOutput.h"
#include "cli/VelkUDFCLI.h"
#include "core/convert/pdf/UDFWebEngineSanitizerOptions.h"

int main(int argc, char **argv) {
  VelkCLIBackEnds::install();
  const QStringList arguments = VelkUDFCLI::arguments(argc, argv);
  if (VelkCLIApplication::mayRenderPDF(arguments)) {
    VelkCLIChildProcesses::adoptOrphans();
  }
  int status = 0;
  {
    const auto application = VelkCLIApplication::make(argc, argv, arguments);
    status = VelkCLIOutput::finish(VelkUDFCLI::main(arguments));
  }
  // The web engine has shut down with the application object; its helpers go now.
  VelkCLIChildProcesses::endAll(std::chrono::seconds(5));
  return status;
}
