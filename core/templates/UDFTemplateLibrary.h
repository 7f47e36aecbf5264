// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"
#include "core/templates/UDFDocumentTemplate.h"

#include <vector>

// The built-in documents: an empty A4 page and nine Turkish legal templates. The catalogue is
// constant; every build makes a new document with its content.xml already produced.
namespace UDFTemplateLibrary {

// The ten records in catalogue order, created once.
const std::vector<UDFDocumentTemplate> &allTemplates();

// One empty paragraph on an A4 page with the standard UYAP margins.
UDFDocument makeBlankA4();

}
