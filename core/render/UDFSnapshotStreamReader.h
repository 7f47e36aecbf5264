// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/render/UDFEditorSnapshotPayload.h"

#include <QByteArrayView>
#include <QStringView>

#include <optional>

struct UDFEditorLoadedPage;

// Reads the snapshot text in one pass straight into its records, without a JSON tree: the
// snapshot of a long document runs to tens of megabytes, and building and then searching a
// tree for it costs most of a save.
//
// It reads only what it is sure the tree reader (UDFSnapshotTreeReader) reads to the same
// records: strict JSON, each known key once, values of the exact type, numbers that convert
// without loss, keys without escapes, strings of whole characters, names it can resolve.
// On anything else it gives nothing, and the caller hands the text to the tree reader, whose
// result or refusal then stands. So it never refuses a snapshot itself and has no error texts.
namespace UDFSnapshotStreamReader {

std::optional<UDFEditorSnapshotPayload> read(QByteArrayView utf8, const UDFEditorLoadedPage *loaded);
std::optional<UDFEditorSnapshotPayload> read(QStringView utf16, const UDFEditorLoadedPage *loaded);

}
