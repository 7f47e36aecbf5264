// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioViewModel.h"

#include <QFuture>

class QString;
struct UDFDocument;

// The studio's PDF export on the off-screen web engine. The shell hands it to the view model,
// which so stays free of the engine.
namespace UDFOffscreenStudioPDF {

QFuture<UDFStudioViewModel::PDFResult> render(const UDFDocument &document, const QString &title);

} // namespace UDFOffscreenStudioPDF
