// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/model/UDFDocument.h"
#include "core/render/UDFEditorSnapshotPayload.h"

struct UDFEditorLoadedPage;

#include <QString>

// Turns the editor page's snapshot back into document content: header, body and footer are
// rebuilt, everything else of the document is kept, and the raw content.xml text is
// refreshed. The input document is never changed.
namespace UDFEditorBridgeCodec {

// Fails with the decoder's error when the text is not a valid snapshot.
UDFResult<UDFDocument, UDFSnapshotDecodeError> apply(const QString &snapshotJSON, const UDFDocument &document);

// The same for a snapshot that may name untouched blocks of `loaded`, the page's own load:
// those are copied from it. A name that cannot be found there fails with
// `needsFullSnapshot`, and nothing is guessed.
UDFResult<UDFDocument, UDFSnapshotDecodeError> apply(const QString &snapshotJSON, const UDFDocument &document,
                                                     const UDFEditorLoadedPage *loaded);

// Never fails: unusable values become their defaults; blocks of kind "loaded" are those the
// reader found.
UDFDocument apply(const UDFEditorSnapshotPayload &payload, const UDFDocument &document);

// The paragraph that a paragraph of the page stating none of its values reads as: the page's
// commands insert their empty lines as the renderer's markup of it.
UDFParagraph defaultParagraph();

// The first name of a CSS font list, without surrounding blanks and quotes; nothing when
// that leaves no text.
std::optional<QString> cleanFontFamily(const std::optional<QString> &family);

}
