// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "cli/renderer/VelkRendererFunctions.h"
#include "core/common/UDFResult.h"

#include <QString>

// The renderer module, loaded on the first call that needs it: velkudf links neither Qt Gui nor the web
// engine nor QtPdf nor Tesseract, so that the commands that never render start without them.
// The module lies at a fixed place beside the executable, the same in the build tree and in
// an installation (VELKUDF_RENDERER_PATH: bin/velkudf finds lib/velkudf/velkudf-renderer.so).
namespace VelkRendererPart {

// Where the module is looked for: beside this executable, or beside a velkudf in `folder`.
QString modulePath();
QString modulePathFor(const QString &executableFolder);

// The module's functions, or the Turkish reason why the module could not be loaded. Loaded once
// and kept for the life of the process.
UDFResult<const VelkRendererFunctions *, QString> load();

}
