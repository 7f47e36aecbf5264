// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// UDFTableRow belongs to the recursive content tree, defined together in UDFBlock.h.
#include "core/model/UDFBlock.h"
