// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// velkudf's back-end table: the PDF export, the HTML reader and the re-encoding of pictures come
// from the renderer module, the signature check from the signature module, each loaded on its
// first call (cli/renderer, cli/signature). The scan import the scan-to-udf command takes from the
// renderer module itself; the awaited PDF print is the editor's and stays missing here.
namespace VelkCLIBackEnds {

// Installs the table; the tool calls it first thing.
void install();

}
