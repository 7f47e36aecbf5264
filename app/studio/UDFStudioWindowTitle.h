// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

class UDFDocumentTab;

// What the desktop's title bar shows for the studio window.
namespace UDFStudioWindowTitle {

// The product and its makers while no document is shown.
QString idle();
// The shown document's title, then the product: "dilekce.udf[*] — VelkUDF". The "[*]" is where
// the window puts its unsaved mark (Qt shows it while the window is marked modified).
QString forTab(const UDFDocumentTab &tab);

}
