// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFPreservedAttributes.h"

#include <QString>

#include <optional>

// An image inside a paragraph, held as bare Base64 (no data-URL prefix).
struct UDFInlineImage {
  QString base64Data{};
  QString mimeType = QStringLiteral("image/png");
  std::optional<double> width{};
  std::optional<double> height{};
  std::optional<QString> altText{};
  // Attributes of its content.xml element that the model does not interpret.
  UDFPreservedAttributes preservedAttributes{};

  // The media type that the start of the Base64 text shows (JPEG, PNG, GIF, WebP, BMP);
  // "image/png" for anything else.
  static QString detectMimeType(const QString &base64);
  // The same, with nothing for anything else: bytes the renderers cannot show (EMF, WMF, TIFF).
  static std::optional<QString> recognisedMimeType(const QString &base64);

  bool operator==(const UDFInlineImage &other) const;
};
