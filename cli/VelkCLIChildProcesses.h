// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <chrono>

// The web engine's helper processes (its zygotes, and what they start) outlive the engine's
// shutdown: they end only once their parent does. Left to that, they stay zombies until the init
// process takes them over, so the tool ends and reaps them itself before it exits.
namespace VelkCLIChildProcesses {

// From now on, descendants whose parent ends are handed to this process rather than to init, so
// that endAll() reaps them too. Called before anything starts a helper.
void adoptOrphans();

// Reaps every child that has ended; asks those still running to end (SIGTERM), waits at most
// `patience` for them, then kills the rest. Returns at once when this process has no child.
void endAll(std::chrono::milliseconds patience);

}
