// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkVirtualMemoryBadgeView.h"
#include "kit/suite/commands/VelkSuiteCommandBus.h"

// The memory card's buttons as commands to the memory offloader through the suite command
// bus: offload and thaw run its command-line tool (45 s at most), Disk Lab leaves the command
// for its window. The card itself knows nothing of the bus, so that the suite layer below the
// bus can hold it.
VelkVirtualMemoryCardCommands velkVirtualMemoryCardBusCommands(VelkSuiteCommandBus bus = VelkSuiteCommandBus::shared());
