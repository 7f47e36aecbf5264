// SPDX-License-Identifier: LicenseRef-Proprietary
// velkudf's re-encoding of pictures for DOCX, carried out by the renderer module, which holds Qt's
// image readers. Without the module such a picture is left out, as one no reader decodes.
#include "cli/renderer/VelkRendererPart.h"
#include "core/convert/UDFImageTranscoder.h"

namespace UDFImageTranscoder {

std::optional<QByteArray> toPNG(const QByteArray &bytes) {
  const auto part = VelkRendererPart::load();
  if (!part) {
    return std::nullopt;
  }
  return (*part)->imageToPNG(bytes);
}

}
