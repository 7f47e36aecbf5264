// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkViewTone.h"

#include <QString>

// A budget warning as the gateway sent it, with its tone.
struct VelkWarningRowModel {
  QString id;
  QString message; // outside text: shown as plain text
  bool critical = false;
  VelkViewTone tone = VelkViewTone::warning;

  bool operator==(const VelkWarningRowModel &) const = default;
};
