// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIProvider.h"

#include <QString>

// One of the three provider tiles of the own-key section.
struct VelkProviderTile {
  VelkAIProvider provider = VelkAIProvider::ollamaLocal;
  QString title;
  QString subtitle;
  QString symbol;
  bool selected = false;

  bool operator==(const VelkProviderTile &) const = default;
};
