// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"
#include "core/render/UDFEditorSnapshotPayload.h"

// The snapshot the editor page would send for a document: every zone, every value.
namespace SnapshotSeeds {

UDFEditorSnapshotPayload snapshotOf(const UDFDocument &document);

}
