// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// The back-end table of a program that links the core's back ends itself: the editor, the
// benchmarks and the tests of the areas that call through the table.
namespace UDFCoreBackEnds {

// Installs the table with every slot filled from the core: the PDF export and print from
// core/convert/pdf, the picture re-encoding from the converter's Qt Gui part,
// the signature check from core/sign and the scan import from core/scan.
void install();

}
