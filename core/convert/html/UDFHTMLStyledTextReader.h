// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/UDFStyledText.h"

#include <QByteArray>

// Reads HTML (UTF-8) into styled text through Qt's rich-text engine. Nothing outside the
// bytes is ever loaded: no local file, no network resource. Pictures, table structure and the
// markup of too deeply nested elements are lost, and named in the warnings. Needs a
// QGuiApplication.
namespace UDFHTMLStyledTextReader {

UDFStyledText read(const QByteArray &html);

}
