// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace UDFTextFileDecoding {

// UTF-8 when the bytes are valid UTF-8, else Windows code page 1254 (Turkish) when every
// byte is defined there, else ISO Latin-1.
QString decode(const QByteArray &bytes);

// Windows-1254, or nothing when a byte has no character in that code page.
std::optional<QString> decodeWindows1254(const QByteArray &bytes);

}
