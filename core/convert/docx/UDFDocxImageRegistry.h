// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/container/UDFZipArchive.h"
#include "core/convert/docx/UDFDocxPackageParts.h"
#include "core/model/UDFInlineImage.h"

#include <QList>
#include <QSize>
#include <QString>

#include <optional>
#include <utility>

// The images of one export: each registration adds one media entry and one relationship.
class UDFDocxImageRegistry {
public:
  // One registered image: its relationship id and its number, which is also the drawing's
  // `wp:docPr` id (those must be unique within the document).
  struct Registered {
    QString relationshipId;
    qint64 number = 0;
    // The picture's own size in pixels, where the stored bytes state one.
    std::optional<QSize> pixels;
  };

  // Stores the image's bytes as word/media/imageN.jpg (JPEG data) or .png (PNG data, and
  // any other format the image readers decode, converted to PNG: the package declares
  // only these two types, and a GIF under a .png name is refused by strict readers).
  // Returns nothing, and registers nothing, when the data is empty, not Base64 or not a
  // readable image.
  std::optional<Registered> registerImage(const UDFInlineImage &image);

  const QList<UDFZipArchive::NewEntry> &mediaEntries() const { return m_media; }
  const QList<UDFDocxPackageParts::Relationship> &relationships() const { return m_relationships; }
  // The relationships registered so far, leaving none: each part (body, header, footer)
  // lists the images it shows in its own relationships part.
  QList<UDFDocxPackageParts::Relationship> takeRelationships() { return std::exchange(m_relationships, {}); }

private:
  qint64 m_counter = 1;
  QList<UDFZipArchive::NewEntry> m_media;
  QList<UDFDocxPackageParts::Relationship> m_relationships;
};
