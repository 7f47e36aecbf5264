// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/render/UDFEditorSnapshotPayload.h"

#include <QByteArray>

struct UDFEditorLoadedPage;

// The snapshot read through Qt's JSON document: every value of the text is first parsed into
// a tree, then looked up key by key. Slow on a long document, but its refusals and their texts
// are the reference: the faster stream reader hands every text it is not sure of to this one.
namespace UDFSnapshotTreeReader {

UDFResult<UDFEditorSnapshotPayload, UDFSnapshotDecodeError> read(const QByteArray &json, const UDFEditorLoadedPage *loaded);

}
