// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkUnifiedModelRowItem.h"
#include "kit/aiviews/VelkViewTone.h"

#include <QString>

// One tile of the card's quick model selection and the row it chooses.
struct VelkQuickPick {
  QString title;
  QString badge;
  VelkViewTone badgeTone = VelkViewTone::success;
  QString description;
  VelkUnifiedModelRowItem row;

  bool operator==(const VelkQuickPick &) const = default;
};
