// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFTabLayoutScript.h"

#include "core/render/UDFTabLayoutScript.js.h"

namespace UDFTabLayoutScript {

QString function() { return QString::fromUtf8(UDFTabLayoutScriptText::text); }

}
