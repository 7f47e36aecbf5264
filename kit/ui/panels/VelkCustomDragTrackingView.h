// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// Marks a widget that handles its own drags: a draggable panel never starts moving from a
// press inside it.
class VelkCustomDragTrackingView {
public:
  virtual ~VelkCustomDragTrackingView() = default;
};
