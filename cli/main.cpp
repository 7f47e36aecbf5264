// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/VelkCLIApplication.h"
#include "cli/VelkCLIOutput.h"
#include "cli/VelkUDFCLI.h"
#include "core/convert/pdf/UDFWebEngineSanitizerOptions.h"

int main(int argc, char **argv) {
  const QStringList arguments = VelkUDFCLI::arguments(argc, argv);
  const auto application = VelkCLIApplication::make(argc, argv, arguments);
  return VelkCLIOutput::finish(VelkUDFCLI::main(arguments));
}
