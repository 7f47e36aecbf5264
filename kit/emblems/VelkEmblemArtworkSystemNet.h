// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/emblems/VelkEmblemTone.h"
#include "kit/identity/VelkAppIdentity.h"

class QPainter;

// The emblems of the system and network run. The painter is set up in
// artwork units with y growing downward.
namespace VelkEmblemArtworkSystemNet {

// Draws the identity's emblem; false, drawing nothing, for an identity of another run.
bool draw(VelkAppIdentity identity, QPainter &painter, const VelkEmblemTone &tone);

}
