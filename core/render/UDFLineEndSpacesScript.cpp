// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFLineEndSpacesScript.h"

#include "core/render/UDFLineEndSpacesScript.js.h"

namespace UDFLineEndSpacesScript {

// Decodes the built-in script text from UTF-8 into a new string per call.
QString function() { return QString::fromUtf8(UDFLineEndSpacesScriptText::text); }

}
