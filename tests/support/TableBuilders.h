// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFBlock.h"

#include <vector>

// Short forms for the tables that exporter tests build by hand.
namespace TableBuilders {

UDFTableCell cellOf(std::vector<UDFBlock> blocks);

// One row per inner list; every other table value keeps its default.
UDFTable tableOf(std::vector<std::vector<UDFTableCell>> rows);

}
