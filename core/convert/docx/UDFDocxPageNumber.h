// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFFooter.h"

#include <QString>

namespace UDFDocxPageNumber {

// The paragraph that shows a footer's page number as fields (the text before it, the page,
// and with a separator the separator and the page count), in the footer's page-number
// font; nothing when the footer asks for no page number. The editor's choices end in
// "SP31", "SP32" and "SP33" for left, centre and right.
QString paragraph(const UDFFooter &footer);

}
