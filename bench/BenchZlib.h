// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// zlib alone, as the floors use it.
namespace BenchZlib {

// Raw DEFLATE at zlib's default level, the level the archive writer uses.
QByteArray deflateRaw(QByteArrayView data);

// Raw inflate of the first entry of a ZIP archive (local header, then data), growing the
// output as needed when the local header does not carry the size.
QByteArray inflateFirstEntry(QByteArrayView archive);

}
