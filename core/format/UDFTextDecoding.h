// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Decoding of text whose encoding is not declared reliably: UYAP files are UTF-8, but older
// Turkish producers wrote Windows-1254.
namespace UDFTextDecoding {

// `bytes` as UTF-8; nothing when they are not valid UTF-8.
std::optional<QString> utf8(QByteArrayView bytes);

// `bytes` as Windows-1254; nothing when they hold a byte that code page leaves undefined.
std::optional<QString> windows1254(QByteArrayView bytes);

// UTF-8, else Windows-1254, else ISO Latin-1 (which always decodes).
QString utf8ElseWindows1254ElseLatin1(QByteArrayView bytes);

}
