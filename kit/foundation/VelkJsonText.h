// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QStringView>

// JSON strings as the kit's own files write them, byte for byte: the log's lines and the
// account file. Qt's writer leaves "/" bare and escapes otherwise, and a log line must stay
// exactly as earlier versions wrote it, so the form lives here once.
namespace VelkJsonText {

// `text` in double quotes: '"', '\' and '/' behind a backslash, the control characters as \n,
// \r, \t, \b, \f or \u00xx (lower-case digits), and everything else as its UTF-8 bytes.
QByteArray quoted(QStringView text);

}
