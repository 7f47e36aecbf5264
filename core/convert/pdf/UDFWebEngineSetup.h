// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>

// What a process must settle before its application object exists when it is going to render
// PDF in an off-screen web engine page: Qt accepts URL schemes and the shared OpenGL context
// attribute only then, and the web engine reads its environment when it starts.
namespace UDFWebEngineSetup {

// The scheme from which the renderer serves its page.
inline constexpr char kPageScheme[] = "velkudf-pdf";

// As root the web engine's sandbox cannot start, so it is switched off there (and only there)
// together with the GPU, unless the caller already chose these settings.
void prepareEnvironment(bool runningAsRoot);

// The engine's own processes keep up to 64 MB of freed memory at the top of their heap instead of
// handing it back to the system after every page, unless the caller already chose these settings:
// giving it back and faulting it in again cost a fifth to a third of a page's printing. Read by
// each process as it starts, so this process, whose allocator is already set up, is not affected.
void prepareEngineMemory();

// Registers the page scheme; a second call does nothing.
void registerPageScheme();

// Whether registerPageScheme has run in this process.
bool pageSchemeRegistered();

// Everything above for this process (root decided by the effective user id).
void prepareProcess();

}
