// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "cli/VelkCLIArguments.h"
#include "cli/VelkCLIStatus.h"

// One run operation per command word; each gets the arguments after its word and returns the
// exit status (nothing ends the process early, so output is flushed and the application is
// torn down normally).
namespace VelkUDFCLI {

// The error exit with the command's own usage line: "Hata: Kullanım: velkudf <word> …".
VelkCLIStatus failWithUsage(const char *word);

// One document.
VelkCLIStatus runInspect(const VelkCLIArguments &args);
VelkCLIStatus runVerify(const VelkCLIArguments &args);
VelkCLIStatus runText(const VelkCLIArguments &args);
VelkCLIStatus runXML(const VelkCLIArguments &args);
VelkCLIStatus runExport(const VelkCLIArguments &args);
VelkCLIStatus runConvert(const VelkCLIArguments &args);

// Legal tools.
VelkCLIStatus runDiff(const VelkCLIArguments &args);
VelkCLIStatus runKVKK(const VelkCLIArguments &args);
VelkCLIStatus runScanToUDF(const VelkCLIArguments &args);
VelkCLIStatus runSign(const VelkCLIArguments &args);

// Case folders.
VelkCLIStatus runSearch(const VelkCLIArguments &args);
VelkCLIStatus runBatchVerify(const VelkCLIArguments &args);
VelkCLIStatus runBatchExport(const VelkCLIArguments &args);

}
