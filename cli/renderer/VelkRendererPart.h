// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "cli/renderer/VelkRendererFunctions.h"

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

// What velkudf puts in the back-end table (UDFBackEnds): each loads the module on its first call
// and hands the work to it. Without the module the PDF export fails with the reason, and a picture
// no other program reads is left out of a DOCX export.
UDFResult<QByteArray, UDFConversionError> exportPDFInModule(const UDFDocument &document, const QString &title,
                                                            std::chrono::milliseconds timeout);
std::optional<QByteArray> encodePNGInModule(const QByteArray &picture);
}
