// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>

#include <optional>

// Pictures of formats that other programs do not all read (GIF, BMP and the others Qt's image
// readers decode), re-encoded as PNG. Built on Qt Gui, in its own library (velkudf_convert_gui);
// the DOCX writer reaches it through the back-end table (UDFBackEnds), which velkudf fills from
// its renderer module.
namespace UDFImageTranscoder {

// The picture as PNG, or nothing when no image reader decodes it.
std::optional<QByteArray> toPNG(const QByteArray &bytes);

}
