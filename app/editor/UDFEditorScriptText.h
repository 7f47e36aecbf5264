// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

class QJsonObject;

// Values written into the scripts that the page runs and into its block of settings.
namespace UDFEditorScriptText {

// `text` as a double-quoted JSON string literal: quotation mark, backslash and control
// characters take their JSON escapes, and the line and paragraph separators U+2028 and
// U+2029 are escaped too, so that the literal is one line of script on every engine.
QString jsString(const QString &text);

// `object` as compact JSON for the text of a script element of data (type "application/json"):
// every "<" escaped, so that no "</script>" or "<!--" in a value ends or changes the element, and
// U+2028 and U+2029 escaped as in jsString.
QString jsonForScriptElement(const QJsonObject &object);

}
