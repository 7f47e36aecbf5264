// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFTabLayoutScript.h"

#include "core/model/UDFTabAlignment.h"
#include "core/model/UDFTabStop.h"
#include "core/render/UDFTabLayoutScript.js.h"

namespace UDFTabLayoutScript {

// Supplies the tab layout function's text and the numbers it works with, the latter read from the
// model's constants.
QString function() { return QString::fromUtf8(UDFTabLayoutScriptText::text); }

QJsonObject rules() {
  // JSON numbers are doubles, hence the cast. The left alignment gets no entry, because the script
  // takes any code it isn't told about as a left stop.
  const auto code = [](UDFTabAlignment::Case alignment) { return double(UDFTabAlignment(alignment).rawValue()); };
  return QJsonObject{{QStringLiteral("defaultInterval"), UDFTabStop::defaultInterval},
                     {QStringLiteral("stepWithoutStops"), UDFTabStop::stepWithoutStops},
                     {QStringLiteral("stepCentredOrRight"), UDFTabStop::stepCentredOrRight},
                     {QStringLiteral("right"), code(UDFTabAlignment::right)},
                     {QStringLiteral("centre"), code(UDFTabAlignment::center)},
                     {QStringLiteral("decimal"), code(UDFTabAlignment::decimal)}};
}

}
