// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFParagraph.h"

#include <string>

namespace TabSetText {

// A paragraph's tab set as content.xml writes it ("183.0:0:0,71.0:2:0"), for readable failures.
std::string of(const UDFParagraph &p);

}
