// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/suite/VelkVirtualMemorySummary.h"

#include <QColor>
#include <QString>

// What the virtual-memory header pill shows for one summary: whether the memory offloader's
// virtual memory is in use (swap alone does not count), the colour (critical pressure first,
// then active, then warning pressure), the symbol, the title and the tooltip.
class VelkVirtualMemoryPillModel {
public:
  VelkVirtualMemoryPillModel(VelkVirtualMemorySummary summary, VelkLanguage language);

  bool isActive() const;
  QColor color() const;
  QString symbolName() const;
  // "VM: Pool 8.00 GB + Swap 1.20 GB", or "VM ON" with nothing to tell.
  QString pillTitle() const;
  QString toolTip() const;

private:
  VelkVirtualMemorySummary m_summary;
  VelkLanguage m_language;
};
