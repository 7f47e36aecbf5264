// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The pictures of other programs' markup: the data a data URL holds, the file a local address
// names, and whether bytes are a picture the document can show.
namespace UDFHTMLPictures {

// Whether the address is a data URL, which holds its data.
bool isDataURL(QStringView url);

// The bytes of a data URL (Base64 or percent-encoded); nothing for any other address, or for
// Base64 that does not decode.
std::optional<QByteArray> dataURLBytes(QStringView url);

// The type ("image/png") of bytes that are a JPEG, PNG, GIF, WebP or BMP picture whose header
// states its size: what the renderers and the court's editor show. Nothing for anything else, a
// picture cut short before its size included.
std::optional<QString> pictureType(QByteArrayView bytes);

// The path of the local file a "file:" address names; nothing for any other address.
std::optional<QString> localPath(QStringView url);

}
