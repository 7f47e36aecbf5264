// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QString>

#include <vector>

// A stable, line-based text form of the model for tests: one line per node, indented by
// depth, listing only the fields that differ from the type's defaults. Images, the raw
// content.xml and the signature are shown by their sizes only. A failing comparison of two
// dumps shows the differing lines.
QString toDebugText(const UDFDocument &document);
QString toDebugText(const std::vector<UDFBlock> &blocks);
